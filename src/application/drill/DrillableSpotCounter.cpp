#include "application/drill/DrillableSpotCounter.h"

#include "support/ParallelPieces.h"

#include <algorithm>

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
// threads, and each spot is graded on the thread that read its hand.
std::vector<int> DrillableSpotCounter::counts(const std::vector<CountedLeak>& leaks, const Grade& grade) const {
    using Verdict = DrillVerdictCache::Verdict;
    std::vector<int> result(leaks.size(), 0);
    std::vector<std::string> keys(leaks.size());
    std::vector<std::string> scopeKeys(leaks.size());
    std::vector<Count> made(leaks.size());
    std::vector<size_t> counting;
    for (size_t index = 0; index < leaks.size(); ++index) {
        const Leak& leak = *leaks[index].leak;
        const AnalysisScope scope = analysisScope(leak);
        scopeKeys[index] = (scope.pokerIdentityID ? scope.pokerIdentityID->rawValue.string() : "") + '\x1f' +
                           scope.heroUsername + '\x1f' + std::string(rawValue(scope.gameFormat));
        keys[index] = leak.leakId + '\x1f' + scopeKeys[index];
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots.storage())
            made[index].evidence.emplace_back(spot.handId, spot.heroActionId, spot.kind);
        std::lock_guard lock(counts_->mutex);
        const auto known = counts_->byLeak.find(keys[index]);
        if (known != counts_->byLeak.end() && known->second.evidence == made[index].evidence) {
            result[index] = known->second.count;
        } else {
            counting.push_back(index);
        }
    }
    if (counting.empty()) return result;

    // A count kept with the scope's derived facts, of the same evidence at the facts' revision.
    std::map<std::string, std::string> revisionOfScope; // empty: nothing can be kept
    std::vector<std::string> digests(leaks.size());
    if (kept_.keepsResults()) {
        std::vector<size_t> notKept;
        for (size_t index : counting) {
            const Leak& leak = *leaks[index].leak;
            auto revision = revisionOfScope.find(scopeKeys[index]);
            if (revision == revisionOfScope.end())
                revision = revisionOfScope.emplace(scopeKeys[index], kept_.revision(analysisScope(leak))).first;
            digests[index] = DrillVerdictCache::evidenceDigest(made[index].evidence);
            const std::optional<int> keptCount =
                kept_.keptCount(analysisScope(leak), leak.leakId, revision->second, digests[index]);
            if (!keptCount) {
                notKept.push_back(index);
                continue;
            }
            result[index] = made[index].count = *keptCount;
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], std::move(made[index]));
        }
        counting = std::move(notKept);
        if (counting.empty()) return result;
    }

    // The verdicts kept from earlier counts: only decisions without one are graded.
    std::vector<DrillVerdictCache::KeptVerdicts> keptVerdicts(leaks.size());
    if (kept_.keepsResults())
        for (size_t index : counting)
            keptVerdicts[index] = kept_.keptVerdicts(analysisScope(*leaks[index].leak), leaks[index].leak->leakId);

    // Each hand once, for every leak of the same scope whose evidence holds it.
    std::map<std::string, std::vector<size_t>> leaksOfScope;
    for (size_t index : counting) leaksOfScope[scopeKeys[index]].push_back(index);
    for (const auto& [scopeKey, group] : leaksOfScope) {
        struct SpotOfHand {
            Uuid hand;
            size_t leak;
            size_t spot;
        };
        // Every spot to grade, sorted by hand below: a map of a first count's million spots by
        // hand took longer to build than sorting them.
        std::vector<SpotOfHand> spotsOfHands;
        // Per leak and evidence spot; each spot's verdict is written by one thread only.
        std::vector<std::vector<uint64_t>> decisionKeys(leaks.size());
        std::vector<std::vector<Verdict>> verdicts(leaks.size());
        for (size_t index : group) {
            const std::vector<LeakEvidenceSpot>& spots = leaks[index].leak->evidenceSpots.storage();
            decisionKeys[index].resize(spots.size());
            verdicts[index].assign(spots.size(), Verdict::unknown);
            for (size_t spot = 0; spot < spots.size(); ++spot) {
                decisionKeys[index][spot] = DrillVerdictCache::decisionKey(spots[spot]);
                if (const std::optional<bool> drillable = keptVerdicts[index].drillable(decisionKeys[index][spot])) {
                    verdicts[index][spot] = *drillable ? Verdict::drillable : Verdict::notDrillable;
                    continue;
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
                verdicts[entry->leak][entry->spot] =
                    grade(hand, counted.leak->evidenceSpots.storage()[entry->spot], counted.leak->leakId, counted.spec)
                        ? Verdict::drillable
                        : Verdict::notDrillable;
            }
        };
        // A read steps through its rows on one thread, so many hands (a first count) are read in
        // parts, each on a connection of its own, for the grading to have every core.
        const size_t parts = std::clamp<size_t>(handIds.size() / handsPerCountedRead, 1, maximumConcurrentCountedReads);
        forEachPiece(parts, [&](size_t part) {
            const std::vector<Uuid> ids(handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * part / parts),
                                        handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * (part + 1) / parts));
            evidence_.visitEvidenceHands(ids, analysisScope(*leaks[group.front()].leak), gradeHand);
        });
        const auto revision = revisionOfScope.find(scopeKey);
        for (size_t index : group) {
            const Leak& leak = *leaks[index].leak;
            result[index] = static_cast<int>(std::count(verdicts[index].begin(), verdicts[index].end(), Verdict::drillable));
            made[index].count = result[index];
            if (revision != revisionOfScope.end() && !revision->second.empty()) {
                kept_.keepCount(analysisScope(leak), leak.leakId, revision->second, digests[index], result[index]);
                kept_.keepVerdicts(analysisScope(leak), leak.leakId, decisionKeys[index], verdicts[index],
                                   keptVerdicts[index]);
            }
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], std::move(made[index]));
        }
    }
    return result;
}

} // namespace oxa
