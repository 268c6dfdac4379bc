// The facts of the activity screens: the open drill, hand replay and Academy lesson.

#include "application/academy/AcademyLessonPersonalization.h"
#include "application/academy/AcademyLessonScreenPhase.h"
#include "application/academy/AcademyService.h"
#include "application/academy/LessonActivityStateBuilder.h"
#include "domain/hand/HoleCards.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "domain/academy/AcademyCheckAttempt.h"
#include "support/Text.h"

#include <algorithm>
#include <cmath>

namespace oxa::RouteFactsBuilder {

namespace {
// The two text limits count graphemes, so a cut does not split a character. The history limit
// keeps the newest entries, the step limit the first ones.
constexpr size_t factsDrillContextLimit = 300;
constexpr size_t factsDrillExplanationLimit = 400;
constexpr size_t factsReplayHistoryLimit = 24;
constexpr size_t factsLessonStepLimit = 4;

std::vector<std::string> activityCardTexts(const std::vector<Card>& cards) {
    std::vector<std::string> texts;
    texts.reserve(cards.size());
    for (const Card& card : cards) texts.push_back(card.displayText());
    return texts;
}

// The choice ids of the actions, in order; forced bets and unknown actions are no choice.
std::vector<std::string> activityChoiceIDs(const std::vector<ActionType>& actions) {
    std::vector<std::string> ids;
    for (ActionType action : actions)
        if (const auto choice = pokerChoiceIDFromActionType(action)) ids.emplace_back(rawValue(*choice));
    return ids;
}
} // namespace

// The order of the tests decides. An index equal to the scenario count ends the drill even if
// feedback is still set: 5 of 5 is summary, and so is 0 of 0 in an empty session. Feedback comes
// before the test for a current scenario, so a shown answer stays in the feedback phase whether or
// not there is one.
DrillActivityState::Phase drillPhase(const DrillSessionProgress& progress) {
    using Phase = DrillActivityState::Phase;
    if (progress.index() == static_cast<int64_t>(progress.session().scenarios.size())) return Phase::summary;
    if (progress.feedback()) return Phase::feedback;
    if (!progress.currentScenario()) return Phase::summary;
    return Phase::question;
}

std::vector<CommandChoice> drillAnswerChoices(const DrillSessionProgress& progress) {
    std::vector<CommandChoice> choices;
    const DrillScenario* scenario = progress.currentScenario();
    // The question phase already implies a current scenario; the null test keeps the dereference
    // below valid if the phase rule changes.
    if (drillPhase(progress) != DrillActivityState::Phase::question || !scenario) return choices;
    // The id comes from the mapped choice but the label from the action itself. Actions that map
    // to no choice are left out.
    for (ActionType action : scenario->availableActions)
        if (const auto choice = pokerChoiceIDFromActionType(action))
            choices.push_back({std::string(rawValue(*choice)), std::string(displayLabel(action))});
    return choices;
}

DrillFacts drillFacts(const DrillAttempt& attempt, const std::string& leakDisplayName,
                      const std::optional<ReplayTableState>& decisionTable, Date now) {
    using Phase = DrillActivityState::Phase;
    const DrillSessionProgress& progress = attempt.progress();
    const DrillSession& session = progress.session();
    // Read by index, not through the currentScenario that drillPhase tests. The same pointer
    // supplies the board during feedback and the correct actions for the result, so both speak of
    // one question.
    const DrillScenario* scenario = progress.scenarioAtIndex();
    const Phase phase = drillPhase(progress);

    DrillFacts facts;
    facts.attemptID = session.id.string();
    facts.leakID = session.leakId;
    facts.leakName = leakDisplayName;
    facts.phase = std::string(rawValue(phase));
    // Counts stored results rather than using the position in the drill, so answered and correct
    // come from the same list.
    facts.answered = static_cast<int64_t>(session.results.size());
    facts.total = static_cast<int64_t>(session.scenarios.size());
    facts.correct = std::count_if(session.results.begin(), session.results.end(),
                                  [](const DrillResult& result) { return result.isCorrect; });
    facts.paused = attempt.isPaused();
    // The summary describes no single question, so street, board and context stay empty there.
    if (phase != Phase::summary && scenario) {
        facts.street = std::string(rawValue(scenario->street));
        facts.board = activityCardTexts(scenario->boardCards);
        facts.villainAction = scenario->villainActionSummary;
        facts.context = text::graphemePrefix(scenario->contextDescription, factsDrillContextLimit);
    }
    // Choices, hint and timer exist only while an answer is open. hintAvailable says that a hint
    // exists, but its text is added only once the hint has been revealed, so the coach does not
    // get ahead of the player.
    if (phase == Phase::question) {
        for (const CommandChoice& choice : drillAnswerChoices(progress)) facts.availableActions.push_back(choice.id);
        facts.hintAvailable = progress.currentHasHint();
        if (attempt.isHintRevealed() && scenario) facts.hint = scenario->hint;
        // The time is passed in rather than read from a clock, so the same attempt and the same
        // moment give the same facts.
        facts.remainingSeconds = attempt.decisionTimer().remainingSeconds(now);
        facts.timeLimitSeconds = attempt.decisionTimer().limitSeconds;
    }
    if (phase != Phase::summary && decisionTable)
        facts.table = visibleTableFacts(*decisionTable, TablePotDisplay::asReported);
    facts.result = drillResultFacts(phase, scenario, progress);
    // Accuracy is a fraction, and it is rounded before the cast because the cast alone would cut
    // off: 2 of 3 gives 66.67, reported as 67 rather than 66.
    if (phase == Phase::summary) facts.summaryAccuracyPercent = static_cast<int64_t>(rounded(session.accuracy() * 100, 0));
    return facts;
}

std::optional<DrillFacts::Result> drillResultFacts(DrillActivityState::Phase phase, const DrillScenario* scenario,
                                                   const DrillSessionProgress& progress) {
    const std::optional<DrillResult>& feedback = progress.feedback();
    // The phase is a parameter, so it is checked together with the two values used below;
    // drillFacts can then call this in every phase.
    if (phase != DrillActivityState::Phase::feedback || !scenario || !feedback) return std::nullopt;
    const auto chosen = pokerChoiceIDFromActionType(feedback->userAnswer);
    // The verdict is the one stored with the feedback, not worked out by comparing ids. An answer
    // without a choice id falls back to its raw value, while correct actions without one are
    // dropped from the targets.
    return DrillFacts::Result{chosen ? std::string(rawValue(*chosen)) : std::string(rawValue(feedback->userAnswer)),
                              feedback->isCorrect, activityChoiceIDs(scenario->correctActions),
                              text::graphemePrefix(feedback->explanation, factsDrillExplanationLimit)};
}

ReplayFacts replayFacts(const ReplayTimeline& timeline, const ReplayPlaybackState& playback,
                        std::optional<int64_t> decisionPointIndex, const std::optional<std::string>& sourceLeakID,
                        const std::optional<std::string>& sourceLeakName,
                        const std::optional<GuidedReviewSession>& guidedReview) {
    const int64_t step = playback.currentIndex;
    const bool isWithin = step >= 0 && step < static_cast<int64_t>(timeline.snapshots.size());
    // A step outside the timeline shows the first snapshot, and an empty timeline none. With 10
    // snapshots, step 12 takes the table and label of the first, while facts.step still says 12.
    // The pointer refers into the timeline, which must outlive its use here.
    const ReplaySnapshot* current = isWithin                     ? &timeline.snapshots[static_cast<size_t>(step)]
                                    : timeline.snapshots.empty() ? nullptr
                                                                 : &timeline.snapshots.front();
    const ParsedHand& hand = timeline.hand;

    ReplayFacts facts;
    facts.handID = hand.id.string();
    facts.handNumber = hand.handNumber;
    facts.site = hand.site;
    facts.stakes = timeline.stakesLabel();
    facts.heroPosition = std::string(rawValue(hand.heroPosition));
    if (hand.heroHoleCards) facts.heroCards = activityCardTexts(highCardFirst(*hand.heroHoleCards));
    facts.heroResult = hand.heroResult;
    facts.step = step;
    facts.lastStep = playback.lastIndex;
    facts.playing = playback.isPlaying;
    facts.speed = std::string(rawValue(playback.speed));
    if (current) facts.actionLabel = current->actionLabel;
    // The table in the record is not optional, so an empty timeline is described by a default
    // table.
    const GameState state = gameState(current ? current->tableState : ReplayTableState{});
    facts.table = VisibleTableFacts(state, TablePotDisplay::asReported);
    // gameState has already picked the acting seat; this only finds the name of the player sitting
    // there.
    if (state.activePlayerSeat)
        for (const Player& player : state.players)
            if (player.seat == *state.activePlayerSeat) {
                facts.actingPlayer = player.username;
                break;
            }
    facts.decisionPointIndex = decisionPointIndex;
    // True only on the decision step itself, not one step later. It compares positions and does
    // not look at whether playback is running. Without a decision point the step is not looked up.
    facts.pausedBeforeDecision = decisionPointIndex && timeline.decisionStepIndex(decisionPointIndex) == step;
    facts.sourceLeakID = sourceLeakID;
    facts.sourceLeakName = sourceLeakName;
    for (const ReplaySnapshot& snapshot : timeline.snapshots) {
        // Actions beyond the current step are left out, so the history does not tell what the
        // replay has yet to show. The test uses the snapshot's own index, not its place in the
        // list; snapshots without an action add no entry.
        if (snapshot.index > step || !snapshot.action) continue;
        const HandAction& action = *snapshot.action;
        facts.history.push_back({std::string(rawValue(action.street)), action.playerName,
                                 std::string(rawValue(action.type)), action.amount});
    }
    // Drops the oldest entries: 30 actions lose the first 6. The size test comes first because
    // stepping 24 back from the end of a shorter list would leave the vector.
    if (facts.history.size() > factsReplayHistoryLimit)
        facts.history.erase(facts.history.begin(),
                            facts.history.end() - static_cast<std::ptrdiff_t>(factsReplayHistoryLimit));
    if (guidedReview) facts.guidedReview = guidedReviewFacts(*guidedReview);
    return facts;
}

std::optional<ReplayTableState> decisionTable(std::optional<int64_t> decisionPointIndex, const ReplayTimeline& timeline) {
    if (timeline.snapshots.empty()) return std::nullopt;
    const int64_t step = timeline.decisionStepIndex(decisionPointIndex);
    const bool isWithin = step >= 0 && step < static_cast<int64_t>(timeline.snapshots.size());
    // Works on a copy, so hiding cards and changing the active player leaves the timeline as it
    // was.
    ReplayTableState table = timeline.snapshots[isWithin ? static_cast<size_t>(step) : 0].tableState;
    for (ReplayPlayer& player : table.players) {
        // The flag is written for every player, not just the hero, because gameState takes the
        // first active player it meets; an old flag on a lower seat would otherwise win. Clearing
        // the other hole cards keeps the table from giving away what the hero could not see.
        player.isActive = player.seat == table.heroSeat;
        if (player.seat != table.heroSeat) player.holeCards.reset();
    }
    return table;
}

GameState gameState(const ReplayTableState& table) {
    GameState state;
    state.players.reserve(table.players.size());
    for (const ReplayPlayer& player : table.players) state.players.push_back(asPlayer(player));
    // Sorting must come before the search for the active player, since "first" then means lowest
    // seat: with seats 5 and 2 both active, seat 2 acts. The stable sort keeps players with equal
    // seat numbers in their stored order.
    std::stable_sort(state.players.begin(), state.players.end(),
                     [](const Player& a, const Player& b) { return a.seat < b.seat; });
    for (const Player& player : state.players)
        if (player.isActive) {
            state.activePlayerSeat = player.seat;
            break;
        }
    state.tableName = table.tableName;
    state.stakes = table.stakes;
    state.blinds = table.blinds;
    state.dealerPosition = table.dealerPosition;
    state.isTournament = table.isTournament;
    state.street = table.street;
    state.pot = table.pot;
    state.board = table.board;
    state.heroSeat = table.heroSeat;
    // The number of players listed in the table, not the number of seats it has.
    state.playerCount = static_cast<int64_t>(state.players.size());
    return state;
}

// Goes through gameState so these tables get the same seat order and acting player as the replay,
// which calls gameState itself because it also needs the acting player's name.
VisibleTableFacts visibleTableFacts(const ReplayTableState& table, TablePotDisplay potDisplay) {
    return VisibleTableFacts(gameState(table), potDisplay);
}

LessonFacts lessonFacts(const AcademySessionProgress& progress, const std::vector<std::string>& selectedResponseIDs,
                        const std::optional<std::string>& nextLessonID,
                        const std::optional<std::string>& entryRelatedLeakID, const AcademyService& service) {
    const AcademyLessonSession& session = progress.session();
    const AcademyLessonDefinition& definition = session.definition;
    const bool isCompleted = progress.isComplete();
    const auto step = session.currentStep();
    const auto stepCopy = session.currentStepCopy();
    // False when there is no step, so the block that reads step->check below needs no test of its
    // own.
    const bool hasCheck = step && step->check;

    LessonFacts facts;
    facts.attemptID = session.progress.attemptID.string();
    facts.lessonID = definition.id;
    facts.title = session.copy.title;
    const auto chapter = service.curriculum().copyForChapter(definition.chapterID);
    facts.chapter = chapter ? chapter->title : "Academy";
    facts.personalization = std::string(rawValue(definition.personalization));
    facts.phase = std::string(rawValue(progress.screenPhase()));
    if (step) facts.stepID = step->id;
    facts.stepCount = static_cast<int64_t>(definition.steps.size());
    // phaseIndex counts from 0: index 2 of 5 steps is step 3. A finished lesson reports the last
    // step, whatever the index is, so the number does not run past the count.
    facts.stepNumber = isCompleted ? facts.stepCount : session.progress.phaseIndex + 1;
    if (stepCopy) {
        facts.stepLabel = stepCopy->label;
        // A check step gets its prompt below instead of narration, and a finished lesson gets
        // neither narration nor table.
        if (!isCompleted && !hasCheck) facts.narration = stepCopy->narration;
        facts.stepFacts = {stepCopy->facts.begin(),
                           stepCopy->facts.begin() +
                               static_cast<std::ptrdiff_t>(std::min(factsLessonStepLimit, stepCopy->facts.size()))};
        // The hint text is passed on only while the learner can see it.
        if (progress.isHintVisible()) facts.hint = stepCopy->hint;
    }
    if (hasCheck) {
        facts.checkKind = std::string(rawValue(step->check->kind));
        if (stepCopy) facts.checkPrompt = stepCopy->prompt;
    }
    // The choices are taken from the lesson's activity state rather than worked out again, so both
    // offer the same ones.
    facts.choices = LessonActivityStateBuilder::build(progress, selectedResponseIDs, nextLessonID.has_value()).choices;
    // The selected ids come from the caller, not from the feedback, so the caller must still hold
    // the answered selection while the feedback shows.
    if (const auto& feedback = progress.checkFeedback())
        facts.feedback = LessonFacts::Feedback{selectedResponseIDs, feedback->isCorrect, feedback->explanation,
                                               progress.didUseHintForCurrentCheck()};
    // While a session is pending after feedback, its counts are the ones reported: with 2 answered
    // in the open session and 3 in the pending one, the facts say 3. The step and its texts still
    // come from the open session.
    const AcademyLessonProgress& counted =
        progress.pendingSessionAfterFeedback() ? progress.pendingSessionAfterFeedback()->progress : session.progress;
    facts.answered = counted.answeredCount;
    facts.correct = counted.correctCount;
    if (isCompleted) {
        facts.completionTitle = session.copy.completionTitle;
        facts.completionBody = session.copy.completionBody;
        facts.recap = session.copy.recap;
    }
    facts.hasNextLesson = nextLessonID.has_value();
    // Other lessons report no related leaks, even when they were opened for one.
    if (definition.personalization == AcademyLessonPersonalization::playerConnected) {
        facts.relatedLeaks = service.leakIDsForLesson(definition.id);
        if (entryRelatedLeakID) facts.relatedLeaks.push_back(*entryRelatedLeakID);
        // unique removes only neighbouring duplicates, so the list is sorted first: b, a plus the
        // entry leak b becomes a, b, b and then a, b.
        std::sort(facts.relatedLeaks.begin(), facts.relatedLeaks.end());
        facts.relatedLeaks.erase(std::unique(facts.relatedLeaks.begin(), facts.relatedLeaks.end()),
                                 facts.relatedLeaks.end());
    }
    // The scenario lookup can throw. The table is assigned only after it succeeds, so a failure
    // leaves the field absent and keeps the rest of the facts.
    if (!isCompleted && step) {
        try {
            // The pot as the lesson table draws it, the bets in front of the seats counted in it.
            facts.table = VisibleTableFacts(service.currentScenario(session).state, TablePotDisplay::asReported);
        } catch (const std::exception&) {
            // A step whose scenario is not in the curriculum shows no table.
        }
    }
    return facts;
}

} // namespace oxa::RouteFactsBuilder
