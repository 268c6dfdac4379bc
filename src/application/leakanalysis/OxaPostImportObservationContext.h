#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakEvent.h"
#include "support/Date.h"

#include <vector>

namespace oxa {

// What the coach's post-import observations of one scope are drawn from.
struct OxaPostImportObservationContext {
    AnalysisScope scope;
    std::vector<LeakEvent> events; // as the leak analysis of the scope produced them; may be empty
    bool includeSessionSummary = false;
    Date now;
};

} // namespace oxa
