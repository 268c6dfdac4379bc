#pragma once

#include "application/strategy/StrategySpot.h"
#include "domain/leak/LeakSpec.h"

#include <string_view>

namespace oxa {

// What every provider is asked: the leak, the decision, and the leak's catalogue entry when
// the caller has one (nullptr otherwise). It refers to the caller's values, which outlive
// the request: answering is synchronous and keeps nothing.
struct StrategyPolicyRequest {
    std::string_view leakId;
    const StrategySpot& spot;
    const LeakSpec* spec = nullptr;
};

} // namespace oxa
