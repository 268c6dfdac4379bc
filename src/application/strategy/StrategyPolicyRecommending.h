#pragma once

#include "application/strategy/StrategyPolicyResult.h"
#include "application/strategy/StrategySpot.h"
#include "domain/leak/LeakSpec.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Which actions the strategy counts as correct for one decision of a leak, given the leak's
// catalogue entry (nullptr when the caller has none). Never fails; nullopt means nobody could
// answer.
class StrategyPolicyRecommending {
public:
    virtual ~StrategyPolicyRecommending() = default;
    virtual std::optional<StrategyPolicyResult> recommend(std::string_view leakId, const StrategySpot& spot,
                                                          const LeakSpec* spec) const = 0;
    // The rows that can answer the leak's spots, as a text that changes whenever one of them
    // does (what they match, the hands they cover, their action); empty when nothing of the
    // policy's own grades the leak. A baseline measured against other rows is not compared
    // with measurements against these.
    virtual std::string gradingRows(std::string_view /*leakId*/, const LeakSpec& /*spec*/) const { return {}; }
};

} // namespace oxa
