#pragma once

#include "application/leakanalysis/LeakThresholdOverrides.h"
#include "application/resources/LeakResourceLoading.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakSpec.h"
#include "support/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oxa {

// The document "leaks.v1.json": exactly the keys "version" and "leaks".
struct LeakSpecFile {
    int64_t version = 1;
    std::vector<LeakSpec> leaks;
};

void to_json(Json& json, const LeakSpecFile& file);
void from_json(const Json& json, LeakSpecFile& file);

// The loaded leak catalogue: every definition of "leaks.v1.json" in file order, with its
// target, sample gate and severity bands taken from the grading rulebook and the account's
// threshold overrides applied. Built in full or not at all, never changed afterwards; copies
// share one immutable state, so handing it to every service by value is cheap.
class LeakSpecRegistry {
public:
    static constexpr std::string_view resourceName = "leaks.v1.json";

    // Reads the rulebook (unless one is passed, which is then trusted as it is), the catalogue
    // and the overrides. Throws the loader's, the JSON decoder's, the rulebook validator's or a
    // LeakCatalogError. A malformed override document does not stop the account: it is logged
    // and ignored, and the catalogue loads with its own targets.
    static LeakSpecRegistry load(const LeakResourceLoading& loader, std::optional<GradingRulebook> rulebook,
                                 std::string_view thresholdOverridesJSON);
    // Reads, decodes and validates "grading_rulebook.v1.json".
    static GradingRulebook loadGradingRulebook(const LeakResourceLoading& loader);
    // The steps of `load` after the reading: unique ids, rulebook join, overrides. Throws
    // LeakCatalogError.
    static LeakSpecRegistry build(std::vector<LeakSpec> leaks, GradingRulebook rulebook,
                                  const LeakThresholdOverrideMap& overrides = {});

    const std::vector<LeakSpec>& leaks() const;
    const GradingRulebook& rulebook() const;
    const std::unordered_map<std::string, LeakSpec>& byId() const;
    // Leaks whose target bounds the account moved (ids without a leak definition included).
    const std::set<std::string, std::less<>>& overriddenIDs() const;

    // Any status; none for an id the catalogue does not hold.
    std::optional<LeakSpec> spec(std::string_view id) const;
    // Implemented definitions in file order.
    std::vector<LeakSpec> implementedSpecs() const;
    std::vector<LeakSpec> implementedSpecs(GameFormat format) const;

    // The hands whose spots the rulebook grades for the leak's baseline statistics, in order;
    // every hand when the leak has no graded range or the account moved its target.
    std::vector<ParsedHand> gradedRangeHands(const LeakSpec& spec, const std::vector<ParsedHand>& hands) const;
    // The same selection as positions into the hands, without copying them; none when every
    // hand is taken.
    std::optional<std::vector<size_t>> gradedRangeSelection(const LeakSpec& spec,
                                                            const std::vector<ParsedHand>& hands) const;
    // Whether a hand lies in the leak's graded range, from the hand's grading context (under
    // this registry's rulebook) and the hero's seat: what gradedRangeSelection asks of each
    // hand. None when every hand is taken.
    std::optional<std::function<bool(const GradingContext& handContext, Position heroPosition)>>
    gradedRangeFilter(const LeakSpec& spec) const;
    // The leak definition with the graded side of its target moved to the range the rulebook gives the
    // tallied spots; unchanged without a graded range, without weight, or when overridden.
    LeakSpec specWithGradedTarget(const LeakSpec& spec, const GradingTally& tally) const;

private:
    struct State;
    explicit LeakSpecRegistry(std::shared_ptr<const State> state);

    std::shared_ptr<const State> state_;
};

} // namespace oxa
