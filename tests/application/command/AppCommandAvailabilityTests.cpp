/*
 * Checks AppCommand::availability, which takes an AppState and an origin and answers either
 * available or unavailable with the exact sentence to show. Most tests are tables of state,
 * command and expected reason that go through expectRows; states start from fixtures in which one
 * activity is set up and then adjusted. The rows also pin the order of the checks: the coach's
 * policy comes before the scope of the command, and the scope comes before the command's own rule.
 * When several reasons could apply, the expected text shows which one wins, so reordering checks
 * can fail a row even if the command stays refused.
 */
#include "application/command/AppCommand.h"
#include "application/command/AppState.h"

#include "AppStateFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using C = AppCommand;
using LessonPhase = AcademyLessonScreenPhase;
using DrillPhase = DrillActivityState::Phase;
using testing::drillIn;
using testing::lessonIn;
using testing::playWith;
using testing::replayAt;
using testing::reviewAt;
using testing::stateWith;

// Stands in a row's reason column for a command that must be allowed.
constexpr const char* available = nullptr;

// The origin is the last member and defaults to the player, so rows can leave it out; only the
// tests about the coach set it.
struct AvailabilityRow {
    const char* why;
    AppState state;
    AppCommand command;
    const char* reason; // nullptr: available
    AppCommandOrigin origin = AppCommandOrigin::player;
};

// Runs all rows even after a failure, because the checks are non-fatal. The trace adds the
// command's name and the row's note, without which a failure inside this shared loop could not be
// tied to its row.
void expectRows(const std::vector<AvailabilityRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.command.name()) + ": " + row.why);
        const CommandAvailability verdict = row.command.availability(row.state, row.origin);
        if (row.reason)
            EXPECT_EQ(verdict, CommandAvailability::unavailable(row.reason));
        else
            EXPECT_EQ(verdict, CommandAvailability::available());
    }
}

// Exit commands are judged against what the route shows, so the route's detail and the open drill
// must carry the same attempt. Taking both from one argument keeps them in step.
AppState drillRoute(DrillActivityState drill) {
    return stateWith([&](AppState& s) {
        // The attempt ID is read before the drill is copied into the state, and both come from the
        // same object.
        s.route = AppRoute::forTab(AppTab::dashboard).replacingDetail(AppRoute::Detail::drill(drill.attemptID));
        s.drill = drill;
    });
}

// A command may carry the ID of the activity, and of the step, for which it was issued. This test
// shows that a stale ID is refused before the state of the activity is looked at, so a late
// command cannot act on the drill or lesson that replaced its own.
TEST(AppCommandAvailability, ScopeCheckComesBeforeTheCommandsOwnRule) {
    const AppState drill = stateWith([](AppState& s) { s.drill = drillIn(DrillPhase::feedback); });
    // A copy is changed, so the original drill keeps its step for the other rows.
    auto drillWithoutStep = drill;
    drillWithoutStep.drill->stepID.reset();
    // The drill fixture is attempt D2 at spot-2. PauseDrill with D1 is therefore refused as no
    // longer open, and AdvanceDrill with D2 and spot-1 as a step that has moved on; a drill
    // without any step counts as moved on too. With no drill open there is nothing to compare, so
    // the command's own reason appears. IDs are case sensitive: r1 does not match the open replay
    // R1.
    expectRows({
        {"an older attempt while another drill is open", drill, C::PauseDrill{"D1"}, "That activity is no longer open."},
        {"the same command with no drill open", AppState{}, C::PauseDrill{"D1"}, "Open a drill first."},
        {"the previous spot's step", drill, C::AdvanceDrill{"D2", "spot-1"}, "That step has already moved on."},
        {"a drill without a step", drillWithoutStep, C::AdvanceDrill{"D2", "spot-2"},
         "That step has already moved on."},
        {"the current spot", drill, C::AdvanceDrill{"D2", "spot-2"}, available},
        {"an activity-scoped drill command skips the step test", drill, C::PauseDrill{"D2"}, available},
        {"exit on the dashboard", AppState{}, C::ExitActivity{"D2"},
         "No lesson, drill, replay, practice, or review is open."},
        {"exit with another attempt on the drill route", drillRoute(drillIn(DrillPhase::question)),
         C::ExitActivity{"D1"}, "That activity is no longer open."},
        {"exit the drill the route shows", drillRoute(drillIn(DrillPhase::question)), C::ExitActivity{"D2"}, available},
        {"a lesson step that moved on", stateWith([](AppState& s) { s.lesson = lessonIn(LessonPhase::check); }),
         C::RevealLessonHint{"L1", "step-1"}, "That step has already moved on."},
        {"another lesson attempt", stateWith([](AppState& s) { s.lesson = lessonIn(LessonPhase::done); }),
         C::ContinueToNextLesson{"L0"}, "That activity is no longer open."},
        {"another replay", stateWith([](AppState& s) { s.replay = replayAt(0, 5); }), C::ReplayPlay{"R0"},
         "That activity is no longer open."},
        {"another practice session", stateWith([](AppState& s) { s.play = playWith(true); }), C::DealNextHand{"P0"},
         "That activity is no longer open."},
        {"another guided review", stateWith([](AppState& s) { s.guidedReview = reviewAt(0, 3); }),
         C::NextEvidenceHand{"G0"}, "That activity is no longer open."},
        {"activity ids are compared exactly", stateWith([](AppState& s) { s.replay = replayAt(0, 5); }),
         C::ReplayPlay{"r1"}, "That activity is no longer open."},
        {"a command without scope ignores an open drill",
         stateWith([](AppState& s) {
             // The open drill is there to be ignored. OpenLeak carries no activity ID, so only its
             // own rule, which asks for an analysis, applies.
             s.drill = drillIn(DrillPhase::question);
             s.hasAnalysis = true;
         }),
         C::OpenLeak{"leak.z"}, available},
    });
}

TEST(AppCommandAvailability, ImportGateHoldsAccountAndImportCommandsDuringAScan) {
    // The account and the folder are set so that the account and folder rules would pass. The scan
    // is then the one thing left that can refuse these commands.
    const AppState scanning = stateWith([](AppState& s) {
        s.isImportScanning = true;
        s.selectedPokerAccountID = "ACC-1";
        s.pokerAccountChoices = {{"ACC-1", "PokerStars · hero"}};
        s.hasHandHistoryDirectory = true;
    });
    const char* wait = "Wait for the current import to finish.";
    // The first row names an account that is not configured and still gets the waiting reason,
    // which shows that the gate runs before the account lookup. SyncNow is not held back by a
    // scan.
    expectRows({
        {"before the unknown account", scanning, C::SelectPokerAccount{"ACC-9"}, wait},
        {"", scanning, C::ChooseHandHistoryFolder{}, wait},
        {"", scanning, C::ScanHandHistoryFolder{}, wait},
        {"", scanning, C::ImportHandHistoryFile{}, wait},
        {"", scanning, C::AddPokerAccount{}, wait},
        {"", scanning, C::RemovePokerAccount{}, wait},
        {"", scanning, C::RemovePokerAccountFolder{}, wait},
        {"sync stays available", scanning, C::SyncNow{}, available},
    });
}

TEST(AppCommandAvailability, NavigationLeakAndAcademyRules) {
    const AppState analysed = stateWith([](AppState& s) { s.hasAnalysis = true; });
    // The state knows the sessions of one leak only, the one in the deep dive. That is why
    // OpenSessionReview checks the session just for that leak: leak.a with S9 is refused, while
    // leak.b with S9 is let through because there is no list to test it against.
    const AppState deepDive = stateWith([](AppState& s) {
        s.hasAnalysis = true;
        s.deepDiveLeakID = "leak.a";
        s.deepDiveSessionIDs = {"S1", "S2"};
    });
    // A loaded Academy with two chapters and no next lesson. OpenNextLesson therefore reports a
    // finished path and not missing content.
    const AppState academy = stateWith([](AppState& s) {
        s.hasAcademyOverview = true;
        s.academyChapterIDs = {"chapter-1", "chapter-2"};
    });
    // Rows with the same note share a precondition. Leak commands need an analysis, but the leak
    // ID itself is not looked up, so leak.a passes in a state that lists no leaks. In the same way
    // OpenLesson accepts lesson.x once the Academy is loaded, whereas ExpandChapter does compare
    // its ID with the chapters of the path.
    expectRows({
        {"admin without the role", AppState{}, C::OpenRoute{AppTab::admin},
         "Admin is only available to administrator accounts."},
        {"admin with the role", stateWith([](AppState& s) { s.isAdmin = true; }), C::OpenRoute{AppTab::admin},
         available},
        {"any other tab", AppState{}, C::OpenRoute{AppTab::play}, available},
        {"no history", AppState{}, C::GoBack{}, "There is no previous screen to go back to."},
        {"history", stateWith([](AppState& s) { s.canGoBack = true; }), C::GoBack{}, available},
        {"always", AppState{}, C::SetAnalysisFormat{GameFormat::tournament}, available},
        {"always", AppState{}, C::OpenHelpTopic{std::nullopt}, available},
        {"no analysis", AppState{}, C::OpenLeak{"leak.a"}, "Import hands before OXAPoker can review a leak."},
        {"no analysis", AppState{}, C::StartDrill{"leak.a"}, "Import hands before OXAPoker can review a leak."},
        {"no analysis", AppState{}, C::AwaitRetest{"leak.a"}, "Import hands before OXAPoker can review a leak."},
        {"no analysis", AppState{}, C::BeginGuidedReview{"leak.a"},
         "Import hands before OXAPoker can review a leak."},
        {"with analysis", analysed, C::StartDrill{"leak.a"}, available},
        {"no hero", AppState{}, C::OpenHand{"H1", 3}, "Set your PokerStars screen name before opening hands."},
        {"hero", stateWith([](AppState& s) { s.hasHero = true; }), C::OpenHand{"H1", 3}, available},
        {"no analysis", AppState{}, C::OpenSessionReview{"leak.a", "S1"},
         "Import hands before OXAPoker can review a leak."},
        {"the deep dive's leak and a foreign session", deepDive, C::OpenSessionReview{"leak.a", "S9"},
         "That session is not part of this leak's evidence."},
        {"the deep dive's leak and its session", deepDive, C::OpenSessionReview{"leak.a", "S2"}, available},
        {"another leak, whatever the session", deepDive, C::OpenSessionReview{"leak.b", "S9"}, available},
        {"no Academy", AppState{}, C::OpenLesson{std::nullopt}, "Academy content is not loaded yet."},
        {"no Academy", AppState{}, C::OpenLessonForLeak{"leak.a"}, "Academy content is not loaded yet."},
        {"Academy", academy, C::OpenLesson{"lesson.x"}, available},
        {"path finished", academy, C::OpenNextLesson{}, "You finished the Academy path."},
        {"a next lesson", stateWith([](AppState& s) { s.hasNextAcademyLesson = true; }), C::OpenNextLesson{},
         available},
        {"no Academy", AppState{}, C::ExpandChapter{"chapter-1"}, "Academy content is not loaded yet."},
        {"a chapter outside the path", academy, C::ExpandChapter{"chapter-9"},
         "That chapter is not in the Academy path."},
        {"a chapter of the path", academy, C::ExpandChapter{"chapter-2"}, available},
    });
}

// Covers the five lesson commands, each from no lesson at all through its refusals to the case
// that is allowed. Commands use L1 and step-2, the IDs of the fixture, so that the scope check
// passes and the lesson's own rules give the answer.
TEST(AppCommandAvailability, LessonRules) {
    // Starts from the fixture for a phase and then applies an optional change. The default is an
    // empty std::function, which would throw if called, hence the test before the call.
    const auto lesson = [](LessonPhase phase, const std::function<void(LessonActivityState&)>& change = {}) {
        return stateWith([&](AppState& s) {
            s.lesson = lessonIn(phase);
            if (change) change(*s.lesson);
        });
    };
    // The fixture has no hint by default, so rows about showing one must add it.
    const auto hinted = [](LessonActivityState& l) { l.hasHint = true; };
    // Choice IDs are matched exactly: with a and b on offer, an uppercase A is refused as not part
    // of the check.
    const auto choices = [](LessonActivityState& l) { l.choices = {{"a", "Raise"}, {"b", "Call"}}; };
    // The hint and answer commands work only in the check phase, while advancing is the reverse:
    // an open check and a finished lesson block it, and teaching and feedback let it pass.
    // Submitting passes three gates in turn: an open check, a check that collects several choices,
    // and answers that are ready. A single-choice check is refused at the second gate because its
    // choice is selected directly.
    expectRows({
        {"no lesson", AppState{}, C::RevealLessonHint{"L1", "step-2"}, "Open an Academy lesson first."},
        {"teaching", lesson(LessonPhase::teach, hinted), C::RevealLessonHint{"L1", "step-2"},
         "There is no open check to hint."},
        {"no hint", lesson(LessonPhase::check), C::RevealLessonHint{"L1", "step-2"},
         "This check does not have a hint."},
        {"shown",
         lesson(LessonPhase::check,
                [](LessonActivityState& l) {
                    // Both flags are set so that the row describes a hint that exists and is
                    // already shown, not a check without a hint.
                    l.hasHint = true;
                    l.isHintRevealed = true;
                }),
         C::RevealLessonHint{"L1", "step-2"}, "The hint is already visible."},
        {"hidden hint", lesson(LessonPhase::check, hinted), C::RevealLessonHint{"L1", "step-2"}, available},

        {"no lesson", AppState{}, C::SelectLessonChoice{"L1", "step-2", "a"}, "Open an Academy lesson first."},
        {"feedback", lesson(LessonPhase::feedback, choices), C::SelectLessonChoice{"L1", "step-2", "a"},
         "There is no open check to answer."},
        {"ids are exact", lesson(LessonPhase::check, choices), C::SelectLessonChoice{"L1", "step-2", "A"},
         "That choice is not part of this check."},
        {"offered", lesson(LessonPhase::check, choices), C::SelectLessonChoice{"L1", "step-2", "b"}, available},

        {"no lesson", AppState{}, C::AdvanceLesson{"L1", "step-2"}, "Open an Academy lesson first."},
        {"an open check", lesson(LessonPhase::check), C::AdvanceLesson{"L1", "step-2"},
         "Answer the check before continuing."},
        {"done", lesson(LessonPhase::done), C::AdvanceLesson{"L1", "step-2"}, "The lesson is complete."},
        {"teaching", lesson(LessonPhase::teach), C::AdvanceLesson{"L1", "step-2"}, available},
        {"feedback", lesson(LessonPhase::feedback), C::AdvanceLesson{"L1", "step-2"}, available},

        {"no lesson", AppState{}, C::SubmitLessonAnswer{"L1", "step-2"}, "Open an Academy lesson first."},
        {"teaching", lesson(LessonPhase::teach), C::SubmitLessonAnswer{"L1", "step-2"},
         "There is no open check to answer."},
        {"a single-choice check", lesson(LessonPhase::check), C::SubmitLessonAnswer{"L1", "step-2"},
         "This check takes one choice; select it directly."},
        {"nothing selected", lesson(LessonPhase::check, [](LessonActivityState& l) { l.collectsChoices = true; }),
         C::SubmitLessonAnswer{"L1", "step-2"}, "Select the answers before submitting."},
        {"ready",
         lesson(LessonPhase::check,
                [](LessonActivityState& l) {
                    // With collectsChoices alone the command is told to select answers first;
                    // canSubmit is what turns the same state into an available one.
                    l.collectsChoices = true;
                    l.canSubmit = true;
                }),
         C::SubmitLessonAnswer{"L1", "step-2"}, available},

        {"no lesson", AppState{}, C::ContinueToNextLesson{"L1"}, "Open an Academy lesson first."},
        {"not done", lesson(LessonPhase::feedback), C::ContinueToNextLesson{"L1"}, "Finish this lesson first."},
        {"the last lesson", lesson(LessonPhase::done), C::ContinueToNextLesson{"L1"}, "There is no next lesson yet."},
        {"a next lesson", lesson(LessonPhase::done, [](LessonActivityState& l) { l.hasNextLesson = true; }),
         C::ContinueToNextLesson{"L1"}, available},
    });
}

// Covers the drill commands in the phases question, feedback and summary, with the pause flag laid
// over them. The commands carry D2 and spot-2, matching the fixture, so none of these refusals
// comes from the scope check.
TEST(AppCommandAvailability, DrillRules) {
    // Has the same shape as the lesson helper: the phase comes from the fixture, and the optional
    // change is applied to the drill already stored in the state.
    const auto drill = [](DrillPhase phase, const std::function<void(DrillActivityState&)>& change = {}) {
        return stateWith([&](AppState& s) {
            s.drill = drillIn(phase);
            if (change) change(*s.drill);
        });
    };
    // Pausing is a flag beside the phase and not a phase of its own, so it can be combined with a
    // question, feedback or the summary.
    const auto paused = [](DrillActivityState& d) { d.isPaused = true; };
    const auto hinted = [](DrillActivityState& d) { d.hasHint = true; };
    // A pause is reported ahead of other reasons. A paused question without a hint asks the player
    // to resume, not to accept that there is no hint, and a paused summary cannot be finished.
    // Otherwise the phase decides: hints and answers belong to the question, advancing to feedback
    // and finishing to the summary. PauseDrill is refused at the summary, and ResumeDrill needs
    // the flag to be set. The fixture offers call but not all-in, which gives the accepted and the
    // refused choice.
    expectRows({
        {"no drill", AppState{}, C::RevealDrillHint{"D2", "spot-2"}, "Open a drill first."},
        {"paused", drill(DrillPhase::question, paused), C::RevealDrillHint{"D2", "spot-2"},
         "Resume the drill before showing a hint."},
        {"feedback", drill(DrillPhase::feedback, hinted), C::RevealDrillHint{"D2", "spot-2"},
         "The answer feedback is already visible."},
        {"summary", drill(DrillPhase::summary, hinted), C::RevealDrillHint{"D2", "spot-2"},
         "The drill is already at the summary."},
        {"no hint", drill(DrillPhase::question), C::RevealDrillHint{"D2", "spot-2"},
         "This drill spot does not have a hint."},
        {"shown",
         drill(DrillPhase::question,
               [](DrillActivityState& d) {
                   // As in the lesson test, the revealed flag is paired with hasHint, so the
                   // refusal concerns a visible hint and not a missing one.
                   d.hasHint = true;
                   d.isHintRevealed = true;
               }),
         C::RevealDrillHint{"D2", "spot-2"}, "The hint is already visible."},
        {"a hidden hint", drill(DrillPhase::question, hinted), C::RevealDrillHint{"D2", "spot-2"}, available},

        {"no drill", AppState{}, C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::call}, "Open a drill first."},
        {"paused, even for an offered action", drill(DrillPhase::question, paused),
         C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::call}, "Resume the drill before answering."},
        {"answered", drill(DrillPhase::feedback), C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::call},
         "This spot has already been answered."},
        {"summary", drill(DrillPhase::summary), C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::call},
         "The drill is already at the summary."},
        {"not offered", drill(DrillPhase::question), C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::allIn},
         "That action is not available on this drill spot."},
        {"offered", drill(DrillPhase::question), C::SelectDrillChoice{"D2", "spot-2", PokerChoiceID::call}, available},

        {"no drill", AppState{}, C::AdvanceDrill{"D2", "spot-2"}, "Open a drill first."},
        {"paused", drill(DrillPhase::feedback, paused), C::AdvanceDrill{"D2", "spot-2"},
         "Resume the drill before continuing."},
        {"unanswered", drill(DrillPhase::question), C::AdvanceDrill{"D2", "spot-2"},
         "Answer this spot before moving to the next question."},
        {"summary", drill(DrillPhase::summary), C::AdvanceDrill{"D2", "spot-2"}, "The drill is already at the summary."},
        {"feedback", drill(DrillPhase::feedback), C::AdvanceDrill{"D2", "spot-2"}, available},

        {"no drill", AppState{}, C::PauseDrill{"D2"}, "Open a drill first."},
        {"summary", drill(DrillPhase::summary), C::PauseDrill{"D2"}, "The drill is already at the summary."},
        {"paused", drill(DrillPhase::question, paused), C::PauseDrill{"D2"}, "The drill is already paused."},
        {"running", drill(DrillPhase::question), C::PauseDrill{"D2"}, available},

        {"no drill", AppState{}, C::ResumeDrill{"D2"}, "Open a drill first."},
        {"running", drill(DrillPhase::question), C::ResumeDrill{"D2"}, "The drill is not paused."},
        {"paused", drill(DrillPhase::question, paused), C::ResumeDrill{"D2"}, available},

        {"no drill", AppState{}, C::FinishDrill{"D2"}, "Open a drill first."},
        {"paused", drill(DrillPhase::summary, paused), C::FinishDrill{"D2"}, "Resume the drill before finishing."},
        {"before the summary", drill(DrillPhase::feedback), C::FinishDrill{"D2"},
         "Finish is available after the drill summary is shown."},
        {"at the summary", drill(DrillPhase::summary), C::FinishDrill{"D2"}, available},
    });
}

TEST(AppCommandAvailability, ReplayAndPracticeRules) {
    // The second number is the index of the last step, not the number of steps, so replay(0, 5)
    // has six positions, 0 to 5.
    const auto replay = [](int64_t step, int64_t lastStep, bool isPlaying = false) {
        return stateWith([&](AppState& s) { s.replay = replayAt(step, lastStep, isPlaying); });
    };
    // complete says whether the current hand is over. The choices are the actions legal at that
    // moment, and they default to none.
    const auto play = [](bool complete, std::vector<CommandChoice> choices = {}) {
        return stateWith([&](AppState& s) { s.play = playWith(complete, choices); });
    };
    // The same legal actions are used for an open and for a finished hand, to show that being
    // offered is not enough once the hand is over.
    const std::vector<CommandChoice> legal{{"fold", "Fold"}, {"call", "Call"}};
    // Both ends of the step range count as valid targets: with last step 5, seeking to 0 or 5 is
    // allowed, and -1 or 6 is refused. Stepping is refused only in the direction that would leave
    // the range. In practice, dealing needs a finished hand and choosing an action needs an
    // unfinished one, while leaving is possible in the middle of a hand. Persona names are case
    // sensitive, so maniac is accepted and Maniac is not.
    expectRows({
        {"no replay", AppState{}, C::ReplayPlay{"R1"}, "Open a hand replay first."},
        {"playing", replay(1, 5, true), C::ReplayPlay{"R1"}, "The replay is already playing."},
        {"paused", replay(1, 5), C::ReplayPlay{"R1"}, available},
        {"no replay", AppState{}, C::ReplayPause{"R1"}, "Open a hand replay first."},
        {"paused", replay(1, 5), C::ReplayPause{"R1"}, "The replay is already paused."},
        {"playing", replay(1, 5, true), C::ReplayPause{"R1"}, available},
        {"no replay", AppState{}, C::ReplayStep{"R1", ReplayStepDirection::next}, "Open a hand replay first."},
        {"back at the first step", replay(0, 5), C::ReplayStep{"R1", ReplayStepDirection::previous},
         "The replay is already at the first step."},
        {"on at the last step", replay(5, 5), C::ReplayStep{"R1", ReplayStepDirection::next},
         "The replay is already at the last step."},
        {"back from the last step", replay(5, 5), C::ReplayStep{"R1", ReplayStepDirection::previous}, available},
        {"on from the first step", replay(0, 5), C::ReplayStep{"R1", ReplayStepDirection::next}, available},
        {"no replay", AppState{}, C::ReplaySeek{"R1", 0}, "Open a hand replay first."},
        {"the last step", replay(0, 5), C::ReplaySeek{"R1", 5}, available},
        {"the first step", replay(3, 5), C::ReplaySeek{"R1", 0}, available},
        {"past the last step", replay(0, 5), C::ReplaySeek{"R1", 6}, "That replay step is not available."},
        {"before the first step", replay(0, 5), C::ReplaySeek{"R1", -1}, "That replay step is not available."},
        {"no replay", AppState{}, C::ReplaySetSpeed{"R1", ReplayPlaybackSpeed::x2_0}, "Open a hand replay first."},
        {"a replay", replay(0, 5), C::ReplaySetSpeed{"R1", ReplayPlaybackSpeed::x2_0}, available},

        {"the Play library", AppState{}, C::StartPractice{std::nullopt, std::nullopt}, available},
        {"a persona", AppState{}, C::StartPractice{"maniac", "leak.a"}, available},
        {"not a persona", AppState{}, C::StartPractice{"Maniac", std::nullopt},
         "That practice opponent is not available."},
        {"no session", AppState{}, C::DealNextHand{"P1"}, "Start a practice session first."},
        {"a hand in play", play(false), C::DealNextHand{"P1"}, "Finish the current hand first."},
        {"a finished hand", play(true), C::DealNextHand{"P1"}, available},
        {"no session", AppState{}, C::ExitPractice{"P1"}, "Start a practice session first."},
        {"a session", play(false), C::ExitPractice{"P1"}, available},
        {"no session", AppState{}, C::ChoosePlayAction{"P1", PokerChoiceID::call}, "Start a practice session first."},
        {"a finished hand", play(true, legal), C::ChoosePlayAction{"P1", PokerChoiceID::call},
         "The hand is over. Deal the next hand."},
        {"not legal", play(false, legal), C::ChoosePlayAction{"P1", PokerChoiceID::raise},
         "That action is not legal right now."},
        {"legal", play(false, legal), C::ChoosePlayAction{"P1", PokerChoiceID::call}, available},
    });
}

TEST(AppCommandAvailability, GuidedReviewAccountAndImportRules) {
    // The index counts from zero and the phase defaults to the one in which the marked decision is
    // still waiting to be explained.
    const auto review = [](int64_t index, int64_t count, std::string phase = "pause_at_decision") {
        return stateWith([&](AppState& s) { s.guidedReview = reviewAt(index, count, phase); });
    };
    // One account is selected and two are configured, without a hand-history folder. The missing
    // folder is what the refusal for removing a folder relies on.
    const AppState account = stateWith([](AppState& s) {
        s.selectedPokerAccountID = "ACC-1";
        s.pokerAccountChoices = {{"ACC-1", "PokerStars · hero"}, {"ACC-2", "GGPoker · Hero"}};
    });
    // The next evidence hand exists while index + 1 is below the count: index 1 of 3 leads on to
    // 2, and index 2 of 3 is the last. Selecting an account looks the ID up among the configured
    // ones, while removing one only needs a selection. Removing its folder needs both a selection
    // and a folder. Account management needs an address and a signed-in user.
    expectRows({
        {"no review", AppState{}, C::NextEvidenceHand{"G1"}, "Start a guided review first."},
        {"index 2 of 3", review(2, 3), C::NextEvidenceHand{"G1"}, "There are no more evidence hands in this review."},
        {"index 1 of 3", review(1, 3), C::NextEvidenceHand{"G1"}, available},
        {"no review", AppState{}, C::ExplainMarkedDecision{"G1"}, "Start a guided review first."},
        {"explaining", review(0, 3, "explain_actual_decision"), C::ExplainMarkedDecision{"G1"},
         "The decision is already being explained."},
        {"paused", review(0, 3), C::ExplainMarkedDecision{"G1"}, available},

        {"signed out", stateWith([](AppState& s) { s.isSignedIn = false; }), C::SignOut{}, "Sign in first."},
        {"signed in", AppState{}, C::SignOut{}, available},
        {"no address, signed in", AppState{}, C::ManageAccount{}, "Account management is not available offline."},
        {"an address, signed out",
         stateWith([](AppState& s) {
             // The address is set so that being signed out is the only obstacle left.
             s.hasAccountManagement = true;
             s.isSignedIn = false;
         }),
         C::ManageAccount{}, "Sign in first."},
        {"an address, signed in", stateWith([](AppState& s) { s.hasAccountManagement = true; }), C::ManageAccount{},
         available},
        {"always", AppState{}, C::SyncNow{}, available},
        {"always", AppState{}, C::ChooseHandHistoryFolder{}, available},
        {"always", AppState{}, C::ImportHandHistoryFile{}, available},
        {"always", AppState{}, C::AddPokerAccount{}, available},
        {"no folder", AppState{}, C::ScanHandHistoryFolder{}, "Choose a hand-history folder before scanning it."},
        {"a folder", stateWith([](AppState& s) { s.hasHandHistoryDirectory = true; }), C::ScanHandHistoryFolder{},
         available},
        {"not configured", account, C::SelectPokerAccount{"ACC-9"}, "That poker account is not configured."},
        {"configured", account, C::SelectPokerAccount{"ACC-2"}, available},
        {"no account", AppState{}, C::RemovePokerAccount{}, "Add a poker account first."},
        {"an account", account, C::RemovePokerAccount{}, available},
        {"no account", AppState{}, C::RemovePokerAccountFolder{}, "Add a poker account first."},
        {"no folder", account, C::RemovePokerAccountFolder{}, "That account has no folder to remove."},
        {"a folder",
         stateWith([](AppState& s) {
             // The list of configured accounts stays empty on purpose: the selection and the
             // folder flag are enough for this command.
             s.selectedPokerAccountID = "ACC-1";
             s.hasHandHistoryDirectory = true;
         }),
         C::RemovePokerAccountFolder{}, available},
    });
}

// An untouched AppState has no analysis, hero, activity or folder, so being available here means
// that these commands ask nothing of the state. This holds for the player's origin; several of the
// same switches are refused to the coach further down.
TEST(AppCommandAvailability, CommandsWithoutTestsAreAlwaysAvailable) {
    expectRows({
        {"", AppState{}, C::RevealDataInFinder{}, available},
        {"", AppState{}, C::OpenPrivacyPolicy{}, available},
        {"", AppState{}, C::OpenTerms{}, available},
        {"", AppState{}, C::SendFeedback{}, available},
        {"", AppState{}, C::OpenDocs{}, available},
        {"", AppState{}, C::CheckForUpdates{}, available},
        {"", AppState{}, C::DeleteLocalData{}, available},
        {"", AppState{}, C::OpenImportSetup{}, available},
        {"", AppState{}, C::SetLiveConversationEnabled{true}, available},
        {"", AppState{}, C::SetQuickVoiceHotkeyEnabled{true}, available},
        {"", AppState{}, C::SetCrashReportingEnabled{false}, available},
        {"", AppState{}, C::SetUsageAnalyticsEnabled{true}, available},
        {"", AppState{}, C::SetMemoryLearningEnabled{true}, available},
        {"", AppState{}, C::SetTextSize{AppTextSize::small}, available},
    });
}

TEST(AppCommandAvailability, MemoryAndCoachRules) {
    // Makes the coach available before anything else, since without it each participation,
    // microphone and speech command gives the same refusal. The change runs last and can therefore
    // override what was set before it.
    const auto coach = [](OxaParticipationState participation, const std::function<void(AppState&)>& change = {}) {
        return stateWith([&](AppState& s) {
            s.isAssistantAvailable = true;
            s.participation = participation;
            if (change) change(s);
        });
    };
    // Live is on in the states built here unless this change is applied, as the row going from
    // silent to live shows.
    const auto liveOff = [](AppState& s) { s.isLiveConversationEnabled = false; };
    const auto muted = [](AppState& s) { s.isMuted = true; };
    // The order of the checks decides several rows. With Live switched off, a request for Live is
    // told so even when the coach is already live, but a request for listen is unaffected. Mute
    // and Unmute test for Live before they look at the muted flag, so a muted coach that only
    // listens hears about Live. The reason for a repeated request ends in the bare state name,
    // which gives the wording "already listen".
    expectRows({
        {"no hero", AppState{}, C::SaveNote{"note"}, "Set your PokerStars screen name before saving memory."},
        {"no hero", AppState{}, C::BookmarkHand{"H1", std::nullopt},
         "Set your PokerStars screen name before saving memory."},
        {"hero", stateWith([](AppState& s) { s.hasHero = true; }), C::SaveNote{"note"}, available},
        {"nothing remembered", AppState{}, C::DismissMemory{"M1"}, "OXA has nothing remembered to forget."},
        {"nothing remembered", AppState{}, C::ClearMemory{}, "OXA has nothing remembered to forget."},
        {"memories", stateWith([](AppState& s) { s.hasMemories = true; }), C::ClearMemory{}, available},

        {"no coach", AppState{}, C::SetParticipation{OxaParticipationState::listen}, "OXA is not available right now."},
        {"Live switched off, even when already live", coach(OxaParticipationState::live, liveOff),
         C::SetParticipation{OxaParticipationState::live}, "Live conversations are off in Settings."},
        {"already listening", coach(OxaParticipationState::listen), C::SetParticipation{OxaParticipationState::listen},
         "OXA is already listen."},
        {"already silent", coach(OxaParticipationState::silent), C::SetParticipation{OxaParticipationState::silent},
         "OXA is already silent."},
        {"already live", coach(OxaParticipationState::live), C::SetParticipation{OxaParticipationState::live},
         "OXA is already live."},
        {"silent to live", coach(OxaParticipationState::silent), C::SetParticipation{OxaParticipationState::live},
         available},
        {"Live switched off does not stop listen", coach(OxaParticipationState::silent, liveOff),
         C::SetParticipation{OxaParticipationState::listen}, available},

        {"no coach", AppState{}, C::Mute{}, "OXA is not available right now."},
        {"listening, even when muted", coach(OxaParticipationState::listen, muted), C::Mute{},
         "The microphone is only open in Live."},
        {"already muted", coach(OxaParticipationState::live, muted), C::Mute{}, "The microphone is already muted."},
        {"live", coach(OxaParticipationState::live), C::Mute{}, available},
        {"no coach", AppState{}, C::Unmute{}, "OXA is not available right now."},
        {"silent", coach(OxaParticipationState::silent, muted), C::Unmute{}, "The microphone is only open in Live."},
        {"not muted", coach(OxaParticipationState::live), C::Unmute{}, "The microphone is not muted."},
        {"muted", coach(OxaParticipationState::live, muted), C::Unmute{}, available},
        {"no coach", AppState{}, C::StopSpeaking{}, "OXA is not available right now."},
        {"quiet", coach(OxaParticipationState::listen), C::StopSpeaking{}, "OXA is not speaking."},
        {"speaking", coach(OxaParticipationState::listen, [](AppState& s) { s.isSpeaking = true; }), C::StopSpeaking{},
         available},
    });
}

// The coach's origin adds a policy check in front of all the others. Some commands are refused to
// it altogether, and some depend on the argument: it may move a setting towards less listening or
// less remembering, but not the other way.
TEST(AppCommandAvailability, TheCoachRunsOnlyWhatItsPolicyAllows) {
    const auto oxa = AppCommandOrigin::oxa;
    // A single sentence serves all policy refusals, whatever the command, so the coach can be told
    // the same thing each time.
    const char* refused = "OXA can point at this control; only you can press it.";
    // Provides what the commands below ask for, such as memories, an account, an analysis, a legal
    // action and a muted microphone, so that the origin and not a gap in the state explains a
    // refusal.
    const AppState everything = stateWith([](AppState& s) {
        s.hasMemories = true;
        s.selectedPokerAccountID = "ACC-1";
        s.isAssistantAvailable = true;
        s.participation = OxaParticipationState::live;
        s.isMuted = true;
        s.hasAnalysis = true;
        s.play = playWith(false, {{"call", "Call"}});
    });
    // Two rows prove that the policy comes first. ChoosePlayAction names P0 while P1 is open, yet
    // gets the policy's refusal and not the one about a closed activity; asking for Live while
    // already live gets it as well, where the player would be told that OXA is already live. Crash
    // reporting is refused in both directions, whereas the voice hotkey, Live conversations and
    // memory learning are refused only when switched on.
    expectRows({
        {"highlight only", everything, C::SignOut{}, refused, oxa},
        {"the player may", everything, C::SignOut{}, available},
        {"highlight only", everything, C::ClearMemory{}, refused, oxa},
        {"highlight only", everything, C::RemovePokerAccount{}, refused, oxa},
        {"highlight only", everything, C::DeleteLocalData{}, refused, oxa},
        {"highlight only, even for a legal action", everything, C::ChoosePlayAction{"P1", PokerChoiceID::call}, refused,
         oxa},
        {"before the scope check", everything, C::ChoosePlayAction{"P0", PokerChoiceID::call}, refused, oxa},
        {"a privacy switch", everything, C::SetCrashReportingEnabled{true}, refused, oxa},
        {"a privacy switch, off too", everything, C::SetCrashReportingEnabled{false}, refused, oxa},
        {"a privacy switch", everything, C::SetUsageAnalyticsEnabled{true}, refused, oxa},
        {"allowing Live is the player's consent", everything, C::SetLiveConversationEnabled{true}, refused, oxa},
        {"the hotkey listens on the microphone", everything, C::SetQuickVoiceHotkeyEnabled{true}, refused, oxa},
        {"the coach may turn the hotkey off", everything, C::SetQuickVoiceHotkeyEnabled{false}, available, oxa},
        {"the coach may turn Live off", everything, C::SetLiveConversationEnabled{false}, available, oxa},
        {"going Live opens the microphone", everything, C::SetParticipation{OxaParticipationState::live}, refused, oxa},
        {"the coach may go quieter", everything, C::SetParticipation{OxaParticipationState::silent}, available, oxa},
        {"unmuting opens the microphone", everything, C::Unmute{}, refused, oxa},
        {"memory learning on is the player's consent", everything, C::SetMemoryLearningEnabled{true}, refused, oxa},
        {"the coach may turn memory learning off", everything, C::SetMemoryLearningEnabled{false}, available, oxa},
        {"the player may unmute", everything, C::Unmute{}, available},
        {"an allowed command", everything, C::OpenLeak{"leak.a"}, available, oxa},
    });
}

// Calls two building blocks of the full check directly. Each returns a reason, or nothing when it
// has no objection, and nothing does not yet mean that the command is available.
TEST(AppCommandAvailability, PartialChecksAnswerAlone) {
    const AppState drill = stateWith([](AppState& s) { s.drill = drillIn(DrillPhase::question); });
    EXPECT_EQ(AppCommand(C::PauseDrill{"D1"}).scopeMismatchReason(drill), "That activity is no longer open.");
    EXPECT_EQ(AppCommand(C::PauseDrill{"D2"}).scopeMismatchReason(drill), std::nullopt);
    // A command that carries no activity ID has no scope to mismatch, so the open drill does not
    // matter to it.
    EXPECT_EQ(AppCommand(C::OpenLeak{"leak.a"}).scopeMismatchReason(drill), std::nullopt);
    EXPECT_EQ(AppCommand(C::ExpandChapter{"chapter-1"}).academyPathReason(AppState{}),
              "Academy content is not loaded yet.");
    // The path check concerns chapters only. OpenLesson gets no objection from it here, although
    // availability as a whole refuses the same command while the Academy is not loaded.
    EXPECT_EQ(AppCommand(C::OpenLesson{std::nullopt}).academyPathReason(AppState{}), std::nullopt);
}

} // namespace
} // namespace oxa
