#include "application/drill/DrillableSpotCounter.h"

#include "support/Log.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <exception>

namespace oxa {

namespace {

// Hands graded in one read; the account database serves at most five reads at once.
constexpr size_t handsPerCountedRead = 20'000;
constexpr size_t maximumConcurrentCountedReads = 4;

} // namespace

DrillableSpotCounter::DrillableSpotCounter(LeakEvidenceService evidence, std::shared_ptr<HandFactsSource> handFacts)
    : evidence_(std::move(evidence)), kept_(std::move(handFacts)) {}

// Every spot whose decision would make a question counts, in no particular order: the texts of
// the question are not needed to count it. The hands are read once each, on the reader's
// threads, and each spot is graded on the thread that read its hand. A count kept for the same
// evidence is taken as it is; one kept for evidence that new hands added spots to takes the
// drillable ones among those alone (the rest is what it counted); any other is made again from
// every spot, with the verdicts kept from earlier counts.
std::vector<int> DrillableSpotCounter::counts(const std::vector<CountedLeak>& leaks, const Grade& grade) const {
    using Verdict = DrillVerdictCache::Verdict;
    using KeptTotal = DrillVerdictCache::KeptTotal;
    std::vector<int> result(leaks.size(), 0);
    std::vector<std::string> keys(leaks.size());
    std::vector<std::string> scopeKeys(leaks.size());
    std::vector<EvidenceSpotsMark> marks(leaks.size());
    // Per leak counted below: the spots to grade (all of them when none are named) and the count
    // they add to.
    std::vector<std::optional<std::vector<size_t>>> onlySpots(leaks.size());
    std::vector<int> countedBefore(leaks.size(), 0);
    std::vector<size_t> counting;
    for (size_t index = 0; index < leaks.size(); ++index) {
        const Leak& leak = *leaks[index].leak;
        const AnalysisScope scope = analysisScope(leak);
        scopeKeys[index] = (scope.pokerIdentityID ? scope.pokerIdentityID->rawValue.string() : "") + '\x1f' +
                           scope.heroUsername + '\x1f' + std::string(rawValue(scope.gameFormat));
        keys[index] = leak.leakId + '\x1f' + scopeKeys[index];
        std::optional<KeptTotal> known;
        {
            std::lock_guard lock(counts_->mutex);
            if (const auto found = counts_->byLeak.find(keys[index]); found != counts_->byLeak.end())
                known = KeptTotal{found->second.mark, found->second.count};
        }
        // The total kept with the derived facts when this process counted none.
        if (!known && kept_.keepsResults()) known = kept_.keptTotal(scope, leak.leakId);
        std::optional<std::vector<size_t>> added;
        marks[index] = EvidenceSpotsMark::of(leak.evidenceSpots.storage(), EvidenceSpotsMark::decisionHash,
                                             known ? std::optional(known->mark) : std::nullopt, &added);
        if (known && marks[index] == known->mark) {
            result[index] = known->count;
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], Count{marks[index], known->count});
            continue;
        }
        if (known && added) {
            countedBefore[index] = known->count;
            onlySpots[index] = std::move(*added);
        }
        counting.push_back(index);
    }
    if (counting.empty()) return result;

    // The verdicts kept from earlier counts: only decisions without one are graded. A count over
    // every spot whose leak has no page facts kept visits every hand for them, graded or not.
    std::vector<DrillVerdictCache::KeptVerdicts> keptVerdicts(leaks.size());
    std::vector<char> factsWanted(leaks.size(), 0);
    if (kept_.keepsResults())
        for (size_t index : counting)
            if (!onlySpots[index]) {
                const AnalysisScope scope = analysisScope(*leaks[index].leak);
                keptVerdicts[index] = kept_.keptVerdicts(scope, leaks[index].leak->leakId);
                factsWanted[index] = kept_.keptDecisionFacts(scope, leaks[index].leak->leakId) ? 0 : 1;
            }

    // Each hand once, for every leak of the same scope whose evidence holds it.
    std::map<std::string, std::vector<size_t>> leaksOfScope;
    for (size_t index : counting) leaksOfScope[scopeKeys[index]].push_back(index);
    for (const auto& [scopeKey, group] : leaksOfScope) {
        std::optional<stage_times::Stage> stage(std::in_place, "drill counts: spots listed");
        struct SpotOfHand {
            Uuid hand;
            size_t leak;
            size_t spot;
        };
        // Every spot to grade, sorted by hand below: a map of a first count's million spots by
        // hand took longer to build than sorting them.
        std::vector<SpotOfHand> spotsOfHands;
        // Per leak and spot graded; each spot's verdict is written by one thread only.
        std::vector<std::vector<uint64_t>> decisionKeys(leaks.size());
        std::vector<std::vector<Verdict>> verdicts(leaks.size());
        // Per leak whose page facts are wanted, one for each spot (a spot whose hand was not
        // found keeps none).
        std::vector<std::vector<std::optional<EvidenceDecisionFact>>> facts(leaks.size());
        for (size_t index : group) {
            const std::vector<LeakEvidenceSpot>& spots = leaks[index].leak->evidenceSpots.storage();
            if (const auto& only = onlySpots[index]) {
                verdicts[index].assign(spots.size(), Verdict::unknown);
                for (const size_t spot : *only) spotsOfHands.push_back({spots[spot].handId, index, spot});
                continue;
            }
            decisionKeys[index].resize(spots.size());
            verdicts[index].assign(spots.size(), Verdict::unknown);
            if (factsWanted[index]) facts[index].resize(spots.size());
            for (size_t spot = 0; spot < spots.size(); ++spot) {
                decisionKeys[index][spot] = DrillVerdictCache::decisionKey(spots[spot]);
                if (const std::optional<bool> drillable = keptVerdicts[index].drillable(decisionKeys[index][spot])) {
                    verdicts[index][spot] = *drillable ? Verdict::drillable : Verdict::notDrillable;
                    if (!factsWanted[index]) continue;
                }
                spotsOfHands.push_back({spots[spot].handId, index, spot});
            }
        }
        const auto byHand = [](const SpotOfHand& a, const SpotOfHand& b) { return a.hand < b.hand; };
        std::sort(spotsOfHands.begin(), spotsOfHands.end(), byHand);
        std::vector<Uuid> handIds;
        for (const SpotOfHand& entry : spotsOfHands)
            if (handIds.empty() || handIds.back() != entry.hand) handIds.push_back(entry.hand);

        // Reads only: the hand's spots are found from several threads at once.
        auto gradeHand = [&](const ParsedHand& hand) {
            const auto [first, last] = std::equal_range(spotsOfHands.begin(), spotsOfHands.end(),
                                                        SpotOfHand{hand.id, 0, 0}, byHand);
            for (auto entry = first; entry != last; ++entry) {
                const CountedLeak& counted = leaks[entry->leak];
                const LeakEvidenceSpot& spot = counted.leak->evidenceSpots.storage()[entry->spot];
                Verdict& verdict = verdicts[entry->leak][entry->spot];
                if (verdict == Verdict::unknown)
                    verdict = grade(hand, spot, counted.leak->leakId, counted.spec) ? Verdict::drillable : Verdict::notDrillable;
                if (!factsWanted[entry->leak]) continue;
                EvidenceDecisionFact fact = EvidenceDecisionFacts::describe(hand, spot);
                fact.key = decisionKeys[entry->leak][entry->spot];
                fact.showsTheLeak = verdict == Verdict::drillable;
                facts[entry->leak][entry->spot] = std::move(fact);
            }
        };
        // A read steps through its rows on one thread, so many hands (a first count) are read in
        // parts, each on a connection of its own, for the grading to have every core.
        const size_t parts = std::clamp<size_t>(handIds.size() / handsPerCountedRead, 1, maximumConcurrentCountedReads);
        stage.emplace("drill counts: hands graded");
        if (!handIds.empty())
            forEachPiece(parts, [&](size_t part) {
                const std::vector<Uuid> ids(handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * part / parts),
                                            handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * (part + 1) / parts));
                evidence_.visitEvidenceHands(ids, analysisScope(*leaks[group.front()].leak), gradeHand);
            });
        stage.emplace("drill counts: kept");
        // Each leak's lists are encoded and kept on their own: a first count keeps a million
        // decisions.
        forEachPiece(group.size(), [&](size_t at) {
            const size_t index = group[at];
            const Leak& leak = *leaks[index].leak;
            result[index] = countedBefore[index] +
                            static_cast<int>(std::count(verdicts[index].begin(), verdicts[index].end(), Verdict::drillable));
            if (kept_.keepsResults()) {
                kept_.keepTotal(analysisScope(leak), leak.leakId, KeptTotal{marks[index], result[index]});
                // Verdicts are kept by a count over every spot: an added one's list would be
                // written whole again for the few decisions it added.
                if (!onlySpots[index])
                    kept_.keepVerdicts(analysisScope(leak), leak.leakId, decisionKeys[index], verdicts[index],
                                       keptVerdicts[index]);
                if (factsWanted[index]) {
                    std::vector<EvidenceDecisionFact> found;
                    found.reserve(facts[index].size());
                    for (std::optional<EvidenceDecisionFact>& fact : facts[index])
                        if (fact) found.push_back(std::move(*fact));
                    facts[index] = {};
                    kept_.keepDecisionFacts(analysisScope(leak), leak.leakId, std::move(found));
                }
            }
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], Count{marks[index], result[index]});
        });
    }
    return result;
}

std::vector<std::optional<int>> DrillableSpotCounter::countsOfEach(const std::vector<CountedLeak>& leaks,
                                                                   const Grade& grade) const {
    std::vector<std::optional<int>> result(leaks.size());
    try {
        const std::vector<int> counted = counts(leaks, grade);
        std::copy(counted.begin(), counted.end(), result.begin());
    } catch (const std::exception&) {
        for (size_t index = 0; index < leaks.size(); ++index) {
            try {
                result[index] = counts({leaks[index]}, grade).front();
            } catch (const std::exception& error) {
                log::category("DrillService")
                    ->warn("The drillable spots of {} could not be counted: {}", leaks[index].leak->leakId, error.what());
            }
        }
    }
    return result;
}

std::optional<LeakEvidenceSpot> DrillableSpotCounter::newestDrillable(const CountedLeak& counted,
                                                                      const Grade& grade) const {
    constexpr size_t spotsPerRead = 16;
    const Leak& leak = *counted.leak;
    const AnalysisScope scope = analysisScope(leak);
    const std::vector<LeakEvidenceSpot>& spots = leak.evidenceSpots.storage();
    const DrillVerdictCache::KeptVerdicts kept =
        kept_.keepsResults() ? kept_.keptVerdicts(scope, leak.leakId) : DrillVerdictCache::KeptVerdicts{};
    // Spots without a kept verdict, newest first, graded once enough of them are waiting or a
    // kept drillable one older than them is reached.
    std::vector<LeakEvidenceSpot> waiting;
    const auto gradeWaiting = [&]() -> std::optional<LeakEvidenceSpot> {
        if (waiting.empty()) return std::nullopt;
        const std::map<Uuid, ParsedHand> hands = evidence_.evidenceHands(waiting, scope);
        for (const LeakEvidenceSpot& spot : waiting) {
            const auto hand = hands.find(spot.handId);
            if (hand != hands.end() && grade(hand->second, spot, leak.leakId, counted.spec)) return spot;
        }
        waiting.clear();
        return std::nullopt;
    };
    for (size_t remaining = spots.size(); remaining > 0;) {
        const LeakEvidenceSpot& spot = spots[--remaining];
        const std::optional<bool> drillable = kept.drillable(DrillVerdictCache::decisionKey(spot));
        if (!drillable) {
            waiting.push_back(spot);
            if (waiting.size() < spotsPerRead) continue;
        } else if (!*drillable) {
            continue;
        }
        if (std::optional<LeakEvidenceSpot> newer = gradeWaiting()) return newer;
        if (drillable && *drillable) return spot;
    }
    return gradeWaiting();
}

std::map<std::string, std::optional<LeakEvidenceSpot>>
DrillableSpotCounter::newestDrillableOfEach(const std::vector<CountedLeak>& leaks, const Grade& grade) const {
    std::map<std::string, std::optional<LeakEvidenceSpot>> newest;
    for (const CountedLeak& leak : leaks) {
        try {
            newest.insert_or_assign(leak.leak->leakId, newestDrillable(leak, grade));
        } catch (const std::exception& error) {
            log::category("DrillService")
                ->warn("The newest drillable spot of {} could not be read: {}", leak.leak->leakId, error.what());
        }
    }
    return newest;
}

} // namespace oxa
