#include "application/drill/DrillService.h"

#include "application/analysis/SpotContextSummary.h"
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillSessionProgress.h"
#include "application/spot/LeakDecisionSpot.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/Clock.h"
#include "support/ParallelPieces.h"
#include "support/Sha256.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace oxa {

namespace {

constexpr int drillAvailabilityLimit = 10;
// Hands graded in one read; the account database serves at most five reads at once.
constexpr size_t handsPerRead = 20'000;
constexpr size_t maximumConcurrentReads = 4;

// Uniform random bits straight from the kernel, drawn a batch at a time.
class KernelRandomBits {
public:
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()() {
        if (next_ == buffer_.size()) refill();
        return buffer_[next_++];
    }

private:
    void refill() {
        auto* bytes = reinterpret_cast<unsigned char*>(buffer_.data());
        const size_t size = buffer_.size() * sizeof(result_type);
        size_t filled = 0;
        while (filled < size) {
            const ssize_t n = getrandom(bytes + filled, size - filled, 0);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error("The system random source is unavailable.");
            }
            filled += static_cast<size_t>(n);
        }
        next_ = 0;
    }

    std::array<result_type, 64> buffer_{};
    size_t next_ = buffer_.size();
};

DrillAvailability unavailableDrill(std::string reason) { return {0, 0, false, std::move(reason)}; }

DrillAvailability unavailableDrill(DrillServiceError::Case reason) {
    return unavailableDrill(DrillServiceError::description(reason));
}

bool isDrillable(const std::optional<LeakSpec>& spec) {
    return spec && spec->trainingMode != LeakTrainingMode::reviewOnly;
}

// A count kept with the derived facts is named by its leak and reads "<evidence digest> <count>".
std::string keptCountName(const std::string& leakId) { return "drillable-spots/" + leakId; }

std::string evidenceDigest(const std::vector<std::tuple<Uuid, Uuid, DecisionOpportunityKind>>& evidence) {
    std::string bytes;
    bytes.reserve(evidence.size() * 33);
    for (const auto& [hand, action, kind] : evidence) {
        bytes.append(reinterpret_cast<const char*>(hand.bytes().data()), hand.bytes().size());
        bytes.append(reinterpret_cast<const char*>(action.bytes().data()), action.bytes().size());
        bytes.push_back(static_cast<char>(kind));
    }
    return sha256Hex(bytes);
}

// Each evidence decision's verdict (whether a question can be made of it) is kept per leak with
// the derived facts, so that after new hands only their decisions are graded. A stored hand never
// changes (new hands come under new ids), and the derived file drops what it keeps when the
// catalogue, the account's overrides, the strategy packs or the application's build change (an
// update may grade differently), so a verdict holds until then.
// The text is "v1" and one entry of 16 hex digits per decision, in ascending order: the decision's
// 63-bit key, and the lowest bit set when it can be drilled.
constexpr std::string_view keptVerdictsRevision = "verdicts";
constexpr std::string_view keptVerdictsFormat = "v1";

std::string keptVerdictsName(const std::string& leakId) { return "drill-verdicts/" + leakId; }

uint64_t mixBits(uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The same decision of the same hand has the same key in every process.
uint64_t decisionKey(const LeakEvidenceSpot& spot) {
    uint64_t key = mixBits(0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(spot.kind));
    for (const Uuid* id : {&spot.handId, &spot.heroActionId}) {
        uint64_t words[2];
        static_assert(sizeof(words) == sizeof(Uuid::Bytes));
        std::memcpy(words, id->bytes().data(), sizeof(words));
        key = mixBits(key ^ words[0]);
        key = mixBits(key ^ words[1]);
    }
    return key & ~uint64_t{1};
}

std::string encodeVerdicts(const std::vector<uint64_t>& entries) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(keptVerdictsFormat);
    text.reserve(text.size() + entries.size() * 16);
    for (const uint64_t entry : entries)
        for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(entry >> shift) & 0xf]);
    return text;
}

// Ascending entries; none when the text is not such a list.
std::vector<uint64_t> decodeVerdicts(const std::optional<std::string>& text) {
    if (!text || !text->starts_with(keptVerdictsFormat) || (text->size() - keptVerdictsFormat.size()) % 16 != 0)
        return {};
    std::vector<uint64_t> entries((text->size() - keptVerdictsFormat.size()) / 16);
    const char* next = text->data() + keptVerdictsFormat.size();
    for (uint64_t& entry : entries) {
        const auto [stop, error] = std::from_chars(next, next + 16, entry, 16);
        if (error != std::errc() || stop != next + 16) return {};
        next = stop;
    }
    if (!std::is_sorted(entries.begin(), entries.end())) return {};
    return entries;
}

enum class Verdict : uint8_t { unknown, notDrillable, drillable };

// The entries to keep of one leak's evidence: each decided spot's key with its drillable bit,
// ascending, each once; a spot whose hand was not found is left out.
std::vector<uint64_t> verdictEntries(const std::vector<uint64_t>& keys, const std::vector<Verdict>& verdicts) {
    std::vector<uint64_t> entries;
    entries.reserve(verdicts.size());
    for (size_t spot = 0; spot < verdicts.size(); ++spot)
        if (verdicts[spot] != Verdict::unknown) entries.push_back(keys[spot] | (verdicts[spot] == Verdict::drillable ? 1 : 0));
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// The kept verdict of the decision with `key`: whether it can be drilled; none when not kept.
std::optional<bool> keptVerdict(const std::vector<uint64_t>& entries, uint64_t key) {
    const auto found = std::lower_bound(entries.begin(), entries.end(), key);
    if (found == entries.end() || (*found & ~uint64_t{1}) != key) return std::nullopt;
    return (*found & 1) != 0;
}

} // namespace

DrillService::DrillService(Collaborators collaborators) : c_(std::move(collaborators)) {}

void DrillService::shuffleSpots(std::vector<LeakEvidenceSpot>& spots) const {
    if (c_.shuffle) {
        c_.shuffle(spots);
        return;
    }
    KernelRandomBits bits;
    std::shuffle(spots.begin(), spots.end(), bits);
}

std::optional<DrillScenario> DrillService::makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                                        const std::string& leakId) const {
    return makeScenario(hand, spot, leakId, c_.leakCatalog.spec(leakId));
}

std::optional<DrillService::GradedDecision> DrillService::gradedDecision(const ParsedHand& hand,
                                                                         const LeakEvidenceSpot& spot,
                                                                         const std::string& leakId,
                                                                         const std::optional<LeakSpec>& spec) const {
    std::optional<LeakDecisionSpot> decision = LeakDecisionSpotResolver::resolve(hand, spot);
    if (!decision) return std::nullopt;
    std::optional<StrategySpot> strategySpot = c_.strategySpotBuilder->buildSpot(leakId, hand, *decision);
    if (!strategySpot) return std::nullopt;
    std::optional<StrategyPolicyResult> answer =
        c_.strategyPolicyEngine->recommend(leakId, *strategySpot, spec ? &*spec : nullptr);
    if (!answer) return std::nullopt;

    const std::vector<ActionType> accepted = answer->correctActions();
    std::vector<ActionType> available = DrillActionOptions::availableActions(hand, *decision, accepted);
    const ActionType heroAction = DrillActionOptions::effectiveAction(decision->heroAction);
    if (std::find(available.begin(), available.end(), heroAction) == available.end()) return std::nullopt;
    std::vector<ActionType> correct = DrillActionOptions::correctActions(accepted, available);
    if (correct.empty()) return std::nullopt;
    // The hero played it right: nothing to drill.
    if (std::find(correct.begin(), correct.end(), heroAction) != correct.end()) return std::nullopt;
    return GradedDecision{std::move(*decision), std::move(*strategySpot), std::move(*answer), heroAction,
                          std::move(available), std::move(correct)};
}

std::optional<DrillScenario> DrillService::makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                                        const std::string& leakId,
                                                        const std::optional<LeakSpec>& spec) const {
    std::optional<GradedDecision> graded = gradedDecision(hand, spot, leakId, spec);
    if (!graded) return std::nullopt;
    const StrategyPolicyResult& answer = graded->answer;

    DrillScenario scenario;
    scenario.id = Uuid::random();
    scenario.leakId = leakId;
    scenario.handId = hand.id;
    scenario.decisionPointIndex = graded->decision.decisionPointIndex;
    scenario.heroAction = graded->heroAction;
    scenario.hint = DrillHintResolver::hint(spec ? spec->drill : std::nullopt, graded->decision, graded->correct);
    scenario.correctActions = std::move(graded->correct);
    scenario.availableActions = std::move(graded->available);
    scenario.street = spot.street;
    scenario.boardCards = spot.boardCards;
    scenario.villainActionSummary = graded->decision.pressureSummary();
    scenario.answerMode =
        answer.recommendedAction ? DrillAnswerMode::recommendedResponse : DrillAnswerMode::acceptableResponses;
    scenario.explanation = c_.drillExplanationProvider->explanation(graded->strategySpot, answer);
    scenario.contextDescription = spot.situationSummary();
    scenario.strategySpotSummary = graded->strategySpot.summary();
    scenario.strategySpot = std::move(graded->strategySpot);
    scenario.policyId = answer.policyId;
    scenario.policyVersion = answer.policyVersion;
    scenario.policyRecommendedAction = answer.recommendedAction;
    scenario.policySource = answer.source;
    scenario.policyConfidence = answer.confidence;
    scenario.policyReasonCodes = answer.reasonCodes;
    scenario.policySourceName = answer.provenance.sourceName;
    scenario.policyCurationStatus = answer.provenance.curationStatus;
    return scenario;
}

// Every spot whose decision would make a question counts, in no particular order: the texts of
// the question are not needed to count it. The hands are read once each, on the reader's
// threads, and each spot is graded on the thread that read its hand.
int DrillService::countDrillableSpots(const Leak& leak) const { return countDrillableSpots({&leak}).front(); }

std::vector<int> DrillService::countDrillableSpots(const std::vector<const Leak*>& leaks) const {
    std::vector<int> result(leaks.size(), 0);
    std::vector<std::string> keys(leaks.size());
    std::vector<std::string> scopeKeys(leaks.size());
    std::vector<DrillableCount> made(leaks.size());
    std::vector<size_t> counting;
    for (size_t index = 0; index < leaks.size(); ++index) {
        const Leak& leak = *leaks[index];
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
    if (c_.handFacts) {
        std::vector<size_t> notKept;
        for (size_t index : counting) {
            auto revision = revisionOfScope.find(scopeKeys[index]);
            if (revision == revisionOfScope.end()) {
                std::string read;
                try {
                    read = c_.handFacts->revision(analysisScope(*leaks[index]));
                } catch (const std::exception&) {
                }
                revision = revisionOfScope.emplace(scopeKeys[index], std::move(read)).first;
            }
            digests[index] = evidenceDigest(made[index].evidence);
            const std::optional<int> kept = keptCount(*leaks[index], revision->second, digests[index]);
            if (!kept) {
                notKept.push_back(index);
                continue;
            }
            result[index] = made[index].count = *kept;
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], std::move(made[index]));
        }
        counting = std::move(notKept);
        if (counting.empty()) return result;
    }

    // The verdicts kept from earlier counts: only decisions without one are graded.
    std::vector<std::vector<uint64_t>> keptVerdicts(leaks.size());
    if (c_.handFacts)
        for (size_t index : counting)
            keptVerdicts[index] = decodeVerdicts(c_.handFacts->keptResult(
                analysisScope(*leaks[index]), keptVerdictsName(leaks[index]->leakId), std::string(keptVerdictsRevision)));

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
        std::vector<std::optional<LeakSpec>> specs(leaks.size());
        // Per leak and evidence spot; each spot's verdict is written by one thread only.
        std::vector<std::vector<uint64_t>> decisionKeys(leaks.size());
        std::vector<std::vector<Verdict>> verdicts(leaks.size());
        for (size_t index : group) {
            specs[index] = c_.leakCatalog.spec(leaks[index]->leakId);
            const std::vector<LeakEvidenceSpot>& spots = leaks[index]->evidenceSpots.storage();
            decisionKeys[index].resize(spots.size());
            verdicts[index].assign(spots.size(), Verdict::unknown);
            for (size_t spot = 0; spot < spots.size(); ++spot) {
                decisionKeys[index][spot] = decisionKey(spots[spot]);
                if (const std::optional<bool> kept = keptVerdict(keptVerdicts[index], decisionKeys[index][spot])) {
                    verdicts[index][spot] = *kept ? Verdict::drillable : Verdict::notDrillable;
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
        auto grade = [&](const ParsedHand& hand) {
            const auto [first, last] = std::equal_range(spotsOfHands.begin(), spotsOfHands.end(),
                                                        SpotOfHand{hand.id, 0, 0}, byHand);
            for (auto entry = first; entry != last; ++entry) {
                const Leak& leak = *leaks[entry->leak];
                verdicts[entry->leak][entry->spot] =
                    gradedDecision(hand, leak.evidenceSpots.storage()[entry->spot], leak.leakId, specs[entry->leak])
                        ? Verdict::drillable
                        : Verdict::notDrillable;
            }
        };
        // A read steps through its rows on one thread, so many hands (a first count) are read in
        // parts, each on a connection of its own, for the grading to have every core.
        const size_t parts = std::clamp<size_t>(handIds.size() / handsPerRead, 1, maximumConcurrentReads);
        forEachPiece(parts, [&](size_t part) {
            const std::vector<Uuid> ids(handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * part / parts),
                                        handIds.begin() + static_cast<std::ptrdiff_t>(handIds.size() * (part + 1) / parts));
            c_.leakEvidenceService.visitEvidenceHands(ids, analysisScope(*leaks[group.front()]), grade);
        });
        const auto revision = revisionOfScope.find(scopeKey);
        for (size_t index : group) {
            const std::vector<Verdict>& verdictsOfLeak = verdicts[index];
            result[index] = static_cast<int>(std::count(verdictsOfLeak.begin(), verdictsOfLeak.end(), Verdict::drillable));
            made[index].count = result[index];
            if (revision != revisionOfScope.end() && !revision->second.empty()) {
                c_.handFacts->keepResult(analysisScope(*leaks[index]), keptCountName(leaks[index]->leakId),
                                         revision->second, digests[index] + ' ' + std::to_string(result[index]));
                // A newly graded decision adds an entry; a dropped spot takes one away.
                const std::vector<uint64_t> entries = verdictEntries(decisionKeys[index], verdictsOfLeak);
                if (entries != keptVerdicts[index])
                    c_.handFacts->keepResult(analysisScope(*leaks[index]), keptVerdictsName(leaks[index]->leakId),
                                             std::string(keptVerdictsRevision), encodeVerdicts(entries));
            }
            std::lock_guard lock(counts_->mutex);
            counts_->byLeak.insert_or_assign(keys[index], std::move(made[index]));
        }
    }
    return result;
}

std::optional<int> DrillService::keptCount(const Leak& leak, const std::string& revision,
                                           const std::string& digest) const {
    if (revision.empty()) return std::nullopt;
    const std::optional<std::string> text =
        c_.handFacts->keptResult(analysisScope(leak), keptCountName(leak.leakId), revision);
    if (!text || text->size() <= digest.size() + 1 || text->compare(0, digest.size(), digest) != 0 ||
        (*text)[digest.size()] != ' ')
        return std::nullopt;
    int count = -1;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data() + digest.size() + 1, end, count);
    if (error != std::errc() || stop != end || count < 0) return std::nullopt;
    return count;
}

std::map<std::string, DrillAvailability> DrillService::availabilities(const std::vector<Leak>& leaks, bool practice) {
    using Case = DrillServiceError::Case;
    std::map<std::string, DrillAvailability> answers;
    std::vector<const Leak*> counting;
    for (const Leak& leak : leaks) {
        if (!isDrillable(c_.leakCatalog.spec(leak.leakId))) {
            answers.insert_or_assign(leak.leakId, unavailableDrill(Case::analysisOnlyLeak));
        } else if (leak.evidenceSpots.count() == 0) {
            answers.insert_or_assign(leak.leakId, unavailableDrill(Case::noEvidence));
        } else if (!practice && leak.fixState == LeakFixState::awaitingRetest) {
            answers.insert_or_assign(leak.leakId, unavailableDrill(Case::awaitingRetest));
        } else {
            counting.push_back(&leak);
        }
    }
    if (counting.empty()) return answers;
    std::vector<int> counts;
    try {
        counts = countDrillableSpots(counting);
    } catch (const std::exception&) {
        return answers;
    }
    for (size_t index = 0; index < counting.size(); ++index) {
        const int count = counts[index];
        answers.insert_or_assign(counting[index]->leakId,
                                 count < 1 ? unavailableDrill(Case::noScenariosGenerated)
                                           : DrillAvailability{count, std::min(count, drillAvailabilityLimit), true,
                                                               std::nullopt});
    }
    return answers;
}

DrillAvailability DrillService::availability(const Leak& leak, int limit, bool allowsAwaitingRetest) const {
    using Case = DrillServiceError::Case;
    if (!isDrillable(c_.leakCatalog.spec(leak.leakId))) return unavailableDrill(Case::analysisOnlyLeak);
    if (leak.evidenceSpots.count() == 0) return unavailableDrill(Case::noEvidence);
    if (!allowsAwaitingRetest && leak.fixState == LeakFixState::awaitingRetest)
        return unavailableDrill(Case::awaitingRetest);
    const int count = countDrillableSpots(leak);
    if (count < 1) return unavailableDrill(Case::noScenariosGenerated);
    return {count, std::min(count, std::max(limit, 1)), true, std::nullopt};
}

DrillAvailability DrillService::availability(const Leak& leak) {
    return availability(leak, drillAvailabilityLimit, false);
}

DrillAvailability DrillService::practiceAvailability(const Leak& leak) {
    return availability(leak, drillAvailabilityLimit, true);
}

DrillAvailability DrillService::availabilityForLeakID(const std::string& leakId, const AnalysisScope& scope,
                                                      int limit) const {
    if (!isDrillable(c_.leakCatalog.spec(leakId))) return unavailableDrill(DrillServiceError::Case::analysisOnlyLeak);
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) return unavailableDrill(DrillServiceError::Case::leakNotFound);
    return availability(*leak, limit, false);
}

DrillAvailability DrillService::practiceAvailabilityForLeakID(const std::string& leakId, const AnalysisScope& scope,
                                                              int limit) const {
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) return unavailableDrill(DrillServiceError::Case::leakNotFound);
    return availability(*leak, limit, true);
}

DrillSession DrillService::generateDrillSession(const std::string& leakId, const AnalysisScope& scope, int limit,
                                                bool isPractice) const {
    using Case = DrillServiceError::Case;
    limit = std::max(limit, 1);
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) throw DrillServiceError(Case::leakNotFound, leakId);
    const std::optional<LeakSpec> spec = c_.leakCatalog.spec(leak->leakId);
    if (!isDrillable(spec)) throw DrillServiceError(Case::analysisOnlyLeak, leakId);
    if (!isPractice && leak->fixState == LeakFixState::awaitingRetest)
        throw DrillServiceError(Case::awaitingRetest, leakId);
    if (leak->evidenceSpots.count() == 0) throw DrillServiceError(Case::noEvidence, leakId);
    const std::map<Uuid, ParsedHand> hands =
        c_.leakEvidenceService.evidenceHands(leak->evidenceSpots.storage(), analysisScope(*leak));
    if (hands.empty()) throw DrillServiceError(Case::noEvidence, leakId);

    std::vector<LeakEvidenceSpot> spots = leak->evidenceSpots.storage();
    shuffleSpots(spots);

    std::vector<DrillCandidate> candidates;
    std::unordered_set<std::string> keys;
    for (const LeakEvidenceSpot& spot : spots) {
        const auto hand = hands.find(spot.handId);
        if (hand == hands.end()) continue;
        std::optional<DrillScenario> scenario = makeScenario(hand->second, spot, leakId, spec);
        if (!scenario) continue;
        if (!keys.insert(drillSpotKey(*scenario)).second) continue;
        candidates.push_back({std::move(*scenario), SpotContextBuilder::build(hand->second, spot)});
    }

    std::vector<SpotContext> contexts;
    for (const DrillCandidate& candidate : candidates)
        if (candidate.spotContext) contexts.push_back(*candidate.spotContext);
    const std::optional<SpotContextSummary> spotSummary = SpotContextSummary::make(contexts);

    if (isPractice) candidates = preferUndrilledCandidates(std::move(candidates), leakId, scope, limit);
    const DrillSelectionContext selectionContext = makeSelectionContext(*leak, scope, spotSummary);
    std::vector<DrillCandidate> selected = DrillScenarioSelector{}.select(candidates, selectionContext, limit);
    if (selected.empty()) throw DrillServiceError(Case::noScenariosGenerated, leakId);

    DrillSession session;
    session.id = Uuid::random();
    session.pokerIdentityID = leak->pokerIdentityID;
    session.heroUsername = leak->heroUsername;
    session.gameFormat = scope.gameFormat;
    session.leakId = leakId;
    session.startedAt = SystemClock().now();
    session.scenarios.reserve(selected.size());
    for (DrillCandidate& candidate : selected) session.scenarios.push_back(std::move(candidate.scenario));
    return session;
}

std::vector<DrillCandidate> DrillService::preferUndrilledCandidates(std::vector<DrillCandidate> candidates,
                                                                    const std::string& leakId,
                                                                    const AnalysisScope& scope, int limit) const {
    std::unordered_set<std::string> drilled;
    try {
        for (const DrillSession& earlier : c_.drillRepository->fetchDrillSessionsForLeak(leakId, scope))
            for (const DrillScenario& scenario : earlier.scenarios) drilled.insert(drillSpotKey(scenario));
    } catch (const std::exception&) {
        // Preferring fresh decisions is a nicety: without the earlier drills every candidate stays.
        return candidates;
    }
    std::vector<DrillCandidate> fresh;
    for (const DrillCandidate& candidate : candidates)
        if (!drilled.contains(drillSpotKey(candidate.scenario))) fresh.push_back(candidate);
    if (fresh.size() < static_cast<size_t>(limit)) return candidates;
    return fresh;
}

DrillSelectionContext DrillService::makeSelectionContext(const Leak& leak, const AnalysisScope& scope,
                                                         const std::optional<SpotContextSummary>& spotSummary) const {
    const std::vector<Leak> activeLeaks = c_.leakRepository->fetchActiveLeaks(scope);
    const PlayerFocusPlanContext context = c_.focusPlanContextBuilder.build(activeLeaks, scope);
    const PlayerFocusPlan plan = c_.focusPlanService.makePlan(context);

    DrillSelectionContext selection;
    for (const PlayerFocusItem& item : plan.focusItems)
        if (item.leakId == leak.leakId) {
            selection.focusItem = item;
            break;
        }
    if (selection.focusItem && selection.focusItem->failureModeContext) {
        selection.failureModeContext = selection.focusItem->failureModeContext;
    } else {
        const auto recorded = context.spotContextSummariesByLeakID.find(leak.leakId);
        selection.failureModeContext = FailureModeContext::make(
            c_.leakCatalog.profileLink(leak.leakId), context.profileContext,
            recorded != context.spotContextSummariesByLeakID.end() ? std::optional<SpotContextSummary>(recorded->second)
                                                                   : spotSummary);
    }
    selection.trainingProgress = context.trainingState.progress(leak.leakId);
    return selection;
}

DrillResult DrillService::evaluateAnswer(const DrillScenario& scenario, ActionType action) const {
    return evaluateDrillAnswer(scenario, action);
}

void DrillService::updateLeakForCompletedDrill(Leak& leak, double accuracy, int64_t retestTarget, Date now) {
    if (leak.drillsCompleted < 1 || !leak.trainingAccuracy)
        leak.trainingAccuracy = accuracy;
    else
        leak.trainingAccuracy = (static_cast<double>(leak.drillsCompleted) * *leak.trainingAccuracy + accuracy) /
                                static_cast<double>(leak.drillsCompleted + 1);
    leak.drillsCompleted += 1;
    leak.lastTrainedDate = now;
    leak.fixState = LeakFixState::awaitingRetest;
    leak.retestStartFrequency = leak.frequency;
    leak.retestStartSampleSize = leak.sampleSize;
    leak.retestStartEventCount = leak.eventCount;
    leak.retestTargetAdditionalSample = retestTarget;
}

bool DrillService::completeDrill(const DrillSession& session, bool isPractice) const {
    const Date now = c_.now();
    DrillSession completed = session;
    completed.completedAt = now;
    if (isPractice) {
        c_.drillRepository->saveDrillSession(completed);
        return true;
    }

    const std::optional<LeakSpec> spec = c_.leakCatalog.spec(completed.leakId);
    const int64_t retestTarget = spec ? std::max<int64_t>(spec->retestMinAdditionalSample, 0) : 0;
    const double accuracy = completed.accuracy();
    const DrillCompletionPersistenceResult stored =
        c_.drillRepository->completeDrillSession(completed, [accuracy, retestTarget, now](Leak& leak) {
            updateLeakForCompletedDrill(leak, accuracy, retestTarget, now);
        });
    if (!stored.didApply) return false;

    try {
        c_.postDrillObservationSource->makeObservations(
            {stored.completedSession, stored.updatedLeak, spec ? spec->displayName : completed.leakId, retestTarget,
             c_.now()});
    } catch (...) {
        if (c_.reportDerivedContextFailure) c_.reportDerivedContextFailure(std::current_exception());
        return true;
    }
    const std::optional<AnalysisScope> feedbackScope = AnalysisScope::resolve(
        stored.completedSession.pokerIdentityID, stored.completedSession.heroUsername, stored.completedSession.gameFormat);
    if (feedbackScope && c_.profileFeedbackRecorder) {
        try {
            c_.profileFeedbackRecorder->recordProfileUpdate(*feedbackScope);
        } catch (...) {
            if (c_.reportDerivedContextFailure) c_.reportDerivedContextFailure(std::current_exception());
        }
    }
    return true;
}

} // namespace oxa
