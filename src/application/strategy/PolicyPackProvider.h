#pragma once

#include "application/strategy/StrategyHandClass.h"
#include "application/strategy/StrategyPolicyPack.h"
#include "application/strategy/StrategyPolicyPackLoading.h"
#include "application/strategy/StrategyPolicyPackRegistry.h"
#include "application/strategy/StrategyPolicyProvider.h"
#include "support/UserFacingError.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A failed check of a whole set of packs.
class PolicyPackProviderError : public UserFacingError {
public:
    enum class Kind { emptyPackList, ambiguousRows };

    static PolicyPackProviderError emptyPackList();
    static PolicyPackProviderError ambiguousRows(std::string firstRowID, std::string secondRowID);

    Kind kind() const { return kind_; }
    const std::string& firstRowID() const { return firstRowID_; }
    const std::string& secondRowID() const { return secondRowID_; }

private:
    PolicyPackProviderError(Kind kind, std::string first, std::string second, std::string description);

    Kind kind_;
    std::string firstRowID_;
    std::string secondRowID_;
};

// A shipped pack that could not be loaded, read or validated. The packs are part of the
// installation, so this is a defect of the build: whoever builds the provider stops the
// account with this sentence, which names the pack and the underlying reason.
class StrategyPolicyPackLoadError : public UserFacingError {
public:
    StrategyPolicyPackLoadError(std::string packName, std::string reason);

    const std::string& packName() const { return packName_; }
    // The loader's, reader's or validator's own sentence.
    const std::string& reason() const { return reason_; }

private:
    std::string packName_;
    std::string reason_;
};

// Answers policy-backed leaks from the shipped packs: of the rows of the leak's policy that
// apply to the preflop spot and hold the hero's hand, the unique most specific ordinary row,
// else the unique most specific fallback row (of two as specific, the one capping the open
// lower: rows for bands of open sizes differ only by their caps). A row without leak ids
// answers only spots where one raiser alone had put chips in (the single open, shove or
// three-bet it was written for); a spot with a limper, a caller or a second raiser is answered
// only by a row naming its leak, and with none it is neither measured nor asked. A row without
// table sizes answers three players or more, so a hand dealt heads-up is answered only by a
// heads-up row. A hand the row names at its edge gets both plays as acceptable actions.
// Immutable after construction; every range was read once when the packs were validated, so a
// request parses nothing.
class PolicyPackProvider final : public StrategyPolicyProvider {
public:
    // Validates the set (each pack, then overlaps across packs). Throws PolicyPackProviderError,
    // StrategyPolicyPackError or StrategyHandRangeError; no provider is made then.
    explicit PolicyPackProvider(std::vector<StrategyPolicyPack> packs);

    // Loads, reads and validates each named pack in order, then the set. Throws
    // StrategyPolicyPackLoadError naming the pack that failed (for an overlap across packs, the
    // pack of the later row).
    static PolicyPackProvider load(const std::vector<std::string>& names, const StrategyPolicyPackLoading& loader);

    std::optional<StrategyPolicyResult> recommendation(const StrategyPolicyRequest& request) const override;
    // The rows of the leak's policy in its game format that admit the leak, one line each in
    // pack order: what `recommendation` can choose from for any of its spots.
    std::string gradingRows(std::string_view leakId, const LeakSpec& spec) const override;

    // The chosen row's action for a selection already worked out.
    std::optional<ActionType> recommendedAction(std::string_view policyId, std::string_view leakId,
                                                GameFormat gameFormat, const PreflopStrategySpot& spot,
                                                const StrategyHandClass& handClass) const;

    // The sum of the weights of the filters a row sets (0 to 173).
    static int specificity(const StrategyPolicyRow& row);
    // Each pack's own checks, then the cross-pack overlap check; keeps the parsed ranges.
    static void validatePacks(std::vector<StrategyPolicyPack>& packs);

    const std::vector<StrategyPolicyPack>& packs() const { return packs_; }

private:
    struct CandidateRow {
        size_t pack;
        const StrategyPolicyRow* row;
        int specificity;
    };
    struct Choice {
        const StrategyPolicyPack* pack;
        const StrategyPolicyRow* row;
    };

    std::optional<Choice> choose(std::string_view policyId, std::string_view leakId, GameFormat gameFormat,
                                 const PreflopStrategySpot& spot, const StrategyHandClass& handClass) const;

    std::vector<StrategyPolicyPack> packs_;
    // Rows of each policy id in pack order, then row order; built once.
    std::map<std::string, std::vector<CandidateRow>, std::less<>> rowsByPolicy_;
    // The same rows by the spot they are written for and the hero's seat (a row for any seat in
    // every seat's list): a spot reads only the rows of its own kind and seat, a few of the
    // hundreds a policy holds.
    static constexpr size_t spotKinds = 4;
    static constexpr size_t seats = 10;
    using RowsBySpot = std::array<std::vector<CandidateRow>, spotKinds * seats>;
    std::map<std::string, RowsBySpot, std::less<>> rowsBySpot_;
};

} // namespace oxa
