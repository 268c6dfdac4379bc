/*
 * Decides whether a command can run in a given application state and, if not, gives the reason as
 * text. The check runs from general to specific: the coach's permission, then whether the
 * addressed activity or step is still the open one, then a running import, and last the command's
 * own rule, chosen by visiting the variant. The first refusal ends the check, so the order decides
 * which message is seen. Nothing here changes the state; an empty optional means no objection, and
 * the final step turns it into an available result.
 */
#include "application/command/AppCommandAvailability.h"

#include "application/coach/contract/OxaAssistantControls.h"
#include "application/command/AppCommand.h"
#include "application/command/AppCommandDescriptor.h"
#include "application/command/AppCommandMessages.h"
#include "application/command/AppState.h"
#include "application/practice/PlayPersona.h"

#include <algorithm>
#include <unordered_map>

namespace oxa {

namespace {

using C = AppCommand;
using Reason = std::optional<std::string>;
using LessonPhase = AcademyLessonScreenPhase;
using DrillPhase = DrillActivityState::Phase;

// Copies the text into an owned string, so the reason does not depend on the storage behind the
// view.
Reason because(std::string_view reason) { return std::string(reason); }

// Ids are compared exactly. An empty list holds no match, so a state that offers no choices
// refuses every choice id.
bool hasChoice(const std::vector<CommandChoice>& choices, std::string_view id) {
    return std::any_of(choices.begin(), choices.end(), [&](const CommandChoice& choice) { return choice.id == id; });
}

// The comparison is exact and an empty list contains nothing, which the session and chapter rules
// below turn into a refusal.
bool contains(const std::vector<std::string>& values, std::string_view value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The open activity a scoped command addresses.
enum class ScopeTarget { route, lesson, drill, replay, play, guidedReview };

// Maps a scoped command's name to the part of the state whose ids it must match. The lookup uses
// at(), which throws std::out_of_range for a name not in the table, so a command that has a scope
// and carries an activity id needs an entry here. The string_view keys point at literals, which
// live as long as the static map.
ScopeTarget scopeTarget(std::string_view name) {
    static const std::unordered_map<std::string_view, ScopeTarget> targets{
        {"exit_activity", ScopeTarget::route},
        {"reveal_lesson_hint", ScopeTarget::lesson},
        {"select_lesson_choice", ScopeTarget::lesson},
        {"advance_lesson", ScopeTarget::lesson},
        {"submit_lesson_answer", ScopeTarget::lesson},
        {"continue_to_next_lesson", ScopeTarget::lesson},
        {"reveal_drill_hint", ScopeTarget::drill},
        {"select_drill_choice", ScopeTarget::drill},
        {"advance_drill", ScopeTarget::drill},
        {"pause_drill", ScopeTarget::drill},
        {"resume_drill", ScopeTarget::drill},
        {"finish_drill", ScopeTarget::drill},
        {"replay_play", ScopeTarget::replay},
        {"replay_pause", ScopeTarget::replay},
        {"replay_step", ScopeTarget::replay},
        {"replay_seek", ScopeTarget::replay},
        {"replay_set_speed", ScopeTarget::replay},
        {"deal_next_hand", ScopeTarget::play},
        {"exit_practice", ScopeTarget::play},
        {"choose_play_action", ScopeTarget::play},
        {"next_evidence_hand", ScopeTarget::guidedReview},
        {"explain_marked_decision", ScopeTarget::guidedReview},
    };
    return targets.at(name);
}

// The ids a scoped command is compared with. The step is filled for lessons and drills and stays
// empty for the other targets.
struct OpenActivity {
    std::string id;
    std::optional<std::string> stepID;
};

// Reads the current ids from the record that belongs to the target: an attempt id for lessons and
// drills, a session id for practice play and guided reviews, the activity id for replays and the
// route. nullopt means that nothing of that kind is open, which the caller treats differently from
// an id that does not match.
std::optional<OpenActivity> openActivity(ScopeTarget target, const AppState& state) {
    switch (target) {
    case ScopeTarget::route:
        if (auto id = state.routeActivityID()) return OpenActivity{*id, std::nullopt};
        return std::nullopt;
    case ScopeTarget::lesson:
        if (state.lesson) return OpenActivity{state.lesson->attemptID, state.lesson->stepID};
        return std::nullopt;
    case ScopeTarget::drill:
        if (state.drill) return OpenActivity{state.drill->attemptID, state.drill->stepID};
        return std::nullopt;
    case ScopeTarget::replay:
        if (state.replay) return OpenActivity{state.replay->activityID, std::nullopt};
        return std::nullopt;
    case ScopeTarget::play:
        if (state.play) return OpenActivity{state.play->sessionID, std::nullopt};
        return std::nullopt;
    case ScopeTarget::guidedReview:
        if (state.guidedReview) return OpenActivity{state.guidedReview->sessionID, std::nullopt};
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return std::nullopt;
}

// The commands held back while an import scan runs. The test comes before the command's own rule,
// so scanning without a folder during an import reports the import, not the missing folder.
bool waitsForImport(const AppCommand& command) {
    return command.is<C::SelectPokerAccount>() || command.is<C::ChooseHandHistoryFolder>() ||
           command.is<C::ScanHandHistoryFolder>() || command.is<C::ImportHandHistoryFile>() ||
           command.is<C::AddPokerAccount>() || command.is<C::RemovePokerAccount>() ||
           command.is<C::RemovePokerAccountFolder>();
}

// Each command's own tests, in order; the first that fails gives the reason. A command without
// an overload here is always available.
struct Rules {
    // Held by reference, so a Rules object must not outlive the state; both uses below build a
    // temporary for a single call.
    const AppState& state;

    Reason operator()(const C::OpenRoute& command) const {
        if (command.tab == AppTab::admin && !state.isAdmin) return because(AppCommandMessages::adminOnly);
        return std::nullopt;
    }
    Reason operator()(const C::GoBack&) const {
        if (!state.canGoBack) return because(AppCommandAvailability::noPreviousScreen);
        return std::nullopt;
    }
    Reason operator()(const C::ExitActivity&) const {
        if (!state.routeActivityID()) return because(AppCommandAvailability::noActivityOpen);
        return std::nullopt;
    }

    // Shared by the rules for leaks, drills, retests, guided reviews and session reviews, so they
    // give the same reason when there is no analysis.
    Reason needsAnalysis() const {
        if (!state.hasAnalysis) return because(AppCommandAvailability::analysisRequired);
        return std::nullopt;
    }
    Reason operator()(const C::OpenLeak&) const { return needsAnalysis(); }
    Reason operator()(const C::StartDrill&) const { return needsAnalysis(); }
    Reason operator()(const C::AwaitRetest&) const { return needsAnalysis(); }
    Reason operator()(const C::BeginGuidedReview&) const { return needsAnalysis(); }
    Reason operator()(const C::OpenHand&) const {
        if (!state.hasHero) return because("Set your PokerStars screen name before opening hands.");
        return std::nullopt;
    }
    Reason operator()(const C::OpenSessionReview& command) const {
        if (auto reason = needsAnalysis()) return reason;
        // The session is checked only when the state's deep dive is for the same leak, because the
        // session ids in the state belong to that leak. With the deep dive on leak A, a request
        // for leak B passes here whatever its session, while a request for leak A must name one of
        // the listed sessions.
        if (state.deepDiveLeakID == command.leakID && !contains(state.deepDiveSessionIDs, command.sessionID))
            return because(AppCommandMessages::sessionNotInLeakEvidence);
        return std::nullopt;
    }

    Reason needsAcademy() const {
        if (!state.hasAcademyOverview) return because("Academy content is not loaded yet.");
        return std::nullopt;
    }
    Reason operator()(const C::OpenLesson&) const { return needsAcademy(); }
    Reason operator()(const C::OpenLessonForLeak&) const { return needsAcademy(); }
    Reason operator()(const C::OpenNextLesson&) const {
        if (!state.hasNextAcademyLesson) return because("You finished the Academy path.");
        return std::nullopt;
    }
    Reason operator()(const C::ExpandChapter& command) const {
        // Academy content comes first: without it the chapter would be reported as not in the path
        // although the path has not been loaded.
        if (auto reason = needsAcademy()) return reason;
        if (!contains(state.academyChapterIDs, command.chapterID))
            return because("That chapter is not in the Academy path.");
        return std::nullopt;
    }

    // Lessons.
    Reason operator()(const C::RevealLessonHint&) const {
        // The null test must stay first, as the later lines read through the record. The phase
        // comes before the hint tests, so outside a check the reason is the missing check and not
        // a missing hint.
        if (!state.lesson) return because(AppCommandAvailability::lessonRequired);
        if (state.lesson->phase != LessonPhase::check) return because("There is no open check to hint.");
        if (!state.lesson->hasHint) return because("This check does not have a hint.");
        if (state.lesson->isHintRevealed) return because(AppCommandMessages::hintAlreadyVisible);
        return std::nullopt;
    }
    Reason operator()(const C::SelectLessonChoice& command) const {
        if (!state.lesson) return because(AppCommandAvailability::lessonRequired);
        if (state.lesson->phase != LessonPhase::check) return because(AppCommandMessages::noOpenCheck);
        // The choice is looked up among the choices of the open check, so an id from an earlier
        // check is refused unless the current check offers it too.
        if (!hasChoice(state.lesson->choices, command.choiceID)) return because(AppCommandMessages::choiceNotInCheck);
        return std::nullopt;
    }
    Reason operator()(const C::AdvanceLesson&) const {
        if (!state.lesson) return because(AppCommandAvailability::lessonRequired);
        // Only an unanswered check and a finished lesson stop the advance; the lesson may move on
        // from any other phase.
        if (state.lesson->phase == LessonPhase::check) return because("Answer the check before continuing.");
        if (state.lesson->phase == LessonPhase::done) return because("The lesson is complete.");
        return std::nullopt;
    }
    Reason operator()(const C::SubmitLessonAnswer&) const {
        if (!state.lesson) return because(AppCommandAvailability::lessonRequired);
        if (state.lesson->phase != LessonPhase::check) return because(AppCommandMessages::noOpenCheck);
        // Submitting is for checks that collect several choices before they are judged. A
        // single-choice check is told so before the selection is looked at, so it does not ask the
        // player to select answers first.
        if (!state.lesson->collectsChoices) return because(AppCommandMessages::singleChoiceCheck);
        if (!state.lesson->canSubmit) return because(AppCommandMessages::selectAnswersFirst);
        return std::nullopt;
    }
    Reason operator()(const C::ContinueToNextLesson&) const {
        if (!state.lesson) return because(AppCommandAvailability::lessonRequired);
        // The phase is tested before the next lesson, so an unfinished last lesson asks to be
        // finished instead of reporting that nothing follows it.
        if (state.lesson->phase != LessonPhase::done) return because("Finish this lesson first.");
        if (!state.lesson->hasNextLesson) return because("There is no next lesson yet.");
        return std::nullopt;
    }

    // Drills.
    Reason operator()(const C::RevealDrillHint&) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        // Pause is tested before the phase, so a drill paused while its feedback is showing asks
        // to be resumed. The hint tests come last because they matter only while the spot is still
        // open.
        if (state.drill->isPaused) return because("Resume the drill before showing a hint.");
        if (state.drill->phase == DrillPhase::feedback) return because("The answer feedback is already visible.");
        if (state.drill->phase == DrillPhase::summary) return because("The drill is already at the summary.");
        if (!state.drill->hasHint) return because("This drill spot does not have a hint.");
        if (state.drill->isHintRevealed) return because(AppCommandMessages::hintAlreadyVisible);
        return std::nullopt;
    }
    Reason operator()(const C::SelectDrillChoice& command) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        if (state.drill->isPaused) return because("Resume the drill before answering.");
        // A spot takes one answer: once the phase is feedback a second choice is refused, even if
        // it is among the offered choices.
        if (state.drill->phase == DrillPhase::feedback) return because("This spot has already been answered.");
        if (state.drill->phase == DrillPhase::summary) return because("The drill is already at the summary.");
        // The choices are stored by id, so the enum value is turned into its raw string before the
        // lookup.
        if (!hasChoice(state.drill->choices, rawValue(command.choice)))
            return because("That action is not available on this drill spot.");
        return std::nullopt;
    }
    Reason operator()(const C::AdvanceDrill&) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        if (state.drill->isPaused) return because("Resume the drill before continuing.");
        // The question and summary phases each have their own refusal. In the feedback phase
        // neither test matches, so an answered spot is the one that lets the drill advance.
        if (state.drill->phase == DrillPhase::question)
            return because("Answer this spot before moving to the next question.");
        if (state.drill->phase == DrillPhase::summary) return because("The drill is already at the summary.");
        return std::nullopt;
    }
    Reason operator()(const C::PauseDrill&) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        // The summary is tested before the pause flag, so a drill already at the summary gives
        // that reason whether or not it is paused.
        if (state.drill->phase == DrillPhase::summary) return because("The drill is already at the summary.");
        if (state.drill->isPaused) return because("The drill is already paused.");
        return std::nullopt;
    }
    Reason operator()(const C::ResumeDrill&) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        // Looks at the pause flag alone; the phase plays no part in resuming.
        if (!state.drill->isPaused) return because("The drill is not paused.");
        return std::nullopt;
    }
    Reason operator()(const C::FinishDrill&) const {
        if (!state.drill) return because(AppCommandAvailability::drillRequired);
        if (state.drill->isPaused) return because("Resume the drill before finishing.");
        if (state.drill->phase != DrillPhase::summary) return because(AppCommandMessages::finishNeedsSummary);
        return std::nullopt;
    }

    // Replays.
    Reason operator()(const C::ReplayPlay&) const {
        if (!state.replay) return because(AppCommandAvailability::replayRequired);
        if (state.replay->isPlaying) return because("The replay is already playing.");
        return std::nullopt;
    }
    Reason operator()(const C::ReplayPause&) const {
        if (!state.replay) return because(AppCommandAvailability::replayRequired);
        if (!state.replay->isPlaying) return because("The replay is already paused.");
        return std::nullopt;
    }
    Reason operator()(const C::ReplayStep& command) const {
        if (!state.replay) return because(AppCommandAvailability::replayRequired);
        // The limits depend on the direction, so at step 0 stepping back is refused while stepping
        // forward is still judged by the line below. With lastStep 12, step 11 may go forward and
        // step 12 may not. If lastStep is 0, both directions are refused.
        if (command.direction == ReplayStepDirection::previous && state.replay->step <= 0)
            return because(AppCommandMessages::replayAtFirstStep);
        if (command.direction == ReplayStepDirection::next && state.replay->step >= state.replay->lastStep)
            return because(AppCommandMessages::replayAtLastStep);
        return std::nullopt;
    }
    Reason operator()(const C::ReplaySeek& command) const {
        if (!state.replay) return because(AppCommandAvailability::replayRequired);
        // Both ends are included: with lastStep 12, steps 0 and 12 are accepted while -1 and 13
        // are refused. Decoding an integer checks no such bound, so the range is enforced here.
        if (command.step < 0 || command.step > state.replay->lastStep)
            return because("That replay step is not available.");
        return std::nullopt;
    }
    Reason operator()(const C::ReplaySetSpeed&) const {
        if (!state.replay) return because(AppCommandAvailability::replayRequired);
        return std::nullopt;
    }

    // Practice play.
    Reason operator()(const C::StartPractice& command) const {
        // The persona is optional. Without one the command passes, while an id that matches no
        // persona is refused.
        if (command.personaID && !playPersonaFromRaw(*command.personaID))
            return because(AppCommandMessages::opponentUnavailable);
        return std::nullopt;
    }
    Reason operator()(const C::DealNextHand&) const {
        if (!state.play) return because(AppCommandAvailability::practiceRequired);
        // The counterpart of the rule for choosing an action: dealing needs a completed hand,
        // acting needs one still in progress, so the two are not available in the same state.
        if (!state.play->isHandComplete) return because("Finish the current hand first.");
        return std::nullopt;
    }
    Reason operator()(const C::ExitPractice&) const {
        if (!state.play) return because(AppCommandAvailability::practiceRequired);
        return std::nullopt;
    }
    Reason operator()(const C::ChoosePlayAction& command) const {
        if (!state.play) return because(AppCommandAvailability::practiceRequired);
        if (state.play->isHandComplete) return because(AppCommandMessages::handIsOver);
        // The action must be among the choices the play state offers at this moment, compared by
        // the raw id of the enum value.
        if (!hasChoice(state.play->choices, rawValue(command.choice))) return because(AppCommandMessages::actionNotLegal);
        return std::nullopt;
    }

    // Guided review.
    Reason operator()(const C::NextEvidenceHand&) const {
        if (!state.guidedReview) return because(AppCommandAvailability::guidedReviewRequired);
        // evidenceIndex counts from zero, so the last hand is at evidenceCount - 1. With 3 hands,
        // index 1 gives 2 >= 3 and may go on, while index 2 gives 3 >= 3 and is refused. With no
        // evidence the test refuses as well.
        if (state.guidedReview->evidenceIndex + 1 >= state.guidedReview->evidenceCount)
            return because(AppCommandMessages::noMoreEvidence);
        return std::nullopt;
    }
    Reason operator()(const C::ExplainMarkedDecision&) const {
        if (!state.guidedReview) return because(AppCommandAvailability::guidedReviewRequired);
        // The phase is held as a string, so this literal must match the state's spelling exactly;
        // with another spelling the command would stay available after the explanation.
        if (state.guidedReview->phase == "explain_actual_decision")
            return because(AppCommandMessages::decisionAlreadyExplained);
        return std::nullopt;
    }

    // Account and imports.
    Reason operator()(const C::SignOut&) const {
        if (!state.isSignedIn) return because("Sign in first.");
        return std::nullopt;
    }
    Reason operator()(const C::ManageAccount&) const {
        // Tested before the sign-in, so a player is not told to sign in for a function that would
        // still be unavailable afterwards.
        if (!state.hasAccountManagement) return because(AppCommandMessages::accountManagementOffline);
        if (!state.isSignedIn) return because("Sign in first.");
        return std::nullopt;
    }
    Reason operator()(const C::ScanHandHistoryFolder&) const {
        if (!state.hasHandHistoryDirectory) return because("Choose a hand-history folder before scanning it.");
        return std::nullopt;
    }
    Reason operator()(const C::SelectPokerAccount& command) const {
        // The account must be one of the configured choices; an empty list refuses every id.
        if (!hasChoice(state.pokerAccountChoices, command.accountID))
            return because(AppCommandMessages::pokerAccountNotConfigured);
        return std::nullopt;
    }
    Reason operator()(const C::RemovePokerAccount&) const {
        if (!state.selectedPokerAccountID) return because(AppCommandMessages::addPokerAccountFirst);
        return std::nullopt;
    }
    Reason operator()(const C::RemovePokerAccountFolder&) const {
        // The account is tested before the folder, so without a selected account the reason asks
        // for an account first.
        if (!state.selectedPokerAccountID) return because(AppCommandMessages::addPokerAccountFirst);
        if (!state.hasHandHistoryDirectory) return because(AppCommandMessages::noFolderToRemove);
        return std::nullopt;
    }

    // Memory.
    Reason needsHeroForMemory() const {
        if (!state.hasHero) return because("Set your PokerStars screen name before saving memory.");
        return std::nullopt;
    }
    Reason operator()(const C::SaveNote&) const { return needsHeroForMemory(); }
    Reason operator()(const C::BookmarkHand&) const { return needsHeroForMemory(); }
    Reason needsMemories() const {
        // Shared by forgetting one memory and clearing them all. It tells only whether anything is
        // remembered; the id in a dismissal is not looked at here.
        if (!state.hasMemories) return because("OXA has nothing remembered to forget.");
        return std::nullopt;
    }
    Reason operator()(const C::DismissMemory&) const { return needsMemories(); }
    Reason operator()(const C::ClearMemory&) const { return needsMemories(); }

    // The coach's own controls.
    Reason needsAssistant() const {
        if (!state.isAssistantAvailable) return because(NoopOxaAssistantControls::unavailable);
        return std::nullopt;
    }
    Reason operator()(const C::SetParticipation& command) const {
        if (auto reason = needsAssistant()) return reason;
        // Going Live needs the setting on, and this comes before the test for an unchanged state.
        // Other participation states do not depend on the setting.
        if (command.state == OxaParticipationState::live && !state.isLiveConversationEnabled)
            return because("Live conversations are off in Settings.");
        // Asking for the current state is refused, with the state's raw value put into the text.
        // This reason is built at run time, unlike the fixed messages elsewhere.
        if (command.state == state.participation) return "OXA is already " + std::string(rawValue(command.state)) + ".";
        return std::nullopt;
    }
    // Shared precondition of muting and unmuting: the assistant must be available and in Live.
    // Each of the two then tests the mute flag, so in Live exactly one of them is available at a
    // time.
    Reason liveMicrophone() const {
        if (auto reason = needsAssistant()) return reason;
        if (state.participation != OxaParticipationState::live) return because("The microphone is only open in Live.");
        return std::nullopt;
    }
    Reason operator()(const C::Mute&) const {
        if (auto reason = liveMicrophone()) return reason;
        if (state.isMuted) return because("The microphone is already muted.");
        return std::nullopt;
    }
    Reason operator()(const C::Unmute&) const {
        if (auto reason = liveMicrophone()) return reason;
        if (!state.isMuted) return because("The microphone is not muted.");
        return std::nullopt;
    }
    Reason operator()(const C::StopSpeaking&) const {
        // Does not go through the microphone test, so speech can be stopped outside Live as well.
        if (auto reason = needsAssistant()) return reason;
        if (!state.isSpeaking) return because("OXA is not speaking.");
        return std::nullopt;
    }

    // Catches commands that have no overload above. Overload resolution prefers a non-template
    // function when both match equally well, so this one does not hide a specific rule. A new
    // command without a rule therefore compiles and counts as available once the general checks
    // pass.
    template <class Always>
    Reason operator()(const Always&) const {
        return std::nullopt;
    }
};

} // namespace

std::optional<std::string> AppCommand::scopeMismatchReason(const AppState& state) const {
    const CommandScopeKind kind = scopeKind();
    if (kind == CommandScopeKind::none) return std::nullopt;
    // A scoped command that carries no activity id cannot be matched to anything open, so it is
    // refused as if its activity had closed.
    const auto commandActivityID = activityID();
    if (!commandActivityID) return because(AppCommandAvailability::activityClosed);
    // Without the record the command's own rule reports the missing activity.
    const auto open = openActivity(scopeTarget(name()), state);
    if (!open) return std::nullopt;
    // An id left over from an earlier activity is refused here, so a late press or tool call does
    // not act on the activity that has since replaced it.
    if (*commandActivityID != open->id) return because(AppCommandAvailability::activityClosed);
    // Runs after the activity has matched. A step command for activity a1 and step s2 is refused
    // when a1 is open at s3. An open activity without a step id refuses too, because otherwise two
    // empty optionals would compare equal and pass.
    if (kind == CommandScopeKind::step && (!open->stepID || stepID() != open->stepID))
        return because(AppCommandAvailability::stepMovedOn);
    return std::nullopt;
}

std::optional<std::string> AppCommand::academyPathReason(const AppState& state) const {
    // Applies the same rule that availability reaches through the visit, but without the coach,
    // scope and import checks before it.
    if (const auto* expand = as<ExpandChapter>()) return Rules{state}(*expand);
    return std::nullopt;
}

// The coach may run only commands its policy allows, and may not change the privacy switches
// or give a consent for the player: switching Live, the hold-to-talk hotkey or memory learning
// on, going Live, unmuting.
bool AppCommand::coachMayRun() const {
    // The policy is a necessary condition; the lines below can only narrow it, never grant a
    // command that the policy withholds.
    if (policy() != CommandPolicy::oxaAllowed) return false;
    // These two are refused in both directions, on and off, while the three switches below are
    // refused only when turned on. Turning memory learning off, for example, gets past these
    // tests.
    if (is<C::SetCrashReportingEnabled>() || is<C::SetUsageAnalyticsEnabled>()) return false;
    if (const auto* live = as<C::SetLiveConversationEnabled>(); live && live->enabled) return false;
    if (const auto* hotkey = as<C::SetQuickVoiceHotkeyEnabled>(); hotkey && hotkey->enabled) return false;
    if (const auto* memory = as<C::SetMemoryLearningEnabled>(); memory && memory->enabled) return false;
    if (const auto* participation = as<C::SetParticipation>();
        participation && participation->state == OxaParticipationState::live)
        return false;
    // Only unmuting is named here, so muting depends on its policy alone.
    return !is<C::Unmute>();
}

CommandAvailability AppCommand::availability(const AppState& state, AppCommandOrigin origin) const {
    // The coach's permission is judged before the state, so a forbidden command gives the coach
    // the same reason whatever is open. For the player this test is skipped.
    if (origin == AppCommandOrigin::oxa && !coachMayRun())
        return CommandAvailability::unavailable(std::string(AppCommandMessages::coachCannotPress));
    // Comes before the command's own rule, which knows only the current record and not whether the
    // command was meant for it.
    if (auto reason = scopeMismatchReason(state)) return CommandAvailability::unavailable(std::move(*reason));
    if (state.isImportScanning && waitsForImport(*this))
        return CommandAvailability::unavailable(std::string(AppCommandAvailability::importInProgress));
    // The visit picks the overload for the case the command holds; this is the last check, so an
    // empty result here means that nothing objects.
    if (auto reason = std::visit(Rules{state}, value)) return CommandAvailability::unavailable(std::move(*reason));
    return CommandAvailability::available();
}

} // namespace oxa
