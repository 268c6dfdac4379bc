#pragma once

#include "application/leakanalysis/OxaPostImportObservationContext.h"

namespace oxa {

// Writes the coach's observations after an import or a rebuild of one scope (a session summary
// only when the context asks for one) and prunes expired observations. Errors are thrown.
class PostImportObservationSource {
public:
    virtual ~PostImportObservationSource() = default;
    virtual void record(const OxaPostImportObservationContext& context) = 0;
};

} // namespace oxa
