#include "application/strategy/PolicyPackProvider.h"

#include "support/Text.h"

#include <algorithm>

namespace oxa {
namespace {

template <class T>
bool listAdmits(const std::optional<std::vector<T>>& list, const T& value) {
    return !list || std::find(list->begin(), list->end(), value) != list->end();
}

// A stack or an open in big blinds is the quotient of two money amounts (0.07 / 0.02 is
// 3.5000000000000004): a difference that small is the division's, not the table's, and never
// moves a spot across a row's bound.
constexpr double divisionRounding = 1e-9;

// Half-open window [min, max); a bound needs the value to be known.
bool windowAdmits(std::optional<double> min, std::optional<double> max, std::optional<double> value) {
    if (!min && !max) return true;
    if (!value) return false;
    return (!min || *value >= *min - divisionRounding) && (!max || *value < *max - divisionRounding);
}

bool spotKindMatches(StrategyPolicySpotKind kind, const PreflopStrategySpot& spot) {
    switch (kind) {
    case StrategyPolicySpotKind::preflopUnopened: return spot.unopenedBeforeHero;
    case StrategyPolicySpotKind::preflopFacingOpen:
        return spot.heroFacingOpen && spot.kind != DecisionOpportunityKind::facingAllIn &&
               spot.kind != DecisionOpportunityKind::facingThreeBetAfterOpen;
    case StrategyPolicySpotKind::preflopFacingThreeBet: return spot.kind == DecisionOpportunityKind::facingThreeBetAfterOpen;
    case StrategyPolicySpotKind::preflopFacingAllIn:
        return spot.heroFacingOpen && spot.kind == DecisionOpportunityKind::facingAllIn;
    }
    return false;
}

// The seat a row's opener positions are matched against. Facing an all-in it is the seat of
// the player who moved all in, the last bet or raise before the hero, since the calling range
// depends on his range; an early open that a later seat shoved over says little about it.
std::optional<Position> openerPosition(StrategyPolicySpotKind kind, const PreflopStrategySpot& spot) {
    if (kind == StrategyPolicySpotKind::preflopFacingAllIn) {
        const auto& before = spot.actionsBeforeDecision;
        const auto shove = std::find_if(before.rbegin(), before.rend(), [](const StrategyActionSnapshot& action) {
            return !action.isHero && (action.type == ActionType::bet || action.type == ActionType::raise ||
                                      action.type == ActionType::allIn);
        });
        if (shove != before.rend()) return shove->position;
    }
    return spot.openRaiserPosition;
}

// What every row of one spot kind is matched against, worked out once for the spot.
struct SpotReading {
    const PreflopStrategySpot& spot;
    bool facesOneRaiserAlone;
    std::optional<Position> opener;
};

// `row` is one of the spot kind's rows for the hero's seat.
bool rowMatches(const StrategyPolicyRow& row, std::string_view leakId, GameFormat gameFormat, const SpotReading& reading,
                const StrategyHandClass& handClass) {
    const PreflopStrategySpot& spot = reading.spot;
    if (row.gameFormat != gameFormat) return false;
    if (row.leakIds && std::find(row.leakIds->begin(), row.leakIds->end(), leakId) == row.leakIds->end()) return false;
    // A chart row is written for one raiser and the blinds: a limper, a caller or a second
    // raiser before the hero (a squeeze, an overcall, a call closing the action) changes the
    // price and the ranges, so only a row written for that leak's own spots answers there.
    if (!row.leakIds && !reading.facesOneRaiserAlone) return false;
    if (row.openerPositions && (!reading.opener || !listAdmits(row.openerPositions, *reading.opener))) return false;
    if (row.players && (!spot.players || !listAdmits(row.players, *spot.players))) return false;
    // A row written without a table size was written for three players or more: heads-up every
    // range is another one, so a hand dealt heads-up is answered only by a heads-up row.
    if (!row.players && spot.players == GradingPlayers::headsUp) return false;
    if (row.ante && (!spot.hasAnte || *spot.hasAnte != *row.ante)) return false;
    if (!windowAdmits(row.minHeroStackBB, row.maxHeroStackBB, spot.heroStackBB)) return false;
    if (!windowAdmits(row.minEffectiveStackBB, row.maxEffectiveStackBB, spot.effectiveStackBB)) return false;
    if (row.maxOpenSizeBB &&
        (!spot.openRaiseAmountBB || *spot.openRaiseAmountBB > *row.maxOpenSizeBB + divisionRounding))
        return false;
    return row.parsedRange && row.parsedRange->contains(handClass);
}

// How two candidates rank: the higher specificity first; of two as specific, the one written for
// smaller opens (a row capping the open below the other's cap, or capping it where the other does
// not), since bands of open sizes are written as rows that differ only by their cap.
template <class Candidate>
int compareCandidates(const Candidate& a, const Candidate& b) {
    if (a.specificity != b.specificity) return a.specificity > b.specificity ? 1 : -1;
    const auto& capA = a.row->maxOpenSizeBB;
    const auto& capB = b.row->maxOpenSizeBB;
    if (capA == capB) return 0;
    if (!capA || !capB) return capA ? 1 : -1;
    return *capA < *capB ? 1 : -1;
}

// The unique candidate that ranks highest; none when two share the highest place.
template <class Candidates>
const typename Candidates::value_type* bestMatch(const Candidates& group) {
    const typename Candidates::value_type* best = nullptr;
    bool tied = false;
    for (const auto& candidate : group) {
        const int order = best ? compareCandidates(candidate, *best) : 1;
        if (order > 0) {
            best = &candidate;
            tied = false;
        } else if (order == 0) {
            tied = true;
        }
    }
    return tied ? nullptr : best;
}

// The packs' rows in one list, pack by pack; returns the positions of the first pair of
// ordinary rows from different packs whose filters and ranges meet.
std::optional<std::pair<std::pair<size_t, size_t>, std::pair<size_t, size_t>>> firstCrossPackOverlap(
    const std::vector<StrategyPolicyPack>& packs) {
    std::vector<std::pair<size_t, size_t>> all;
    for (size_t p = 0; p < packs.size(); ++p)
        for (size_t r = 0; r < packs[p].rows.size(); ++r) all.emplace_back(p, r);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& a = packs[all[i].first].rows[all[i].second];
        if (a.isFallback) continue;
        for (size_t j = i + 1; j < all.size(); ++j) {
            const auto& b = packs[all[j].first].rows[all[j].second];
            if (b.isFallback || !a.filtersOverlap(b)) continue;
            const StrategyHandRange rangeA = a.parsedRange ? *a.parsedRange : StrategyHandRange::parse(a.range);
            const StrategyHandRange rangeB = b.parsedRange ? *b.parsedRange : StrategyHandRange::parse(b.range);
            if (rangeA.overlaps(rangeB)) return std::make_pair(all[i], all[j]);
        }
    }
    return std::nullopt;
}

} // namespace

PolicyPackProviderError::PolicyPackProviderError(Kind kind, std::string first, std::string second,
                                                 std::string description)
    : UserFacingError(std::move(description)), kind_(kind), firstRowID_(std::move(first)),
      secondRowID_(std::move(second)) {}

PolicyPackProviderError PolicyPackProviderError::emptyPackList() {
    return PolicyPackProviderError(Kind::emptyPackList, "", "", "PolicyPackProvider requires at least one policy pack.");
}

PolicyPackProviderError PolicyPackProviderError::ambiguousRows(std::string firstRowID, std::string secondRowID) {
    std::string description =
        "Strategy policy rows '" + firstRowID + "' and '" + secondRowID + "' overlap across loaded packs.";
    return PolicyPackProviderError(Kind::ambiguousRows, std::move(firstRowID), std::move(secondRowID),
                                   std::move(description));
}

StrategyPolicyPackLoadError::StrategyPolicyPackLoadError(std::string packName, std::string reason)
    : UserFacingError("The strategy policy pack '" + packName + "' could not be loaded: " + reason),
      packName_(std::move(packName)), reason_(std::move(reason)) {}

void PolicyPackProvider::validatePacks(std::vector<StrategyPolicyPack>& packs) {
    if (packs.empty()) throw PolicyPackProviderError::emptyPackList();
    for (auto& pack : packs) pack.validate();
    if (const auto overlap = firstCrossPackOverlap(packs))
        throw PolicyPackProviderError::ambiguousRows(packs[overlap->first.first].rows[overlap->first.second].id,
                                                     packs[overlap->second.first].rows[overlap->second.second].id);
}

PolicyPackProvider::PolicyPackProvider(std::vector<StrategyPolicyPack> packs) : packs_(std::move(packs)) {
    validatePacks(packs_);
    static_assert(static_cast<size_t>(StrategyPolicySpotKind::preflopFacingAllIn) + 1 == spotKinds);
    static_assert(static_cast<size_t>(Position::unknown) + 1 == seats);
    for (size_t p = 0; p < packs_.size(); ++p)
        for (const auto& row : packs_[p].rows) {
            const CandidateRow candidate{p, &row, specificity(row)};
            rowsByPolicy_[row.policyId].push_back(candidate);
            RowsBySpot& bySpot = rowsBySpot_[row.policyId];
            for (size_t seat = 0; seat < seats; ++seat)
                if (listAdmits(row.heroPositions, static_cast<Position>(seat)))
                    bySpot[static_cast<size_t>(row.spot) * seats + seat].push_back(candidate);
        }
}

PolicyPackProvider PolicyPackProvider::load(const std::vector<std::string>& names,
                                            const StrategyPolicyPackLoading& loader) {
    if (names.empty()) throw StrategyPolicyPackLoadError("", PolicyPackProviderError::emptyPackList().description());
    std::vector<StrategyPolicyPack> packs;
    for (const auto& name : names) {
        try {
            packs.push_back(StrategyPolicyPackRegistry::load(loader, name).pack);
        } catch (const JsonDecodingError& error) {
            const std::string path = error.codingPath().empty() ? std::string() : " at " + error.codingPath();
            throw StrategyPolicyPackLoadError(name, error.debugDescription() + path);
        } catch (const UserFacingError& error) {
            throw StrategyPolicyPackLoadError(name, error.description());
        } catch (const std::exception& error) {
            throw StrategyPolicyPackLoadError(name, error.what());
        }
    }
    if (const auto overlap = firstCrossPackOverlap(packs)) {
        const auto error =
            PolicyPackProviderError::ambiguousRows(packs[overlap->first.first].rows[overlap->first.second].id,
                                                   packs[overlap->second.first].rows[overlap->second.second].id);
        throw StrategyPolicyPackLoadError(names[overlap->second.first], error.description());
    }
    return PolicyPackProvider(std::move(packs));
}

int PolicyPackProvider::specificity(const StrategyPolicyRow& row) {
    int weight = 0;
    if (row.leakIds) weight += 64;
    if (row.heroPositions) weight += 32;
    if (row.openerPositions) weight += 16;
    if (row.players) weight += 16;
    if (row.ante) weight += 8;
    if (row.minHeroStackBB) weight += 8;
    if (row.maxHeroStackBB) weight += 8;
    if (row.minEffectiveStackBB) weight += 8;
    if (row.maxEffectiveStackBB) weight += 8;
    if (row.maxOpenSizeBB) weight += 4;
    if (text::lowercased(row.range) != "any") weight += 1;
    return weight;
}

std::optional<PolicyPackProvider::Choice> PolicyPackProvider::choose(std::string_view policyId, std::string_view leakId,
                                                                     GameFormat gameFormat,
                                                                     const PreflopStrategySpot& spot,
                                                                     const StrategyHandClass& handClass) const {
    const auto policy = rowsBySpot_.find(policyId);
    if (policy == rowsBySpot_.end()) return std::nullopt;

    std::vector<CandidateRow> ordinary;
    std::vector<CandidateRow> fallback;
    const bool facesOneRaiserAlone = spot.facesOneRaiserAlone();
    for (size_t kind = 0; kind < spotKinds; ++kind) {
        const auto spotKind = static_cast<StrategyPolicySpotKind>(kind);
        if (!spotKindMatches(spotKind, spot)) continue;
        const SpotReading reading{spot, facesOneRaiserAlone, openerPosition(spotKind, spot)};
        for (const auto& candidate : policy->second[kind * seats + static_cast<size_t>(spot.heroPosition)]) {
            if (!rowMatches(*candidate.row, leakId, gameFormat, reading, handClass)) continue;
            (candidate.row->isFallback ? fallback : ordinary).push_back(candidate);
        }
    }
    const CandidateRow* chosen = bestMatch(ordinary);
    if (!chosen) chosen = bestMatch(fallback);
    if (!chosen) return std::nullopt;
    return Choice{&packs_[chosen->pack], chosen->row};
}

std::optional<ActionType> PolicyPackProvider::recommendedAction(std::string_view policyId, std::string_view leakId,
                                                                GameFormat gameFormat, const PreflopStrategySpot& spot,
                                                                const StrategyHandClass& handClass) const {
    const auto choice = choose(policyId, leakId, gameFormat, spot, handClass);
    if (!choice) return std::nullopt;
    return choice->row->recommendedAction;
}

std::optional<StrategyPolicyResult> PolicyPackProvider::recommendation(const StrategyPolicyRequest& request) const {
    if (!request.spec || request.spec->trainingMode != LeakTrainingMode::policyBacked) return std::nullopt;
    if (!request.spec->drill || !request.spec->drill->policyId) return std::nullopt;
    const std::string& policyId = *request.spec->drill->policyId;

    const PreflopStrategySpot* preflop = request.spot.preflop();
    if (!preflop) return std::nullopt;
    const GameFormat gameFormat =
        request.spot.spotType() == StrategySpot::SpotType::cashPreflop ? GameFormat::cash : GameFormat::tournament;
    const auto handClass = StrategyHandClass::fromHoleCards(preflop->heroCards);
    if (!handClass) return std::nullopt;

    const auto choice = choose(policyId, request.leakId, gameFormat, *preflop, *handClass);
    if (!choice) return std::nullopt;
    const StrategyPolicyRow& row = *choice->row;
    StrategyPolicyResult result;
    result.recommendedAction = row.recommendedAction;
    // A hand at the row's edge carries both plays; any other hand the row's action alone.
    if (std::vector<ActionType> actions = row.actionsFor(*handClass); actions.size() > 1)
        result.acceptableActions = std::move(actions);
    result.policyId = row.policyId;
    result.policyVersion = choice->pack->version;
    result.family = row.family;
    result.source = StrategyPolicySource::policyPack;
    result.confidence = row.confidence;
    result.reasonCodes = row.reasonCodes;
    result.provenance = choice->pack->provenance();
    return result;
}

std::string PolicyPackProvider::gradingRows(std::string_view leakId, const LeakSpec& spec) const {
    if (spec.trainingMode != LeakTrainingMode::policyBacked || !spec.drill || !spec.drill->policyId) return {};
    const auto policy = rowsByPolicy_.find(*spec.drill->policyId);
    if (policy == rowsByPolicy_.end()) return {};
    std::string rows;
    for (const auto& candidate : policy->second) {
        const StrategyPolicyRow& row = *candidate.row;
        if (row.gameFormat != spec.gameFormat) continue;
        if (row.leakIds && std::find(row.leakIds->begin(), row.leakIds->end(), leakId) == row.leakIds->end()) continue;
        // Everything a match and its answer read; the row's words (family, reasons) are left out.
        Json line = Json::object();
        line["id"] = row.id;
        line["spot"] = Json(row.spot);
        json::putOptional(line, "leakIds", row.leakIds);
        json::putOptional(line, "heroPositions", row.heroPositions);
        json::putOptional(line, "openerPositions", row.openerPositions);
        line["players"] = row.tablesAnswered();
        json::putOptional(line, "ante", row.ante);
        json::putOptional(line, "minHeroStackBB", row.minHeroStackBB);
        json::putOptional(line, "maxHeroStackBB", row.maxHeroStackBB);
        json::putOptional(line, "minEffectiveStackBB", row.minEffectiveStackBB);
        json::putOptional(line, "maxEffectiveStackBB", row.maxEffectiveStackBB);
        // What a first-in row's depth window reads: the hero's stack against the deepest player
        // still to act, those who folded before the hero left out. It once read the whole table,
        // so a baseline measured that way is a baseline of another definition.
        if (row.spot == StrategyPolicySpotKind::preflopUnopened && (row.minEffectiveStackBB || row.maxEffectiveStackBB))
            line["effectiveStackAgainst"] = "players still to act";
        json::putOptional(line, "maxOpenSizeBB", row.maxOpenSizeBB);
        line["range"] = row.range;
        line["recommendedAction"] = Json(row.recommendedAction);
        if (!row.edgeHands.empty()) line["edgeHands"] = row.edgeHands;
        line["isFallback"] = row.isFallback;
        if (!rows.empty()) rows += '\n';
        rows += json::dump(line);
    }
    return rows;
}

} // namespace oxa
