/*
 * Turns session summaries, leak events and leak states into expiring observations for the coach.
 * Each writer builds its observation and hands it to saveObservationUnlessDismissed. Leak
 * observations take their id from a key of kind, owner, format and leak, so a later run addresses
 * the same record. The follow-through and priority writers rely on this to delete the observations
 * of leaks that no longer qualify, after the loop has saved the others. The current time is passed
 * in, so one write call stamps everything with the same date.
 */
#include "application/memory/PostImportObservationWriters.h"

#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/text/IntegerFormatter.h"
#include "support/NumberText.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

namespace {

constexpr double sessionSummaryLifetime = 2'592'000; // 30 days
constexpr double leakEventLifetime = 1'814'400;      // 21 days
constexpr double followthroughLifetime = 1'209'600;  // 14 days
constexpr double priorityFollowUpLifetime = 604'800; // 7 days
constexpr size_t leakEvidenceCount = 3;
constexpr size_t priorityCandidateCount = 3;

// "<kind>|<identity uuid, else hero name>|<format>|<leakId>"
std::string observationLeakKey(std::string_view prefix, const Leak& leak) {
    // With an identity the hero name plays no part in the key, so the id stays the same when only
    // the name differs.
    const std::string identity = leak.pokerIdentityID ? leak.pokerIdentityID->rawValue.string() : leak.heroUsername;
    // The prefix brings its own trailing bar, hence no separator after the first placeholder.
    // Changing any part of this text changes the ids, and observations saved under the old ones
    // would no longer be found by them.
    return fmt::format("{}{}|{}|{}", prefix, identity, rawValue(leak.gameFormat), leak.leakId);
}

std::vector<std::string> observationLeakEvidence(const Leak& leak) {
    std::vector<std::string> ids;
    for (const Uuid& id : leak.evidenceHandIds()) {
        // Keeps the leading hands in the leak's own order: of five ids the first three stay, and a
        // leak without hands gives an empty list.
        if (ids.size() == leakEvidenceCount) break;
        ids.push_back(id.string());
    }
    return ids;
}

// An observation about a leak, owned by the leak's scope, written by the analysis refresh.
OxaObservation leakObservation(const Leak& leak, const Uuid& id, OxaObservation::Kind kind, std::string title,
                         std::string body, double confidence, Date now, double lifetime) {
    OxaObservation observation;
    observation.id = id;
    observation.pokerIdentityID = leak.pokerIdentityID;
    observation.heroUsername = leak.heroUsername;
    observation.gameFormat = leak.gameFormat;
    observation.kind = kind;
    observation.subjectType = OxaObservation::SubjectType::leak;
    observation.subjectID = leak.leakId;
    observation.title = std::move(title);
    observation.body = std::move(body);
    observation.evidenceIDs = observationLeakEvidence(leak);
    observation.confidence = confidence;
    observation.source = OxaObservation::Source::analysisRefresh;
    observation.createdAt = now;
    observation.expiresAt = now.addingSeconds(lifetime);
    return observation;
}

// The observation with the evidence hands of the whole leak, for a leak read without its evidence.
OxaObservation withEvidenceHands(OxaObservation observation, const Leak& leak, const LeakWithEvidence& withEvidence) {
    // Without a loader the evidence taken from the given leak stays. The loader runs only for an
    // observation that is about to be saved, so leaks that do not qualify cost no evidence read.
    if (withEvidence) observation.evidenceIDs = observationLeakEvidence(withEvidence(leak));
    return observation;
}

// The session's net result as stored and sent to the coach: fixed separators, never the
// machine's locale.
std::string sessionNetText(const SessionSummaryRow& row) {
    // Tournament results are chips without decimals. Other formats show two decimals, followed by
    // the currency code if the session has one: 12.5 with code USD reads "12.50 USD".
    if (row.session.gameFormat == GameFormat::tournament) return number::grouped(row.netResult, 0, 0) + " chips";
    std::string text = number::grouped(row.netResult, 2, 2);
    if (row.session.currencyCode) text += " " + *row.session.currencyCode;
    return text;
}

} // namespace

OxaObservation OxaSessionSummaryObservationWriter::makeObservation(const SessionSummaryRow& row,
                                                                  const AnalysisScope& scope, Date now) {
    // The tail also closes the sentence, so the body ends in a full stop with or without the rate,
    // as in " (5.2 bb/100)." or ".".
    const std::string tail =
        row.netBBPer100 ? " (" + number::grouped(*row.netBBPer100, 1, 1) + " bb/100)." : std::string(".");
    OxaObservation observation;
    // The session's own id serves as the observation id, so a renewed summary of the same session
    // addresses the same record.
    observation.id = row.session.id;
    observation.pokerIdentityID = scope.pokerIdentityID;
    observation.heroUsername = scope.heroUsername;
    observation.gameFormat = scope.gameFormat;
    observation.kind = OxaObservation::Kind::sessionSummary;
    observation.subjectType = OxaObservation::SubjectType::session;
    observation.subjectID = row.session.id.string();
    observation.title = row.session.site + " " + row.session.stakes + " session summary";
    observation.body = fmt::format("Played {}. Net result {}{}", IntegerFormatter::handCount(row.handsPlayed),
                                   sessionNetText(row), tail);
    observation.evidenceIDs = {row.session.id.string()};
    // Confidence grows with the hands played: 100 hands give 0.5, 20 hands give 0.1 and are lifted
    // to 0.2, 300 hands give 1.5 and are capped at 1.
    observation.confidence = std::min(std::max(row.handsPlayed / 200.0, 0.2), 1.0);
    observation.source = OxaObservation::Source::analysisRefresh;
    observation.createdAt = now;
    observation.expiresAt = now.addingSeconds(sessionSummaryLifetime);
    return observation;
}

void OxaSessionSummaryObservationWriter::write(const AnalysisScope& scope, Date now) const {
    // One row is requested and only the first is used; a scope without sessions writes nothing.
    const auto rows = handRepository->fetchSessionSummaries(1, HandAnalysisQuery{scope});
    if (rows.empty()) return;
    observationRepository->saveObservationUnlessDismissed(makeObservation(rows.front(), scope, now));
}

void OxaLeakEventObservationWriter::write(const std::vector<LeakEvent>& events, Date now) const {
    using Kind = OxaObservation::Kind;
    // Events other than transitions and retests pass without an observation.
    for (const LeakEvent& event : events) {
        if (const auto* transitioned = std::get_if<LeakEventTransitioned>(&event)) {
            const bool fromResolved = transitioned->from == LeakLifecycle::resolved;
            // Only a fall back to recurring from resolved or improving is a regression; a leak
            // that becomes recurring from another state is skipped.
            if (transitioned->to != LeakLifecycle::recurring ||
                !(fromResolved || transitioned->from == LeakLifecycle::improving))
                continue;
            const Leak& leak = transitioned->leak;
            observationRepository->saveObservationUnlessDismissed(leakObservation(
                leak, makeObservationID(observationLeakKey("leak_regression|", leak)), Kind::leakRegression,
                "Regression on " + leakCatalog->displayName(leak.leakId),
                fromResolved
                    ? "This leak returned after previously resolving. New hands are flagging the pattern again."
                    : "This leak slipped back after improving.",
                leak.confidence, now, leakEventLifetime));
        } else if (const auto* retested = std::get_if<LeakEventRetested>(&event)) {
            const Leak& leak = retested->leak;
            const std::string name = leakCatalog->displayName(leak.leakId);
            // These values stand for an outcome that is neither improved nor resolved. The null
            // improvement then suppresses the second observation below.
            const char* result = "New hands did not move this leak after training.";
            const char* improvement = nullptr;
            if (retested->outcome == LeakRetestOutcome::improved) {
                result = "New hands improved after training, but the leak is not yet inside target.";
                improvement = "New hands show the leak moving closer to target after training.";
            } else if (retested->outcome == LeakRetestOutcome::resolved) {
                result = "New hands put this leak back inside target.";
                improvement = "New hands moved this leak back inside target after training.";
            }
            observationRepository->saveObservationUnlessDismissed(
                leakObservation(leak, makeObservationID(observationLeakKey("retest_result|", leak)), Kind::retestResult,
                          "Retest result on " + name, result, leak.confidence, now, leakEventLifetime));
            // The improvement has its own key prefix and so its own id beside the retest result: a
            // resolved retest writes two observations, an unmoved one writes one.
            if (improvement)
                observationRepository->saveObservationUnlessDismissed(
                    leakObservation(leak, makeObservationID(observationLeakKey("leak_improvement|", leak)), Kind::leakImprovement,
                              "Improvement on " + name, improvement, leak.confidence, now, leakEventLifetime));
        }
    }
}

std::optional<OxaObservation> OxaTrainingFollowthroughObservationWriter::makeObservation(const Leak& leak,
                                                                                         const Uuid& id,
                                                                                         Date now) const {
    // An empty result tells write to delete an earlier observation of this leak, so each early
    // return here also withdraws what was said before.
    if (leak.fixState != LeakFixState::awaitingRetest) return std::nullopt;
    // Without a starting size the current size stands in for it, which makes the gain 0 and ends
    // below. With a sample of 140, a start of 100 and a target of 60, the gain is 40 and 20 spots
    // remain.
    const int64_t gained = leak.sampleSize - leak.retestStartSampleSize.value_or(leak.sampleSize);
    // A sample that shrank below its start gives a negative gain and is left out too.
    if (gained < 1) return std::nullopt;
    // A missing target counts as 0, so nothing remains and the body says the check is ready.
    const int64_t target = leak.retestTargetAdditionalSample.value_or(0);
    const int64_t remaining = std::max<int64_t>(target - gained, 0);
    std::string body = fmt::format("Seen {} new matching spots since training. ", gained);
    body += remaining == 0 ? "Ready to check on the next scan." : fmt::format("Next check after {} more.", remaining);
    // Confidence is the share of the target reached, held between 0.3 and 1: 40 of 60 gives 0.67,
    // 6 of 60 is lifted to 0.3. Raising the divisor to at least 1 avoids a division by zero when
    // there is no target.
    const double confidence =
        std::min(std::max(static_cast<double>(gained) / static_cast<double>(std::max<int64_t>(target, 1)), 0.3), 1.0);
    return leakObservation(leak, id, OxaObservation::Kind::trainingFollowthrough,
                     "New hands after training on " + leakCatalog->displayName(leak.leakId), std::move(body),
                     confidence, now, followthroughLifetime);
}

void OxaTrainingFollowthroughObservationWriter::write(const AnalysisScope& scope, Date now) const {
    write(leakRepository->fetchLeaks(scope), now);
}

void OxaTrainingFollowthroughObservationWriter::write(const std::vector<Leak>& currentLeaks, Date now,
                                                      const LeakWithEvidence& withEvidence) const {
    std::vector<Uuid> stale;
    for (const Leak& leak : currentLeaks) {
        // The id is needed even if no observation results, because it then names the one to
        // delete.
        const Uuid id = makeObservationID(observationLeakKey("training_followthrough|", leak));
        if (auto observation = makeObservation(leak, id, now))
            observationRepository->saveObservationUnlessDismissed(withEvidenceHands(*observation, leak, withEvidence));
        else
            stale.push_back(id);
    }
    // Only leaks in the given list are cleaned up; an observation of a leak missing from it is not
    // touched here.
    if (!stale.empty()) observationRepository->deleteObservationsByIDs(stale);
}

std::optional<OxaObservation> OxaPriorityLeakFollowUpObservationWriter::makeObservation(const Leak& leak,
                                                                                        const Uuid& id,
                                                                                        Date now) const {
    // Leaks awaiting a retest are the follow-through writer's subject, so the two writers never
    // both build an observation for the same leak state.
    if (leak.fixState == LeakFixState::awaitingRetest) return std::nullopt;
    const std::string name = leakCatalog->displayName(leak.leakId);
    std::string title;
    std::string body;
    // Exactly the period qualifies.
    if (!leak.lastTrainedDate) {
        // For a leak never trained the wait is counted from its detection.
        if (now.secondsSinceReferenceDate - leak.detectedDate.secondsSinceReferenceDate < neverTrainedGracePeriod)
            return std::nullopt;
        title = "Priority leak still waiting on training: " + name;
        body = "Has stayed active without a training cycle.";
    } else {
        // Once trained, the wait counts from the last training, and the detection date no longer
        // matters.
        if (now.secondsSinceReferenceDate - leak.lastTrainedDate->secondsSinceReferenceDate < trainedStallThreshold)
            return std::nullopt;
        title = "Stalled follow-through on " + name;
        body = "Still a priority leak, but hasn't been trained recently.";
    }
    return leakObservation(leak, id, OxaObservation::Kind::priorityLeakFollowUp, std::move(title), std::move(body),
                     leak.confidence, now, priorityFollowUpLifetime);
}

void OxaPriorityLeakFollowUpObservationWriter::write(const AnalysisScope& scope, Date now) const {
    write(scope, leakRepository->fetchActiveLeaks(scope), now);
}

void OxaPriorityLeakFollowUpObservationWriter::write(const AnalysisScope& scope, const std::vector<Leak>& activeLeaks,
                                                     Date now, const LeakWithEvidence& withEvidence) const {
    // The order of the candidates decides who gets a follow-up, so the ranking has to happen
    // before the cut to the leading ones.
    const auto candidates = LeakFocusRanking::focusCandidates(
        prioritized(scope, activeLeaks), [this](const std::string& leakId) { return leakCatalog->spec(leakId); });
    std::vector<Uuid> stale;
    // Lower ranks are neither saved nor deleted in this run. With fewer than three candidates the
    // first condition ends the loop.
    for (size_t i = 0; i < candidates.size() && i < priorityCandidateCount; ++i) {
        const Leak& leak = candidates[i].leak;
        const Uuid id = makeObservationID(observationLeakKey("inactivity_or_stall|", leak));
        if (auto observation = makeObservation(leak, id, now))
            observationRepository->saveObservationUnlessDismissed(withEvidenceHands(*observation, leak, withEvidence));
        else
            stale.push_back(id);
    }
    // Holds only leaks among the leading candidates that do not qualify, such as one trained
    // recently.
    if (!stale.empty()) observationRepository->deleteObservationsByIDs(stale);
}

// As the focus plan ranks the leaks (its context as PlayerFocusPlanContextBuilder::build gathers
// it), without the spot contexts of its focus items: those read every leak's evidence, and
// the ranking reads none of it.
std::vector<PrioritizedLeak> OxaPriorityLeakFollowUpObservationWriter::prioritized(
    const AnalysisScope& scope, const std::vector<Leak>& activeLeaks) const {
    // The given leaks may reach beyond the scope. The filtered list feeds both the prioritizer and
    // the training state, so the two describe the same leaks.
    std::vector<Leak> leaks;
    for (const Leak& leak : activeLeaks)
        if (PlayerFocusPlanContextBuilder::leakMatchesScope(leak, scope)) leaks.push_back(leak);
    std::optional<PlayerProfileContext> profileContext;
    // The provider is optional; without one the ranking runs with an empty profile context, just
    // as after a failed read.
    if (focusPlanContextBuilder->playerProfileContextProvider) {
        // A ranking without profile adjustment beats none, as for the plan.
        try {
            profileContext = focusPlanContextBuilder->playerProfileContextProvider->profileContext(scope);
        } catch (const std::exception&) {
            profileContext = std::nullopt;
        }
    }
    return focusPlanService->leakPrioritizer.prioritize(leaks, profileContext,
                                                        focusPlanContextBuilder->trainingState(leaks, scope));
}

} // namespace oxa
