#pragma once

#include "application/drill/DrillSession.h"
#include "domain/leak/Leak.h"
#include "support/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// What the coach's observations after a normal drill are made from.
struct OxaPostDrillObservationContext {
    DrillSession session;
    std::optional<Leak> leak;
    std::string displayName;
    int64_t retestTargetAdditionalSample = 0;
    Date now;
};

// Writes the coach's post-drill observations (reflection, recurring drill pattern). Errors are
// thrown; the drill service reports them and its completion still stands.
class PostDrillObservationSource {
public:
    virtual ~PostDrillObservationSource() = default;
    virtual void makeObservations(const OxaPostDrillObservationContext& context) = 0;
};

} // namespace oxa
