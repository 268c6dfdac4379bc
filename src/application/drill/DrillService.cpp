/*
 * Decides whether leaks can be drilled, builds drill sessions from their evidence spots, and
 * stores finished drills. A spot becomes a question through gradedDecision(), which resolves the
 * decision, asks the policy engine and derives the answers; makeScenario() turns the outcome into
 * a scenario. Availability requests pass a grading callback to the shared counter, while session
 * generation makes the scenarios itself, drops duplicates and lets a selector choose. Completing a
 * drill stores it first and produces observations and profile feedback afterwards, so a failure in
 * those later steps does not undo the stored drill.
 */
#include "application/drill/DrillService.h"

#include "application/analysis/SpotContextSummary.h"
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillEligibility.h"
#include "application/drill/DrillSessionProgress.h"
#include "application/spot/LeakDecisionSpot.h"
#include "application/spot/SpotContextBuilder.h"
#include "support/SystemRandom.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace oxa {

namespace {

using DrillCase = DrillServiceError::Case;

// Used by the entry points that take no limit of their own, so the bulk answer and the single-leak
// answers are measured against the same number.
constexpr int drillAvailabilityLimit = 10;

} // namespace

// counter_ is built from c_, not from the parameter, which has been moved from by then. Members
// are initialised in declaration order, so c_ has to stay declared before counter_.
DrillService::DrillService(Collaborators collaborators)
    : c_(std::move(collaborators)), counter_(c_.leakEvidenceService, c_.handFacts) {}

// An injected shuffle replaces the random one completely, which lets a caller fix the order of the
// spots.
void DrillService::shuffleSpots(std::vector<LeakEvidenceSpot>& spots) const {
    if (c_.shuffle) {
        c_.shuffle(spots);
        return;
    }
    SystemRandomBits bits;
    std::shuffle(spots.begin(), spots.end(), bits);
}

// Looks the spec up for a single spot. A loop over many spots of one leak should use the overload
// that takes the spec, as generateDrillSession() does, and look it up once.
std::optional<DrillScenario> DrillService::makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                                        const std::string& leakId) const {
    return makeScenario(hand, spot, leakId, c_.leakCatalog.spec(leakId));
}

// A chain in which each step needs the result of the one before. If any step has no answer, the
// spot yields nothing; callers skip it and do not treat it as an error.
std::optional<DrillService::GradedDecision> DrillService::gradedDecision(const ParsedHand& hand,
                                                                         const LeakEvidenceSpot& spot,
                                                                         const std::string& leakId,
                                                                         const std::optional<LeakSpec>& spec) const {
    std::optional<LeakDecisionSpot> decision = LeakDecisionSpotResolver::resolve(hand, spot);
    if (!decision) return std::nullopt;
    std::optional<StrategySpot> strategySpot = c_.strategySpotBuilder->buildSpot(leakId, hand, *decision);
    if (!strategySpot) return std::nullopt;
    // The engine gets a null pointer when the catalogue has no spec for the leak, so a missing
    // spec does not end the chain here.
    std::optional<StrategyPolicyResult> answer =
        c_.strategyPolicyEngine->recommend(leakId, *strategySpot, spec ? &*spec : nullptr);
    if (!answer) return std::nullopt;

    std::optional<DrillActionOptions::QuestionAnswers> answers =
        DrillActionOptions::questionAnswers(hand, *decision, *answer);
    if (!answers) return std::nullopt;
    // The moves come last because questionAnswers() still reads the decision and the policy
    // answer.
    return GradedDecision{std::move(*decision), std::move(*strategySpot), std::move(*answer), std::move(*answers)};
}

// Returns nothing when the spot cannot be graded. Otherwise it moves parts out of the graded
// decision step by step, so the order of the assignments matters: a part has to be read for the
// last time before it is moved.
std::optional<DrillScenario> DrillService::makeScenario(const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                                        const std::string& leakId,
                                                        const std::optional<LeakSpec>& spec) const {
    std::optional<GradedDecision> graded = gradedDecision(hand, spot, leakId, spec);
    if (!graded) return std::nullopt;
    const StrategyPolicyResult& answer = graded->answer;

    DrillScenario scenario;
    // A fresh id is drawn on every call, so the same spot gets a different scenario id each time.
    // Recognising a repeated decision therefore goes through drillSpotKey(), not through this id.
    scenario.id = Uuid::random();
    scenario.leakId = leakId;
    scenario.handId = hand.id;
    scenario.decisionPointIndex = graded->decision.decisionPointIndex;
    scenario.heroAction = graded->answers.heroAction;
    // The hint reads the correct actions, so it has to be made before they are moved into the
    // scenario. The answer mode below then reads them from the scenario.
    scenario.hint =
        DrillHintResolver::hint(spec ? spec->drill : std::nullopt, graded->decision, graded->answers.correct);
    scenario.correctActions = std::move(graded->answers.correct);
    scenario.availableActions = std::move(graded->answers.available);
    scenario.street = spot.street;
    scenario.boardCards = spot.boardCards;
    scenario.villainActionSummary = graded->decision.pressureSummary();
    // A hand at a row's edge is answered with both plays: neither is "the" recommended one.
    scenario.answerMode = answer.recommendedAction && scenario.correctActions.size() == 1
                              ? DrillAnswerMode::recommendedResponse
                              : DrillAnswerMode::acceptableResponses;
    // The explanation and the summary both read the strategy spot and must stay ahead of its move.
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

// The callback holds this service's address, so it must not be kept longer than the service lives.
DrillableSpotCounter::Grade DrillService::grade() const {
    return [this](const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string& leakId,
                  const std::optional<LeakSpec>& spec) { return showsTheLeak(hand, spot, leakId, spec); };
}

// Refused leaks are answered at once; the others are gathered and counted in a single call. A leak
// whose count comes back empty has no entry in the map, so callers must be ready for a missing
// key. If a leak id occurs twice, the entry written last stays, and counted entries are written
// after refusals.
std::map<std::string, DrillAvailability> DrillService::availabilities(const std::vector<Leak>& leaks, bool practice) {
    std::map<std::string, DrillAvailability> answers;
    std::vector<DrillableSpotCounter::CountedLeak> counting;
    for (const Leak& leak : leaks) {
        std::optional<LeakSpec> spec = c_.leakCatalog.spec(leak.leakId);
        // The refusal check reads the spec before the else branch moves it into the list. The list
        // also keeps a pointer to the leak, which holds because the caller's vector outlives this
        // call.
        if (const std::optional<DrillCase> refusal = drillRefusal(spec, leak, practice))
            answers.insert_or_assign(leak.leakId, unavailableDrill(*refusal));
        else
            counting.push_back({&leak, std::move(spec)});
    }
    if (counting.empty()) return answers;
    const std::vector<std::optional<int>> counts = counter_.countsOfEach(counting, grade());
    // Counts are matched to leaks by position, so the two lists must keep the same order and
    // length.
    for (size_t index = 0; index < counting.size(); ++index)
        if (counts[index])
            answers.insert_or_assign(counting[index].leak->leakId,
                                     drillAvailabilityOfCount(*counts[index], drillAvailabilityLimit));
    return answers;
}

// Only the catalogue's spec decides which leaks are judged here. Leaks that are not drillable are
// left out before the counter runs, and drillRefusal() is not consulted.
std::map<std::string, std::optional<LeakEvidenceSpot>> DrillService::exampleSpots(const std::vector<Leak>& leaks) {
    std::vector<DrillableSpotCounter::CountedLeak> judged;
    for (const Leak& leak : leaks)
        if (std::optional<LeakSpec> spec = c_.leakCatalog.spec(leak.leakId); isDrillable(spec))
            judged.push_back({&leak, std::move(spec)});
    return counter_.newestDrillableOfEach(judged, grade());
}

// A refusal answers without counting any spots. Otherwise the list passed to the counter holds
// just this leak, and front() is its count.
DrillAvailability DrillService::availability(const Leak& leak, int limit, bool allowsAwaitingRetest) const {
    std::optional<LeakSpec> spec = c_.leakCatalog.spec(leak.leakId);
    if (const std::optional<DrillCase> refusal = drillRefusal(spec, leak, allowsAwaitingRetest))
        return unavailableDrill(*refusal);
    return drillAvailabilityOfCount(counter_.counts({{&leak, std::move(spec)}}, grade()).front(), limit);
}

DrillAvailability DrillService::availability(const Leak& leak) {
    return availability(leak, drillAvailabilityLimit, false);
}

DrillAvailability DrillService::practiceAvailability(const Leak& leak) {
    return availability(leak, drillAvailabilityLimit, true);
}

DrillAvailability DrillService::availabilityForLeakID(const std::string& leakId, const AnalysisScope& scope,
                                                      int limit) const {
    // The catalogue first: a review-only leak is answered without reading the stored one.
    if (!isDrillable(c_.leakCatalog.spec(leakId))) return unavailableDrill(DrillCase::analysisOnlyLeak);
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) return unavailableDrill(DrillCase::leakNotFound);
    return availability(*leak, limit, false);
}

// There is no catalogue check up front, so a leak that is not stored answers leakNotFound here
// even if it is not drillable, where the variant above would answer analysisOnlyLeak.
DrillAvailability DrillService::practiceAvailabilityForLeakID(const std::string& leakId, const AnalysisScope& scope,
                                                              int limit) const {
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) return unavailableDrill(DrillCase::leakNotFound);
    return availability(*leak, limit, true);
}

// Throws a DrillServiceError when the leak is not stored, is refused, has no evidence hands or
// leaves no scenario after selection. Nothing is saved here: the session is only returned.
DrillSession DrillService::generateDrillSession(const std::string& leakId, const AnalysisScope& scope, int limit,
                                                bool isPractice) const {
    // Zero and negative limits become 1, which also keeps the later conversion to an unsigned size
    // valid.
    limit = std::max(limit, 1);
    const std::optional<Leak> leak = c_.leakRepository->fetchLeak(leakId, scope);
    if (!leak) throw DrillServiceError(DrillCase::leakNotFound, leakId);
    const std::optional<LeakSpec> spec = c_.leakCatalog.spec(leak->leakId);
    if (const std::optional<DrillCase> refusal = drillRefusal(spec, *leak, isPractice, DrillRetestCheck::beforeEvidence))
        throw DrillServiceError(*refusal, leakId);
    const std::map<Uuid, ParsedHand> hands =
        c_.leakEvidenceService.evidenceHands(leak->evidenceSpots.storage(), analysisScope(*leak));
    if (hands.empty()) throw DrillServiceError(DrillCase::noEvidence, leakId);

    // A copy is shuffled, so the leak keeps its own order. Shuffling before duplicates are dropped
    // also means that chance decides which of several spots with the same key is kept.
    std::vector<LeakEvidenceSpot> spots = leak->evidenceSpots.storage();
    shuffleSpots(spots);

    std::vector<DrillCandidate> candidates;
    std::unordered_set<std::string> keys;
    for (const LeakEvidenceSpot& spot : spots) {
        const auto hand = hands.find(spot.handId);
        // A spot whose hand was not returned is passed over, so a partly readable leak can still
        // be drilled.
        if (hand == hands.end()) continue;
        std::optional<DrillScenario> scenario = makeScenario(hand->second, spot, leakId, spec);
        if (!scenario) continue;
        // The key is claimed only after a scenario was made, so a spot that cannot be graded does
        // not block a later one with the same key. Spots with the keys A, B, A give two
        // candidates.
        if (!keys.insert(drillSpotKey(*scenario)).second) continue;
        candidates.push_back({std::move(*scenario), SpotContextBuilder::build(hand->second, spot)});
    }

    std::vector<SpotContext> contexts;
    for (const DrillCandidate& candidate : candidates)
        if (candidate.spotContext) contexts.push_back(*candidate.spotContext);
    // Made from all the candidates, before practice may narrow them, so it describes the leak's
    // whole usable evidence.
    const std::optional<SpotContextSummary> spotSummary = SpotContextSummary::make(contexts);

    if (isPractice) candidates = preferUndrilledCandidates(std::move(candidates), leakId, scope, limit);
    const DrillSelectionContext selectionContext = makeSelectionContext(*leak, scope, spotSummary);
    std::vector<DrillCandidate> selected = DrillScenarioSelector{}.select(candidates, selectionContext, limit);
    // Covers both cases: no spot could be turned into a question, or the selector picked none.
    if (selected.empty()) throw DrillServiceError(DrillCase::noScenariosGenerated, leakId);

    DrillSession session;
    session.id = Uuid::random();
    session.pokerIdentityID = leak->pokerIdentityID;
    session.heroUsername = leak->heroUsername;
    session.gameFormat = scope.gameFormat;
    session.leakId = leakId;
    session.startedAt = c_.now();
    session.scenarios.reserve(selected.size());
    // The scenarios are moved out, so the selected candidates must not be read after this loop.
    for (DrillCandidate& candidate : selected) session.scenarios.push_back(std::move(candidate.scenario));
    return session;
}

// All or nothing: the undrilled candidates are returned alone only if they can fill the limit,
// otherwise the whole list comes back unchanged. With a limit of 10 and 14 candidates, 3 drilled
// before leave 11 and only those return; 6 drilled before leave 8, so all 14 do.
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
    // Copied rather than moved, because the full list may still be the one returned.
    for (const DrillCandidate& candidate : candidates)
        if (!drilled.contains(drillSpotKey(candidate.scenario))) fresh.push_back(candidate);
    if (fresh.size() < static_cast<size_t>(limit)) return candidates;
    return fresh;
}

// The plan is made from the same focus context that goes into the selection, so both rest on one
// reading of the active leaks. Exceptions are not caught here, so a failed read ends session
// generation.
DrillSelectionContext DrillService::makeSelectionContext(const Leak& leak, const AnalysisScope& scope,
                                                         const std::optional<SpotContextSummary>& spotSummary) const {
    const std::vector<Leak> activeLeaks = c_.leakRepository->fetchActiveLeaks(scope);
    const PlayerFocusPlanContext context = c_.focusPlanContextBuilder.build(activeLeaks, scope);
    const PlayerFocusPlan plan = c_.focusPlanService.makePlan(context);

    return DrillSelectionContext::make(leak.leakId, plan, context, c_.leakCatalog.profileLink(leak.leakId), spotSummary);
}

DrillResult DrillService::evaluateAnswer(const DrillScenario& scenario, ActionType action) const {
    return evaluateDrillAnswer(scenario, action);
}

void DrillService::updateLeakForCompletedDrill(Leak& leak, double accuracy, int64_t retestTarget, Date now) {
    // The first drill, or a leak without a stored accuracy, starts the average. After that it is a
    // running mean weighted by completed drills: 3 drills at 0.60 and a new one at 0.80 give (3 ×
    // 0.60 + 0.80) / 4 = 0.65.
    if (leak.drillsCompleted < 1 || !leak.trainingAccuracy)
        leak.trainingAccuracy = accuracy;
    else
        leak.trainingAccuracy = (static_cast<double>(leak.drillsCompleted) * *leak.trainingAccuracy + accuracy) /
                                static_cast<double>(leak.drillsCompleted + 1);
    // Must come after the mean, which needs the count without this drill.
    leak.drillsCompleted += 1;
    leak.lastTrainedDate = now;
    leak.fixState = LeakFixState::awaitingRetest;
    // Keeps the leak's figures as they stand now, giving the retest a starting point to measure
    // additional hands and events against.
    leak.retestStartFrequency = leak.frequency;
    leak.retestStartSampleSize = leak.sampleSize;
    leak.retestStartEventCount = leak.eventCount;
    leak.retestTargetAdditionalSample = retestTarget;
}

// Returns false only when the repository reports that the completion was not applied. Practice
// drills are saved and leave at once: no leak update, no lock, no observations and no profile
// feedback.
bool DrillService::completeDrill(const DrillSession& session, bool isPractice) const {
    const Date now = c_.now();
    DrillSession completed = session;
    completed.completedAt = now;
    if (isPractice) {
        c_.drillRepository->saveDrillSession(completed);
        return true;
    }

    const std::optional<LeakSpec> spec = c_.leakCatalog.spec(completed.leakId);
    // A missing spec or a negative value both give a target of 0.
    const int64_t retestTarget = spec ? std::max<int64_t>(spec->retestMinAdditionalSample, 0) : 0;
    const double accuracy = completed.accuracy();
    // Held in an optional so it can be released before the function ends. It stays empty when no
    // lock function is set or the session's scope cannot be resolved, and the completion then goes
    // ahead without it.
    std::optional<AnalysisScopeLocks::Lock> scopeLock;
    if (c_.lockScope) {
        if (const auto scope = AnalysisScope::resolve(completed.pokerIdentityID, completed.heroUsername, completed.gameFormat))
            scopeLock.emplace(c_.lockScope(*scope));
    }
    // The leak change is passed as a callback and applied to the leak the repository supplies, so
    // this function never works on a leak it read earlier.
    const DrillCompletionPersistenceResult stored =
        c_.drillRepository->completeDrillSession(completed, [accuracy, retestTarget, now](Leak& leak) {
            updateLeakForCompletedDrill(leak, accuracy, retestTarget, now);
        });
    // Ends the lock here so that it covers only the stored completion; otherwise it would be held
    // through the observations and the profile feedback as well.
    scopeLock.reset();
    if (!stored.didApply) return false;

    // The drill is already stored, so an exception from here on is reported if a reporter is set,
    // and the answer stays true. Failed observations also end the function before the profile
    // feedback.
    try {
        c_.postDrillObservationSource->makeObservations(
            {stored.completedSession, stored.updatedLeak, spec ? spec->displayName : completed.leakId, retestTarget,
             c_.now()});
    } catch (...) {
        if (c_.reportDerivedContextFailure) c_.reportDerivedContextFailure(std::current_exception());
        return true;
    }
    // Resolved from the session the repository returned, not from the one passed in. Without a
    // scope or a recorder the profile step is skipped.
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
