#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "application/drill/TrainingStateBuilder.h"
#include "application/spot/KeptSpotContexts.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/Json.h"
#include "support/Log.h"
#include "support/Sha256.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

constexpr std::string_view keptSummariesName = "focus-plan-spot-contexts";

// A digest of everything the summaries read of the leaks: their ids and every field of their
// evidence spots, in order. Bytes are hashed a megabyte at a time, then the digests of the pieces.
class EvidenceDigest {
public:
    void add(const Leak& leak) {
        text(leak.leakId);
        number(leak.evidenceSpots.size());
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) add(spot);
    }

    std::string finish() {
        flush();
        return sha256Hex(pieces_);
    }

private:
    void add(const LeakEvidenceSpot& spot) {
        uuid(spot.handId);
        uuid(spot.heroActionId);
        number(static_cast<int64_t>(spot.street));
        number(static_cast<int64_t>(spot.kind));
        number(static_cast<int64_t>(spot.heroActionType));
        number(static_cast<int64_t>(spot.heroPosition));
        cards(spot.heroCards);
        cards(spot.boardCards);
        optional(spot.potBeforeDecisionBB);
        number(spot.villainPressure.has_value());
        if (const auto& pressure = spot.villainPressure) {
            uuid(pressure->actionId);
            text(pressure->playerName);
            number(static_cast<int64_t>(pressure->actionType));
            optional(pressure->amountBB);
            optional(pressure->potBeforeActionBB);
        }
        if (bytes_.size() >= 1 << 20) flush();
    }

    template <typename T> void raw(const T& value) {
        char buffer[sizeof(T)];
        std::memcpy(buffer, &value, sizeof(T));
        bytes_.append(buffer, sizeof(T));
    }
    void number(int64_t value) { raw(value); }
    void number(size_t value) { raw(static_cast<uint64_t>(value)); }
    void number(bool value) { bytes_.push_back(value ? '\1' : '\0'); }
    void text(const std::string& value) {
        number(value.size());
        bytes_.append(value);
    }
    void uuid(const Uuid& value) { bytes_.append(reinterpret_cast<const char*>(value.bytes().data()), value.bytes().size()); }
    void optional(const std::optional<double>& value) {
        number(value.has_value());
        if (value) raw(*value);
    }
    void cards(const std::vector<Card>& cards) {
        number(cards.size());
        for (const Card& card : cards) {
            bytes_.push_back(static_cast<char>(card.rank));
            bytes_.push_back(static_cast<char>(card.suit));
        }
    }
    void flush() {
        const Sha256Digest digest = sha256(bytes_);
        pieces_.append(reinterpret_cast<const char*>(digest.data()), digest.size());
        bytes_.clear();
    }

    std::string bytes_;
    std::string pieces_;
};

template <typename T> void put(Json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

template <typename T> void take(const Json& json, const char* key, std::optional<T>& value) {
    if (const auto found = json.find(key); found != json.end()) value = found->template get<T>();
}

std::string keptText(const std::map<std::string, SpotContextSummary, std::less<>>& summaries) {
    Json document = Json::object();
    for (const auto& [leakId, summary] : summaries) {
        Json item = Json::object();
        item["sampleSize"] = summary.sampleSize;
        put(item, "potType", summary.dominantPotType);
        put(item, "tableShape", summary.dominantTableShape);
        put(item, "heroRole", summary.dominantHeroRole);
        put(item, "positionRole", summary.dominantPositionRole);
        put(item, "pressure", summary.dominantPressure);
        put(item, "betSizeBucket", summary.dominantBetSizeBucket);
        put(item, "boardTexture", summary.dominantBoardTexture);
        put(item, "aggressionRole", summary.dominantAggressionRole);
        put(item, "sprBucket", summary.dominantSPRBucket);
        put(item, "effectiveStackBucket", summary.dominantEffectiveStackBucket);
        put(item, "tournamentStackBucket", summary.dominantTournamentStackBucket);
        document[leakId] = std::move(item);
    }
    return json::dump(document);
}

std::optional<std::map<std::string, SpotContextSummary, std::less<>>> fromKeptText(const std::string& text) {
    try {
        std::map<std::string, SpotContextSummary, std::less<>> summaries;
        const Json document = json::parse(text);
        for (const auto& [leakId, item] : document.items()) {
            SpotContextSummary summary;
            summary.sampleSize = item.at("sampleSize").get<int64_t>();
            take(item, "potType", summary.dominantPotType);
            take(item, "tableShape", summary.dominantTableShape);
            take(item, "heroRole", summary.dominantHeroRole);
            take(item, "positionRole", summary.dominantPositionRole);
            take(item, "pressure", summary.dominantPressure);
            take(item, "betSizeBucket", summary.dominantBetSizeBucket);
            take(item, "boardTexture", summary.dominantBoardTexture);
            take(item, "aggressionRole", summary.dominantAggressionRole);
            take(item, "sprBucket", summary.dominantSPRBucket);
            take(item, "effectiveStackBucket", summary.dominantEffectiveStackBucket);
            take(item, "tournamentStackBucket", summary.dominantTournamentStackBucket);
            summaries.emplace(leakId, std::move(summary));
        }
        return summaries;
    } catch (const std::exception& error) {
        log::category("FocusPlan")->warn("The kept spot contexts could not be read: {}", error.what());
        return std::nullopt;
    }
}

} // namespace

PlayerFocusPlanContextBuilder::PlayerFocusPlanContextBuilder(std::shared_ptr<HandRepository> handRepository,
                                                             std::shared_ptr<DrillRepository> drillRepository,
                                                             std::optional<LeakEvidenceService> leakEvidenceService)
    : handRepository(handRepository), drillRepository(std::move(drillRepository)),
      leakEvidenceService(leakEvidenceService ? std::move(*leakEvidenceService)
                                              : LeakEvidenceService{handRepository}) {}

PlayerFocusPlanContext PlayerFocusPlanContextBuilder::build(const std::vector<Leak>& leaks,
                                                            const std::optional<AnalysisScope>& scope,
                                                            std::optional<std::string> factsRevision) const {
    PlayerFocusPlanContext context;
    if (!scope) return context;

    for (const Leak& leak : leaks)
        if (leakMatchesScope(leak, *scope)) context.activeLeaks.push_back(leak);

    if (playerProfileContextProvider) {
        // A plan without profile adjustment beats no plan: the provider's failure is dropped.
        try {
            context.profileContext = playerProfileContextProvider->profileContext(*scope);
        } catch (const std::exception&) {
            context.profileContext = std::nullopt;
        }
    }

    context.spotContextSummariesByLeakID = spotContextSummaries(context.activeLeaks, *scope, std::move(factsRevision));
    context.trainingState = trainingState(context.activeLeaks, *scope);
    return context;
}

void PlayerFocusPlanContextBuilder::keepSpotContextSummaries(const std::vector<Leak>& leaks,
                                                             const AnalysisScope& scope,
                                                             const std::string& factsRevision) const {
    if (!handFacts) return;
    std::vector<Leak> matching;
    for (const Leak& leak : leaks)
        if (leakMatchesScope(leak, scope)) matching.push_back(leak);
    spotContextSummaries(matching, scope, factsRevision);
}

bool PlayerFocusPlanContextBuilder::leakMatchesScope(const Leak& leak, const AnalysisScope& scope) {
    if (leak.gameFormat != scope.gameFormat) return false;
    if (scope.pokerIdentityID) return leak.pokerIdentityID == scope.pokerIdentityID;
    return leak.heroUsername == scope.heroUsername;
}

std::map<std::string, SpotContextSummary, std::less<>>
PlayerFocusPlanContextBuilder::spotContextSummaries(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope,
                                                    std::optional<std::string> factsRevision) const {
    std::map<std::string, SpotContextSummary, std::less<>> summaries;
    if (activeLeaks.empty()) return summaries;

    // A leak id given twice keeps the summary of its first leak, so later ones are not built.
    std::vector<const Leak*> summarized;
    std::vector<const LeakEvidenceSpot*> summarizedSpots;
    for (const Leak& leak : activeLeaks) {
        if (std::any_of(summarized.begin(), summarized.end(),
                        [&leak](const Leak* kept) { return kept->leakId == leak.leakId; }))
            continue;
        summarized.push_back(&leak);
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) summarizedSpots.push_back(&spot);
    }

    // Kept under the scope's facts (its hands) and a digest of the summarized evidence.
    std::optional<std::string> revision;
    if (handFacts) {
        EvidenceDigest digest;
        for (const Leak* leak : summarized) digest.add(*leak);
        revision = (factsRevision ? *factsRevision : handFacts->revision(scope)) + '|' + digest.finish();
        if (const auto text = handFacts->keptResult(scope, keptSummariesName, *revision))
            if (auto kept = fromKeptText(*text)) return std::move(*kept);
    }
    std::unordered_map<Uuid, std::vector<size_t>> summarizedSpotsByHand;
    for (size_t index = 0; index < summarizedSpots.size(); ++index)
        summarizedSpotsByHand[summarizedSpots[index]->handId].push_back(index);

    // The contexts the facts kept for the evidence decisions, where they answer for the spot.
    std::vector<std::optional<SpotContext>> built(summarizedSpots.size());
    std::vector<char> resolved(summarizedSpots.size(), 0);
    if (handFacts && !summarizedSpots.empty())
        keptSpotContexts(scope, summarizedSpots, summarizedSpotsByHand, built, resolved);

    // The rest from the evidence hands themselves, in one read, each hand asked for once. Each
    // hand builds the contexts of its spots as it is read and is then dropped: the evidence of a
    // large account runs to tens of thousands of hands. Hands are visited on several threads at
    // once, but no two visits write the same context.
    std::vector<Uuid> handIds;
    std::unordered_set<Uuid> seen;
    for (size_t index = 0; index < summarizedSpots.size(); ++index)
        if (!resolved[index] && seen.insert(summarizedSpots[index]->handId).second)
            handIds.push_back(summarizedSpots[index]->handId);
    if (!handIds.empty())
        leakEvidenceService.visitEvidenceHands(handIds, scope, [&](const ParsedHand& hand) {
            const auto spots = summarizedSpotsByHand.find(hand.id);
            if (spots == summarizedSpotsByHand.end()) return;
            for (const size_t index : spots->second)
                if (!resolved[index]) built[index] = SpotContextBuilder::build(hand, *summarizedSpots[index]);
        });

    size_t next = 0;
    for (const Leak* leak : summarized) {
        std::vector<SpotContext> contexts;
        for (size_t count = 0; count < leak->evidenceSpots.size(); ++count, ++next)
            if (built[next]) contexts.push_back(std::move(*built[next]));
        if (auto summary = SpotContextSummary::make(contexts)) summaries.emplace(leak->leakId, std::move(*summary));
    }
    if (revision) handFacts->keepResult(scope, keptSummariesName, *revision, keptText(summaries));
    return summaries;
}

void PlayerFocusPlanContextBuilder::keptSpotContexts(
    const AnalysisScope& scope, const std::vector<const LeakEvidenceSpot*>& spots,
    const std::unordered_map<Uuid, std::vector<size_t>>& spotsByHand, std::vector<std::optional<SpotContext>>& built,
    std::vector<char>& resolved) const {
    // A hand id met twice in the scope is left to the hand read, which sees every copy.
    std::unordered_set<Uuid> met;
    std::vector<Uuid> twice;
    const bool read = handFacts->visitSpotContexts(scope, [&](const Uuid& handId, std::string_view decisions) {
        const auto found = spotsByHand.find(handId);
        if (found == spotsByHand.end()) return;
        if (!met.insert(handId).second) {
            twice.push_back(handId);
            return;
        }
        const std::vector<KeptSpotContexts::Decision> kept = KeptSpotContexts::decode(decisions);
        for (const size_t index : found->second) {
            if (const KeptSpotContexts::Decision* decision = KeptSpotContexts::find(kept, *spots[index])) {
                built[index] = decision->context;
                resolved[index] = 1;
            }
        }
    });
    if (!read) {
        std::fill(built.begin(), built.end(), std::nullopt);
        std::fill(resolved.begin(), resolved.end(), 0);
        return;
    }
    for (const Uuid& handId : twice)
        for (const size_t index : spotsByHand.at(handId)) {
            built[index] = std::nullopt;
            resolved[index] = 0;
        }
}

TrainingState PlayerFocusPlanContextBuilder::trainingState(const std::vector<Leak>& activeLeaks,
                                                           const AnalysisScope& scope) const {
    TrainingStateBuilder::SessionsByLeakID sessionsByLeakID;
    for (const Leak& leak : activeLeaks) {
        if (sessionsByLeakID.contains(leak.leakId)) continue;
        sessionsByLeakID.emplace(leak.leakId, drillRepository->fetchDrillSessionsForLeak(leak.leakId, scope));
    }
    return TrainingStateBuilder::build(activeLeaks, sessionsByLeakID);
}

} // namespace oxa
