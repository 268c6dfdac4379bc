/*
 * Translates the state of a drill attempt into messages for the coach. narrate first settles which
 * spot is on screen, ending the step of one that has gone, then sends a question, a verdict or a
 * recap according to the attempt's phase. Facts are built afresh from the attempt for every
 * message, and the activity id ties the messages of one drill together. The coach is held weakly
 * and locked for the length of a call; the remembered spot is the state that carries over between
 * calls.
 */
#include "application/drill/DrillNarration.h"

#include "domain/hand/PokerChoiceID.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

// A payload that cannot be encoded is left out; the turn is still sent.
template <class Facts>
std::optional<OxaJSONValue> narrationPayload(const Facts& facts) {
    return OxaActivityPayload::make(facts);
}

std::vector<std::string> narrationChoiceIDs(const std::vector<ActionType>& actions) {
    std::vector<std::string> ids;
    for (ActionType action : actions)
        if (const auto choice = pokerChoiceIDFromActionType(action)) ids.emplace_back(rawValue(*choice));
    return ids;
}

int64_t narrationCorrectCount(const DrillSession& session) {
    return std::count_if(session.results.begin(), session.results.end(),
                         [](const DrillResult& result) { return result.isCorrect; });
}

} // namespace

// Starting with the spot already on screen means the first narrate does not end a step unless the
// attempt has moved on since.
DrillNarration::DrillNarration(const DrillAttempt& attempt, std::string leakDisplayName)
    : activityID_(attempt.progress().session().id.string()), leakDisplayName_(std::move(leakDisplayName)),
      spotOnScreen_(spotID(attempt)) {}

std::optional<std::string> DrillNarration::spotID(const DrillAttempt& attempt) {
    const DrillScenario* scenario = attempt.progress().scenarioAtIndex();
    if (!scenario) return std::nullopt;
    return scenario->id.string();
}

void DrillNarration::updateSpotOnScreen(const DrillAttempt& attempt) {
    std::optional<std::string> next = spotID(attempt);
    // Moving to the summary also counts as leaving, as next is then empty. The old id must be sent
    // before it is overwritten below.
    if (spotOnScreen_ && next != spotOnScreen_)
        if (const auto coach = conversation_.lock()) coach->endActivity(activityID_, spotOnScreen_);
    spotOnScreen_ = std::move(next);
}

void DrillNarration::narrate(const DrillAttempt& attempt) {
    // Runs before the coach is looked up, so the remembered spot stays current with no coach
    // attached, and a coach attached later is not told to end a spot that left earlier. It also
    // puts the end of the old step ahead of the new question. Nothing here filters repeats: a
    // second call in the same phase sends the same message again under the same ids.
    updateSpotOnScreen(attempt);
    const auto coach = conversation_.lock();
    if (!coach) return;
    const DrillScreenPhase phase = attempt.screenPhase();
    if (const auto* question = phase.question())
        narrateQuestion(*coach, attempt, question->scenario);
    else if (const auto* feedback = phase.feedback())
        narrateVerdict(*coach, attempt, feedback->scenario, feedback->result);
    else
        narrateRecap(*coach, attempt);
}

DrillSpotFacts DrillNarration::spotFacts(const DrillAttempt& attempt, const DrillScenario& scenario) const {
    const DrillSession& session = attempt.progress().session();
    DrillSpotFacts facts;
    facts.leakID = session.leakId;
    facts.leakName = leakDisplayName_;
    // Assumes this spot's answer is not yet among the results: with three results recorded, the
    // spot is number 4.
    facts.spotNumber = static_cast<int64_t>(session.results.size()) + 1;
    facts.spotCount = static_cast<int64_t>(session.scenarios.size());
    facts.fallbackText = DrillScreenCopy::questionNarration(scenario, leakDisplayName_);
    facts.street = std::string(rawValue(scenario.street));
    for (const Card& card : scenario.boardCards) facts.board.push_back(card.displayText());
    facts.villainAction = scenario.villainActionSummary;
    facts.context = scenario.contextDescription;
    facts.availableActions = narrationChoiceIDs(scenario.availableActions);
    // The hint flag and the time limit come from the attempt, not from the scenario passed in, so
    // that scenario should be the attempt's current one.
    facts.hintAvailable = attempt.progress().currentHasHint();
    facts.timeLimitSeconds = attempt.decisionTimer().limitSeconds;
    return facts;
}

DrillVerdictFacts DrillNarration::verdictFacts(const DrillSession& session, const DrillScenario& scenario,
                                               const DrillResult& result) {
    DrillVerdictFacts facts;
    const auto chosen = pokerChoiceIDFromActionType(result.userAnswer);
    // An answer without a choice id is reported by the action's own raw value, so the field is
    // still filled; in targets such an action is dropped.
    facts.chosen = std::string(chosen ? rawValue(*chosen) : rawValue(result.userAnswer));
    facts.correct = result.isCorrect;
    facts.targets = narrationChoiceIDs(scenario.correctActions);
    facts.explanation = result.explanation;
    facts.answered = static_cast<int64_t>(session.results.size());
    facts.total = static_cast<int64_t>(session.scenarios.size());
    facts.correctCount = narrationCorrectCount(session);
    return facts;
}

DrillCompletionFacts DrillNarration::completionFacts(const DrillSession& session) const {
    DrillCompletionFacts facts;
    facts.leakID = session.leakId;
    facts.leakName = leakDisplayName_;
    facts.answered = static_cast<int64_t>(session.results.size());
    facts.total = static_cast<int64_t>(session.scenarios.size());
    facts.correct = narrationCorrectCount(session);
    // Rounds to a whole percent with halves going up: an accuracy of 0.625 gives 62.5 and is sent
    // as 63.
    facts.accuracyPercent = static_cast<int64_t>(std::round(session.accuracy() * 100.0));
    return facts;
}

void DrillNarration::narrateQuestion(OxaActivityNarrating& coach, const DrillAttempt& attempt,
                                     const DrillScenario& scenario) {
    const std::string step = scenario.id.string();
    // The activity and step ids joined here are joined the same way in the verdict, so both
    // messages about a spot carry the same combined id.
    coach.introduceActivity(OxaActivityKind::drill, activityID_, step, activityID_ + ":" + step,
                            narrationPayload(spotFacts(attempt, scenario)));
}

void DrillNarration::narrateVerdict(OxaActivityNarrating& coach, const DrillAttempt& attempt,
                                    const DrillScenario& scenario, const DrillResult& result) {
    const DrillSession& session = attempt.progress().session();
    const std::string step = scenario.id.string();
    // Relies on the answer being recorded already: in a drill of ten spots, the tenth result makes
    // this the last.
    const bool isLast = session.results.size() >= session.scenarios.size();
    const DrillFeedbackModel feedback = DrillScreenPresenter::feedbackModel(scenario, result, isLast);
    // The spoken line has its own id with ":verdict:" in it, distinct from the combined id of the
    // step, and its tone follows whether the answer was correct.
    const OxaAuthoredLine line{feedback.narration(displayLabel(result.userAnswer)),
                               activityID_ + ":verdict:" + step,
                               result.isCorrect ? OxaTranscriptTone::positive : OxaTranscriptTone::negative, step};
    coach.giveCheckFeedback(OxaActivityKind::drill, activityID_, step, activityID_ + ":" + step,
                            narrationPayload(verdictFacts(session, scenario, result)), line);
}

void DrillNarration::narrateRecap(OxaActivityNarrating& coach, const DrillAttempt& attempt) {
    const DrillSession& session = attempt.progress().session();
    // The recap belongs to the whole drill, so neither the line nor the completion names a step
    // and the activity id stands alone.
    const OxaAuthoredLine line{DrillScreenCopy::summaryNarration(session), activityID_ + ":recap",
                               OxaTranscriptTone::neutral, std::nullopt};
    coach.completeActivity(OxaActivityKind::drill, activityID_, std::nullopt, activityID_,
                           narrationPayload(completionFacts(session)), line);
}

} // namespace oxa
