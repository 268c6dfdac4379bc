#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "application/drill/TrainingStateBuilder.h"
#include "application/leakanalysis/EvidenceSpotsMark.h"
#include "application/spot/KeptSpotContexts.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/Json.h"
#include "support/Log.h"
#include "support/ParallelPieces.h"
#include "support/Sha256.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace oxa {
namespace {

constexpr std::string_view keptSummariesName = "focus-plan-spot-contexts";
// Each leak's tally of its evidence's contexts, "focus-plan-tally/<leak>" under a fixed revision:
// "<mark> <tally>", the mark (EvidenceSpotsMark over every field of each spot) of the evidence it
// was made from. A spot's context is its hand's and the spot's alone, and a stored hand never
// changes (the file drops what it keeps with another build), so a tally holds until then.
constexpr std::string_view keptTalliesRevision = "tallies";
std::string keptTallyName(const std::string& leakId) { return "focus-plan-tally/" + leakId; }
// At most this many spots added to a kept tally are resolved from their hands instead of from
// the contexts kept with the facts, which are read over the whole scope.
constexpr size_t addedSpotsReadFromHands = 20'000;

// A digest of every field of a leak's evidence spots, in order. Bytes are hashed a megabyte at a
// time, then the digests of the pieces.
class SpotsDigest {
public:
    explicit SpotsDigest(const LeakEvidenceSet& spots) {
        for (const LeakEvidenceSpot& spot : spots) add(spot);
    }

    Sha256Digest finish() {
        flush();
        return sha256(pieces_);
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

// The spots' digests of the evidence sets an analysis kept its summaries for, each with its set:
// the dashboard built right after the analysis reads back those very sets (a set's copies share
// its spots) and takes their digests instead of hashing every spot again. Holding a set keeps
// its spots where they are, so their address stands for that set alone. The first build to ask
// takes them all, so no set is held beyond the build that follows the analysis.
class KeptEvidenceDigests {
public:
    using Entries = std::vector<std::pair<LeakEvidenceSet, Sha256Digest>>;

    static KeptEvidenceDigests& shared() {
        static KeptEvidenceDigests digests;
        return digests;
    }
    void keep(Entries entries) {
        const std::lock_guard lock(mutex_);
        entries_ = std::move(entries);
    }
    Entries take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(entries_, {});
    }

private:
    std::mutex mutex_;
    Entries entries_;
};

// A digest of everything the summaries read of the leaks: each one's id, spot count and the
// digest of its spots (worked out for every leak on a core of its own, unless kept), in order.
std::string evidenceDigest(const std::vector<const Leak*>& leaks, bool keeping) {
    std::vector<Sha256Digest> spots(leaks.size());
    std::vector<size_t> pending;
    {
        const KeptEvidenceDigests::Entries kept = KeptEvidenceDigests::shared().take();
        if (!kept.empty()) const stage_times::Stage taken("focus plan: evidence digests taken");
        for (size_t index = 0; index < leaks.size(); ++index) {
            const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) {
                return &entry.first.storage() == &leaks[index]->evidenceSpots.storage();
            });
            if (found != kept.end()) spots[index] = found->second;
            else pending.push_back(index);
        }
    }
    forEachPiece(pending.size(), [&](size_t at) {
        spots[pending[at]] = SpotsDigest(leaks[pending[at]]->evidenceSpots).finish();
    });
    if (keeping) {
        KeptEvidenceDigests::Entries entries;
        for (size_t index = 0; index < leaks.size(); ++index)
            entries.emplace_back(leaks[index]->evidenceSpots, spots[index]);
        KeptEvidenceDigests::shared().keep(std::move(entries));
    }
    std::string bytes;
    for (size_t index = 0; index < leaks.size(); ++index) {
        const uint64_t idSize = leaks[index]->leakId.size();
        const uint64_t count = leaks[index]->evidenceSpots.size();
        bytes.append(reinterpret_cast<const char*>(&idSize), sizeof idSize);
        bytes.append(leaks[index]->leakId);
        bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
        bytes.append(reinterpret_cast<const char*>(spots[index].data()), spots[index].size());
    }
    return sha256Hex(bytes);
}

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

SpotsByHand::SpotsByHand(const std::vector<const LeakEvidenceSpot*>& spots) : before_(spots.size(), none) {
    last_.reserve(spots.size());
    for (size_t index = 0; index < spots.size(); ++index) {
        const auto [entry, added] = last_.try_emplace(spots[index]->handId, index);
        if (added) continue;
        before_[index] = entry->second;
        entry->second = index;
    }
}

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
                                                             const std::string& factsRevision,
                                                             const SpotContextSummariesAhead* ahead) const {
    if (!handFacts) return;
    std::vector<Leak> matching;
    for (const Leak& leak : leaks)
        if (leakMatchesScope(leak, scope)) matching.push_back(leak);
    spotContextSummaries(matching, scope, factsRevision, ahead, true);
}

SpotContextSummariesAhead PlayerFocusPlanContextBuilder::spotContextSummariesAhead(
    const std::vector<std::pair<std::string, const std::vector<LeakEvidenceSpot>*>>& evidence,
    const AnalysisScope& scope) const {
    SpotContextSummariesAhead ahead;
    if (!handFacts) return ahead;
    struct Made {
        std::string leakId;
        SpotContextSummariesAhead::Entry* entry = nullptr;
        EvidenceSpotsMark mark;
        SpotContextTally tally;                   // what was kept, when spots are added to it
        std::optional<std::vector<size_t>> added; // the spots to resolve; every one when none
        bool kept = false;                        // the kept tally is of exactly these spots
    };
    std::vector<Made> made;
    for (const auto& [leakId, spots] : evidence) {
        const auto [entry, added] = ahead.byLeakId.try_emplace(leakId, SpotContextSummariesAhead::Entry{spots, std::nullopt});
        if (added) made.push_back(Made{leakId, &entry->second, {}, {}, std::nullopt, false});
    }
    // The tallies kept from the last analysis, and which spots each still needs: the marks of
    // every leak's spots are made on a core of their own.
    std::optional<stage_times::Stage> stage(std::in_place, "focus plan: tallies read");
    std::vector<std::optional<std::string>> keptTexts(made.size());
    for (size_t index = 0; index < made.size(); ++index)
        keptTexts[index] = handFacts->keptResult(scope, keptTallyName(made[index].leakId), std::string(keptTalliesRevision));
    forEachPiece(made.size(), [&](size_t index) {
        Made& leak = made[index];
        std::optional<EvidenceSpotsMark> keptMark;
        std::optional<SpotContextTally> keptTally;
        if (keptTexts[index]) {
            std::string_view rest;
            keptMark = EvidenceSpotsMark::fromText(*keptTexts[index], &rest);
            if (keptMark) keptTally = SpotContextTally::fromText(rest);
            if (!keptTally) keptMark.reset();
        }
        std::optional<std::vector<size_t>> added;
        leak.mark = EvidenceSpotsMark::of(*leak.entry->spots, EvidenceSpotsMark::spotHash, keptMark, &added);
        if (!keptMark || !added) return;
        leak.tally = std::move(*keptTally);
        leak.kept = added->empty();
        leak.added = std::move(added);
    });

    // The spots each tally still needs: every spot of a leak without a kept tally (from the
    // contexts kept for the scope), the spots of newer hands of the others (from their hands,
    // unless they are many).
    stage.emplace("focus plan: tallies made");
    for (const bool added : {false, true}) {
        std::vector<const std::vector<LeakEvidenceSpot>*> lists;
        std::vector<const std::vector<size_t>*> only;
        std::vector<size_t> resolving;
        size_t spots = 0;
        for (size_t index = 0; index < made.size(); ++index) {
            if (made[index].kept || made[index].added.has_value() != added) continue;
            resolving.push_back(index);
            lists.push_back(made[index].entry->spots);
            only.push_back(added ? &*made[index].added : nullptr);
            spots += added ? made[index].added->size() : 0;
        }
        if (resolving.empty()) continue;
        std::vector<SpotContextTally> worked =
            talliesOfSpots(lists, scope, &only, added && spots <= addedSpotsReadFromHands);
        for (size_t at = 0; at < resolving.size(); ++at) {
            Made& leak = made[resolving[at]];
            if (added) leak.tally.add(worked[at]);
            else leak.tally = std::move(worked[at]);
        }
    }
    for (Made& leak : made) {
        leak.entry->summary = leak.tally.summary();
        if (leak.kept) continue;
        // Best effort: a tally not kept is made again by the next analysis.
        try {
            handFacts->keepResult(scope, keptTallyName(leak.leakId), std::string(keptTalliesRevision),
                                  leak.mark.text() + ' ' + leak.tally.text());
        } catch (const std::exception& error) {
            log::category("FocusPlan")->warn("The spot contexts' tally was not kept: {}", error.what());
        }
    }
    return ahead;
}

bool PlayerFocusPlanContextBuilder::leakMatchesScope(const Leak& leak, const AnalysisScope& scope) {
    if (leak.gameFormat != scope.gameFormat) return false;
    if (scope.pokerIdentityID) return leak.pokerIdentityID == scope.pokerIdentityID;
    return leak.heroUsername == scope.heroUsername;
}

std::map<std::string, SpotContextSummary, std::less<>>
PlayerFocusPlanContextBuilder::spotContextSummaries(const std::vector<Leak>& activeLeaks, const AnalysisScope& scope,
                                                    std::optional<std::string> factsRevision,
                                                    const SpotContextSummariesAhead* ahead,
                                                    bool keeping) const {
    std::map<std::string, SpotContextSummary, std::less<>> summaries;
    if (activeLeaks.empty()) return summaries;

    // A leak id given twice keeps the summary of its first leak, so later ones are not built.
    std::vector<const Leak*> summarized;
    for (const Leak& leak : activeLeaks) {
        if (std::any_of(summarized.begin(), summarized.end(),
                        [&leak](const Leak* kept) { return kept->leakId == leak.leakId; }))
            continue;
        summarized.push_back(&leak);
    }

    // Kept under the scope's facts (its hands) and a digest of the summarized evidence.
    std::optional<std::string> revision;
    std::optional<stage_times::Stage> stage(std::in_place, "focus plan: evidence digest");
    if (handFacts) {
        revision = (factsRevision ? *factsRevision : handFacts->revision(scope)) + '|' + evidenceDigest(summarized, keeping);
        if (const auto text = handFacts->keptResult(scope, keptSummariesName, *revision))
            if (auto kept = fromKeptText(*text)) return std::move(*kept);
    }

    // Summaries worked out ahead from exactly a leak's evidence are its own; the rest are made.
    stage.emplace("focus plan: summaries made");
    std::vector<std::optional<SpotContextSummary>> made(summarized.size());
    std::vector<size_t> pending;
    std::vector<const std::vector<LeakEvidenceSpot>*> pendingSpots;
    for (size_t index = 0; index < summarized.size(); ++index) {
        const std::vector<LeakEvidenceSpot>& spots = summarized[index]->evidenceSpots.storage();
        if (ahead) {
            const auto found = ahead->byLeakId.find(summarized[index]->leakId);
            if (found != ahead->byLeakId.end() && found->second.spots &&
                (found->second.spots == &spots || *found->second.spots == spots)) {
                made[index] = found->second.summary;
                continue;
            }
        }
        pending.push_back(index);
        pendingSpots.push_back(&spots);
    }
    std::vector<std::optional<SpotContextSummary>> worked = summariesOfSpots(pendingSpots, scope);
    for (size_t at = 0; at < pending.size(); ++at) made[pending[at]] = std::move(worked[at]);

    for (size_t index = 0; index < summarized.size(); ++index)
        if (made[index]) summaries.emplace(summarized[index]->leakId, std::move(*made[index]));
    if (revision) handFacts->keepResult(scope, keptSummariesName, *revision, keptText(summaries));
    return summaries;
}

std::vector<std::optional<SpotContextSummary>>
PlayerFocusPlanContextBuilder::summariesOfSpots(const std::vector<const std::vector<LeakEvidenceSpot>*>& lists,
                                                const AnalysisScope& scope) const {
    std::vector<std::optional<SpotContextSummary>> summaries;
    for (const SpotContextTally& tally : talliesOfSpots(lists, scope)) summaries.push_back(tally.summary());
    return summaries;
}

std::vector<SpotContextTally>
PlayerFocusPlanContextBuilder::talliesOfSpots(const std::vector<const std::vector<LeakEvidenceSpot>*>& lists,
                                              const AnalysisScope& scope,
                                              const std::vector<const std::vector<size_t>*>* only,
                                              bool fromHands) const {
    std::vector<const LeakEvidenceSpot*> summarizedSpots;
    std::vector<size_t> listOfSpot;
    for (size_t list = 0; list < lists.size(); ++list) {
        const std::vector<size_t>* positions = only ? (*only)[list] : nullptr;
        if (positions)
            for (const size_t at : *positions) summarizedSpots.push_back(&(*lists[list])[at]);
        else
            for (const LeakEvidenceSpot& spot : *lists[list]) summarizedSpots.push_back(&spot);
        listOfSpot.resize(summarizedSpots.size(), list);
    }
    std::vector<SpotContextTally> tallies(lists.size());
    if (summarizedSpots.empty()) return tallies;

    std::optional<stage_times::Stage> stage(std::in_place, "focus plan: spots by hand");
    const SpotsByHand summarizedSpotsByHand(summarizedSpots);

    // The contexts the facts kept for the evidence decisions, where they answer for the spot.
    std::vector<std::optional<SpotContext>> built(summarizedSpots.size());
    std::vector<char> resolved(summarizedSpots.size(), 0);
    stage.emplace("focus plan: contexts read");
    if (handFacts && !fromHands) keptSpotContexts(scope, summarizedSpots, summarizedSpotsByHand, built, resolved);

    // The rest from the evidence hands themselves, in one read, each hand asked for once. Each
    // hand builds the contexts of its spots as it is read and is then dropped: the evidence of a
    // large account runs to tens of thousands of hands. Hands are visited on several threads at
    // once, but no two visits write the same context.
    if (fromHands) stage.emplace("focus plan: added spots' hands read");
    else stage.emplace("focus plan: hands read");
    std::vector<Uuid> handIds;
    std::unordered_set<Uuid> seen;
    for (size_t index = 0; index < summarizedSpots.size(); ++index)
        if (!resolved[index] && seen.insert(summarizedSpots[index]->handId).second)
            handIds.push_back(summarizedSpots[index]->handId);
    if (!handIds.empty())
        leakEvidenceService.visitEvidenceHands(handIds, scope, [&](const ParsedHand& hand) {
            summarizedSpotsByHand.forEach(hand.id, [&](size_t index) {
                if (!resolved[index]) built[index] = SpotContextBuilder::build(hand, *summarizedSpots[index]);
            });
        });

    stage.emplace("focus plan: contexts counted");
    for (size_t index = 0; index < summarizedSpots.size(); ++index)
        if (built[index]) tallies[listOfSpot[index]].add(*built[index]);
    return tallies;
}

void PlayerFocusPlanContextBuilder::keptSpotContexts(const AnalysisScope& scope,
                                                     const std::vector<const LeakEvidenceSpot*>& spots,
                                                     const SpotsByHand& spotsByHand,
                                                     std::vector<std::optional<SpotContext>>& built,
                                                     std::vector<char>& resolved) const {
    // A hand id met twice in the scope is left to the hand read, which sees every copy. The scan
    // only copies the kept bytes of the hands asked for; they are decoded and matched to their
    // spots afterwards on every core, each hand's spots by one piece.
    struct Found {
        size_t last;   // the hand's last spot
        size_t offset; // its bytes in `bytes`
        size_t size;
    };
    std::vector<Found> found;
    std::string bytes;
    std::vector<char> met(spots.size(), 0);
    std::vector<size_t> twice;
    const bool read = handFacts->visitSpotContexts(scope, [&](const Uuid& handId, std::string_view decisions) {
        const size_t last = spotsByHand.lastOf(handId);
        if (last == SpotsByHand::none) return;
        if (met[last]) {
            twice.push_back(last);
            return;
        }
        met[last] = 1;
        found.push_back(Found{last, bytes.size(), decisions.size()});
        bytes.append(decisions);
    });
    const auto trustNone = [&] {
        std::fill(built.begin(), built.end(), std::nullopt);
        std::fill(resolved.begin(), resolved.end(), 0);
    };
    if (!read) return trustNone();
    // Damaged bytes of any hand leave none of the kept contexts trusted.
    constexpr size_t handsPerPiece = 4'096;
    try {
        forEachPiece((found.size() + handsPerPiece - 1) / handsPerPiece, [&](size_t piece) {
            const size_t end = std::min(found.size(), (piece + 1) * handsPerPiece);
            for (size_t at = piece * handsPerPiece; at < end; ++at) {
                const std::vector<KeptSpotContexts::Decision> kept =
                    KeptSpotContexts::decode(std::string_view(bytes).substr(found[at].offset, found[at].size));
                spotsByHand.forEachFrom(found[at].last, [&](size_t index) {
                    if (const KeptSpotContexts::Decision* decision = KeptSpotContexts::find(kept, *spots[index])) {
                        built[index] = decision->context;
                        resolved[index] = 1;
                    }
                });
            }
        });
    } catch (const std::exception& error) {
        log::category("FocusPlan")->warn("The kept spot contexts could not be read: {}", error.what());
        return trustNone();
    }
    for (const size_t last : twice)
        spotsByHand.forEachFrom(last, [&](size_t index) {
            built[index] = std::nullopt;
            resolved[index] = 0;
        });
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
