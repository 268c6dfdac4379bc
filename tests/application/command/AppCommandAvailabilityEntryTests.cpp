/*
 * Checks the per-command list that AppCommandAvailabilityEntry::entries builds from an AppState,
 * with one entry for each descriptor in the command table. To judge a command by name,
 * probeCommand fills its arguments with samples from the state and the probe goes through the
 * ordinary availability rules; when no probe can be built, a reason chosen by name is used. The
 * tests cover both paths, the narrower view given to the coach's origin, the order of the list,
 * the choices offered with an entry, the probes themselves and the lookup of the activity a
 * command targets.
 */
#include "application/command/AppCommandAvailabilityEntry.h"
#include "application/command/AppCommandMessages.h"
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
using testing::stateWith;

// Marks a row that expects no refusal; rows compare against a reason only when this pointer is not
// null.
constexpr const char* entryAvailable = nullptr;

// Returns a reference into the caller's vector, so that vector must stay alive while the entry is
// used. An unknown name throws, which makes a misspelt row fail loudly instead of being compared
// with some other entry.
const AppCommandAvailabilityEntry& entryOf(const std::vector<AppCommandAvailabilityEntry>& entries,
                                           std::string_view name) {
    for (const auto& entry : entries)
        if (entry.descriptor->name == name) return entry;
    throw std::logic_error("no entry " + std::string(name));
}

// The command is held as a name and not as a built AppCommand, because choosing the arguments is
// part of what is being tested.
struct EntryRow {
    const char* why;
    AppState state;
    const char* command;
    const char* reason; // nullptr: available
};

// Each fallback rule, and the probes that reach the availability rules instead.
TEST(AppCommandAvailabilityEntries, FallBackToAReasonChosenByName) {
    // Advancing a lesson needs the ID of the current step. With the step removed there is nothing
    // to build a probe from, although the lesson itself is open.
    const AppState lessonWithoutStep = stateWith([](AppState& s) {
        s.lesson = lessonIn(LessonPhase::teach);
        s.lesson->stepID.reset();
    });
    // The fixture's check has neither choices nor a hint. One state therefore serves two rows:
    // answering falls back by name, while the hint command has all its arguments and reaches the
    // lesson rules.
    const AppState lessonWithoutChoices = stateWith([](AppState& s) { s.lesson = lessonIn(LessonPhase::check); });
    // The drill fixture brings its own choices, so they are cleared to leave the choice command
    // without a sample. Feedback is the phase from which advance_drill is available.
    const AppState drillWithoutChoices = stateWith([](AppState& s) {
        s.drill = drillIn(DrillPhase::feedback);
        s.drill->choices.clear();
    });
    // A choice is present, but "limp" is not a known poker choice and cannot be decoded into a
    // command. The result has to match that of a drill with no choices.
    const AppState drillWithAForeignChoice = stateWith([](AppState& s) {
        s.drill = drillIn(DrillPhase::question);
        s.drill->choices = {{"limp", "Limp"}};
    });
    const AppState playWithoutChoices = stateWith([](AppState& s) { s.play = playWith(false); });
    // The hand does offer a choice, yet all_in makes no valid practice action, so this state ends
    // in the same fallback as a hand without choices.
    const AppState playOfferingAllIn = stateWith([](AppState& s) { s.play = playWith(false, {{"all_in", "All-in"}}); });

    // Rows whose text starts with a number expect the fallback, and that number groups rows by the
    // rule they reach. The others expect a probe to be built, so their reason, or their
    // availability, comes from the availability rules. For example, open_session_review falls back
    // while only hasAnalysis is set, and becomes available once a deep-dive leak and a session ID
    // are there to be used as arguments.
    const std::vector<EntryRow> rows{
        {"1: no lesson", AppState{}, "reveal_lesson_hint", "Open an Academy lesson first."},
        {"1: no lesson", AppState{}, "continue_to_next_lesson", "Open an Academy lesson first."},
        {"2: no drill", AppState{}, "pause_drill", "Open a drill first."},
        {"3: no replay", AppState{}, "replay_play", "Open a hand replay first."},
        {"4: no practice session", AppState{}, "deal_next_hand", "Start a practice session first."},
        {"4: no practice session", AppState{}, "exit_practice", "Start a practice session first."},
        {"4: no practice session", AppState{}, "choose_play_action", "Start a practice session first."},
        {"5: no guided review", AppState{}, "next_evidence_hand", "Start a guided review first."},
        {"6: nothing on the route", AppState{}, "exit_activity",
         "No lesson, drill, replay, practice, or review is open."},
        {"7: no deep-dive sessions", stateWith([](AppState& s) { s.hasAnalysis = true; }), "open_session_review",
         "Open a leak with session evidence first."},
        {"8: a lesson without choices", lessonWithoutChoices, "select_lesson_choice",
         "There is no open check to answer."},
        {"9: a drill without choices", drillWithoutChoices, "select_drill_choice", "There is no active drill question."},
        {"9: a choice outside the schema does not decode", drillWithAForeignChoice, "select_drill_choice",
         "There is no active drill question."},
        {"10: a lesson without a current step", lessonWithoutStep, "advance_lesson", "Not available on this screen."},
        {"10: a hand offering no choices", playWithoutChoices, "choose_play_action", "Not available on this screen."},
        {"10: practice play takes no all-in", playOfferingAllIn, "choose_play_action", "Not available on this screen."},
        {"the probe reaches the lesson rules", lessonWithoutChoices, "reveal_lesson_hint",
         "This check does not have a hint."},
        {"the probe reaches the drill rules", drillWithoutChoices, "advance_drill", entryAvailable},
        {"a probe with the sample session", stateWith([](AppState& s) {
             // All three values are needed: the analysis passes the rule for leaks, and the leak
             // and its session supply the two arguments of the probe.
             s.hasAnalysis = true;
             s.deepDiveLeakID = "leak.a";
             s.deepDiveSessionIDs = {"S1"};
         }),
         "open_session_review", entryAvailable},
        {"a leak sample stands in without an analysis", AppState{}, "open_leak",
         "Import hands before OXAPoker can review a leak."},
        {"a chapter sample stands in without chapters", AppState{}, "expand_chapter",
         "Academy content is not loaded yet."},
        {"the first chapter", stateWith([](AppState& s) {
             // The sample is taken from this list, so a loaded path always contains the probed
             // chapter and the unknown-chapter refusal cannot arise.
             s.hasAcademyOverview = true;
             s.academyChapterIDs = {"chapter-1"};
         }),
         "expand_chapter", entryAvailable},
        {"an account sample stands in without accounts", AppState{}, "select_poker_account",
         "That poker account is not configured."},
        {"the selected account", stateWith([](AppState& s) {
             s.selectedPokerAccountID = "ACC-1";
             s.pokerAccountChoices = {{"ACC-1", "PokerStars · hero"}};
         }),
         "select_poker_account", entryAvailable},
        {"the replay's own step", stateWith([](AppState& s) { s.replay = replayAt(4, 4); }), "replay_seek", entryAvailable},
        {"a command without arguments always has a probe", AppState{}, "go_back", "There is no previous screen to go back to."},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.command) + ": " + row.why);
        const auto entries = AppCommandAvailabilityEntry::entries(row.state);
        const auto& entry = entryOf(entries, row.command);
        // Availabilities are compared whole, so a refusal with a different reason fails too.
        if (row.reason)
            EXPECT_EQ(entry.availability, CommandAvailability::unavailable(row.reason));
        else
            EXPECT_EQ(entry.availability, CommandAvailability::available());
    }
}

// The coach's view is judged with the coach's origin: what only the player may do (a
// highlight-only command, a privacy switch, giving a consent) is never listed to the coach as
// available, though the same state offers it to the player.
TEST(AppCommandAvailabilityEntries, TheCoachsViewListsNothingItMayNotRun) {
    // The state has to satisfy each refused command's own rule, such as memories for clear_memory,
    // a selected account for remove_poker_account, and a muted live coach for unmute. Otherwise a
    // refusal could come from the state and say nothing about the origin.
    const AppState state = stateWith([](AppState& s) {
        s.pokerAccountChoices = {{"ACC-1", "PokerStars · hero"}};
        s.selectedPokerAccountID = "ACC-1";
        s.leakChoices = {{"leak.a", "Folding too much"}};
        s.hasMemories = true;
        s.hasAnalysis = true;
        s.isAssistantAvailable = true;
        s.participation = OxaParticipationState::live;
        s.isMuted = true;
    });
    const struct {
        const char* command;
        const char* why;
    } refused[] = {
        {"sign_out", "highlight only"},
        {"delete_local_data", "highlight only"},
        {"remove_poker_account", "highlight only"},
        {"clear_memory", "highlight only"},
        {"set_crash_reporting_enabled", "a privacy switch"},
        {"set_usage_analytics_enabled", "a privacy switch"},
        {"unmute", "the microphone's consent"},
    };
    // Both lists come from the same state. Leaving out the origin judges for the player, so any
    // difference between the lists is due to the origin alone.
    const auto forPlayer = AppCommandAvailabilityEntry::entries(state);
    const auto forCoach = AppCommandAvailabilityEntry::entries(state, AppCommandOrigin::oxa);
    for (const auto& row : refused) {
        SCOPED_TRACE(std::string(row.command) + ": " + row.why);
        EXPECT_EQ(entryOf(forCoach, row.command).availability,
                  CommandAvailability::unavailable(std::string(AppCommandMessages::coachCannotPress)));
        EXPECT_EQ(entryOf(forPlayer, row.command).availability, CommandAvailability::available())
            << "the player may, in the same state";
    }
    // A consent the coach may withdraw but never give: listed to it for switching off only.
    const struct {
        const char* command;
        const char* why;
    } consents[] = {
        {"set_live_conversation_enabled", "the Live consent, switched on"},
        {"set_memory_learning_enabled", "memory learning, switched on"},
    };
    for (const auto& row : consents) {
        SCOPED_TRACE(std::string(row.command) + ": " + row.why);
        const auto& descriptor = *AppCommandDescriptor::byName(row.command);
        EXPECT_EQ(entryOf(forCoach, row.command).availability, CommandAvailability::available()) << "to switch off";
        // The command is decoded by hand with enabled set to true, because the coach's own probe
        // uses false. Together the checks show that the listed availability covers switching off
        // and that switching on is still refused.
        const auto switchOn = AppCommand::decode(row.command, PlainDictionary{{"enabled", true}});
        EXPECT_EQ(switchOn.availability(state, AppCommandOrigin::oxa),
                  CommandAvailability::unavailable(std::string(AppCommandMessages::coachCannotPress)));
        EXPECT_EQ(AppCommandAvailabilityEntry::probeCommand(descriptor, state, AppCommandOrigin::oxa),
                  AppCommand::decode(row.command, PlainDictionary{{"enabled", false}}));
        EXPECT_EQ(entryOf(forPlayer, row.command).availability, CommandAvailability::available());
    }
    // Sweeps the whole list, so a command with a stricter policy is covered here even when it has
    // no row in the table above.
    for (const auto& entry : forCoach) {
        if (entry.descriptor->policy != CommandPolicy::oxaAllowed) {
            EXPECT_FALSE(entry.availability.isAvailable()) << entry.descriptor->name;
        }
    }
    EXPECT_EQ(entryOf(forCoach, "open_leak").availability, CommandAvailability::available()) << "the rest stays";
}

TEST(AppCommandAvailabilityEntries, KeepTheTableOrderWhateverTheState) {
    // Opens several activities at once and starts a scan, to show that neither changes the number
    // or the order of the entries.
    const AppState busy = stateWith([](AppState& s) {
        s.lesson = lessonIn(LessonPhase::check);
        s.drill = drillIn(DrillPhase::question);
        s.replay = replayAt(1, 3);
        s.play = playWith(false, {{"fold", "Fold"}});
        s.isImportScanning = true;
    });
    for (const AppState& state : {AppState{}, busy}) {
        const auto entries = AppCommandAvailabilityEntry::entries(state);
        // Fatal, because the loop indexes the descriptor table with positions taken from entries.
        ASSERT_EQ(entries.size(), AppCommandDescriptor::all().size());
        // Addresses are compared, not names: an entry has to point at the descriptor in the shared
        // table itself, at the same index.
        for (size_t index = 0; index < entries.size(); ++index)
            EXPECT_EQ(entries[index].descriptor, &AppCommandDescriptor::all()[index]);
    }
}

TEST(AppCommandAvailabilityEntries, OfferTheChoicesOfPickedArguments) {
    const std::vector<CommandChoice> accounts{{"ACC-1", "PokerStars · hero"}, {"ACC-2", "GGPoker · Hero"}};
    const std::vector<CommandChoice> leaks{{"leak.a", "Folding too much"}};
    // The scan is switched on deliberately. It blocks choosing an account, which lets the test
    // show that the choices are listed even for a command that is unavailable.
    const AppState state = stateWith([&](AppState& s) {
        s.pokerAccountChoices = accounts;
        s.leakChoices = leaks;
        s.isImportScanning = true;
        s.lesson = lessonIn(LessonPhase::check);
        s.lesson->choices = {{"a", "Raise"}};
        s.play = playWith(false, {{"call", "Call"}});
    });
    const auto entries = AppCommandAvailabilityEntry::entries(state);
    const auto& account = entryOf(entries, "select_poker_account");
    EXPECT_EQ(account.choices, accounts) << "offered whatever the availability";
    EXPECT_EQ(account.availability, CommandAvailability::unavailable("Wait for the current import to finish."));
    // These four commands take a leak and share one list of choices. begin_guided_review is also
    // built from a leak, but the end of this test expects no choices for it.
    for (const char* name : {"open_leak", "start_drill", "open_lesson_for_leak", "await_retest"})
        EXPECT_EQ(entryOf(entries, name).choices, leaks) << name;
    EXPECT_EQ(entryOf(entries, "select_lesson_choice").choices, (std::vector<CommandChoice>{{"a", "Raise"}}));
    EXPECT_EQ(entryOf(entries, "choose_play_action").choices, (std::vector<CommandChoice>{{"call", "Call"}}));
    // No drill is open in this state, so the argument has nothing to pick from and the list is
    // empty.
    EXPECT_TRUE(entryOf(entries, "select_drill_choice").choices.empty());
    EXPECT_TRUE(entryOf(entries, "go_back").choices.empty());
    EXPECT_TRUE(entryOf(entries, "begin_guided_review").choices.empty());
}

TEST(AppCommandAvailabilityEntries, ProbeWithSamplesFromTheState) {
    // Returns an optional, which is empty when the state lacks a required argument. The descriptor
    // lookup is dereferenced directly, so names passed here must exist in the command table.
    const auto probe = [](std::string_view name, const AppState& state) {
        return AppCommandAvailabilityEntry::probeCommand(*AppCommandDescriptor::byName(name), state);
    };
    // A coach that is already live is probed with silent and not with live, which the rules would
    // refuse as the current participation.
    EXPECT_EQ(probe("set_participation", AppState{}), AppCommand(C::SetParticipation{OxaParticipationState::listen}));
    EXPECT_EQ(probe("set_participation", stateWith([](AppState& s) { s.participation = OxaParticipationState::live; })),
              AppCommand(C::SetParticipation{OxaParticipationState::silent}));
    // The leak sample is taken in a fixed order: the deep dive's leak, then the first known leak
    // ID, then the placeholder "leak". Here leak.b wins although leakIDs lists only leak.a.
    EXPECT_EQ(probe("open_leak", stateWith([](AppState& s) {
                        s.deepDiveLeakID = "leak.b";
                        s.leakIDs = {"leak.a"};
                    })),
              AppCommand(C::OpenLeak{"leak.b"}));
    EXPECT_EQ(probe("open_leak", stateWith([](AppState& s) { s.leakIDs = {"leak.a", "leak.b"}; })),
              AppCommand(C::OpenLeak{"leak.a"}));
    EXPECT_EQ(probe("open_leak", AppState{}), AppCommand(C::OpenLeak{"leak"}));
    EXPECT_EQ(probe("select_poker_account", stateWith([](AppState& s) { s.pokerAccountChoices = {{"ACC-2", "x"}}; })),
              AppCommand(C::SelectPokerAccount{"ACC-2"}));
    // The open replay supplies the hand. The expected ID is read from a second fixture replay,
    // since the fixture's hand does not depend on the step.
    EXPECT_EQ(probe("open_hand", stateWith([](AppState& s) { s.replay = replayAt(2, 9); })),
              AppCommand(C::OpenHand{testing::replayAt(0, 0).handID, std::nullopt}));
    // The generated identifier cannot be known in advance, so the test only checks that it parses
    // as a UUID. The assertion before it guards the dereference.
    const auto placeholder = probe("open_hand", AppState{});
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(Uuid::parse(placeholder->as<C::OpenHand>()->handID)) << "a fresh identifier without a replay";
    // Seeking to the step the replay is on keeps the probe within range whatever the length of the
    // hand.
    EXPECT_EQ(probe("replay_seek", stateWith([](AppState& s) { s.replay = replayAt(3, 9); })),
              AppCommand(C::ReplaySeek{"R1", 3}));
    // Both arguments are optional and stay empty, which needs nothing from the state.
    EXPECT_EQ(probe("start_practice", AppState{}), AppCommand(C::StartPractice{std::nullopt, std::nullopt}));
    EXPECT_EQ(probe("save_note", AppState{}), AppCommand(C::SaveNote{"note"}));
    // Both commands need IDs of something open and have no placeholder for them. An empty result
    // here is what sends entries to the reason chosen by name.
    EXPECT_EQ(probe("pause_drill", AppState{}), std::nullopt);
    EXPECT_EQ(probe("open_session_review", AppState{}), std::nullopt);
}

TEST(AppCommandAvailabilityEntries, FindTheActivityACommandTargets) {
    // Five activities are open together, so every expected ID shows that the command's name, and
    // not the order of the fields, selects the activity.
    const AppState state = stateWith([](AppState& s) {
        s.lesson = lessonIn(LessonPhase::check);
        s.drill = drillIn(DrillPhase::question);
        s.replay = replayAt(0, 3);
        s.play = playWith(false);
        s.guidedReview = testing::reviewAt(0, 2);
        // exit_activity belongs to no single kind of activity and follows the route. With the
        // practice session as the route's detail it must resolve to P1, although a lesson and a
        // drill are open too.
        s.route = AppRoute::forTab(AppTab::play).replacingDetail(AppRoute::Detail::playSession("P1"));
    });
    const auto target = [&](std::string_view name) { return AppCommandAvailabilityEntry::activityID(name, state); };
    EXPECT_EQ(target("select_lesson_choice"), "L1");
    EXPECT_EQ(target("finish_drill"), "D2");
    EXPECT_EQ(target("replay_set_speed"), "R1");
    EXPECT_EQ(target("exit_practice"), "P1");
    EXPECT_EQ(target("choose_play_action"), "P1");
    EXPECT_EQ(target("explain_marked_decision"), "G1");
    EXPECT_EQ(target("exit_activity"), "P1");
    EXPECT_EQ(AppCommandAvailabilityEntry::activityID("finish_drill", AppState{}), std::nullopt);
}

} // namespace
} // namespace oxa
