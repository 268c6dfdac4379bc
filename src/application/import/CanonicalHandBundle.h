#pragma once

#include "application/import/IngestionProvenance.h"
#include "domain/hand/ParsedHand.h"
#include "domain/session/SessionSource.h"

#include <string>
#include <vector>

namespace oxa {

// The hands of one hand-history text, ready for the import: the hands that read, one error
// line per hand that did not, both in file order.
struct CanonicalHandBundle {
    std::string site;
    SessionSource source = SessionSource::imported;
    std::vector<ParsedHand> hands;
    std::vector<std::string> errors;
    IngestionProvenance provenance;

    friend bool operator==(const CanonicalHandBundle&, const CanonicalHandBundle&) = default;
};

} // namespace oxa
