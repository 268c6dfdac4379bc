#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/command/CommandAvailability.h"
#include "application/command/CommandPolicy.h"
#include "application/command/CommandScopeKind.h"
#include "application/command/PlainValue.h"
#include "application/command/ReplayStepDirection.h"
#include "application/navigation/AppTab.h"
#include "application/replay/ReplayPlaybackSpeed.h"
#include "application/settings/AppTextSize.h"
#include "domain/hand/GameFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

namespace oxa {

struct AppCommandDescriptor;
struct AppState;

// Who asks for a command: the player (a screen, a menu, a shortcut) or the coach (a tool call).
// The coach may run only what its policy allows.
enum class AppCommandOrigin { player, oxa };

// A command's snake_case name as a template argument, so commands that take the same
// arguments share one shape and stay distinct types.
template <std::size_t N>
struct AppCommandName {
    char text[N]{};
    constexpr AppCommandName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// One argument of a command case: the key it travels under and the member that holds it.
template <class Case, class Member>
struct AppCommandArgument {
    std::string_view key;
    Member Case::*member;
};

// Commands without arguments.
template <AppCommandName N>
struct NoArgumentAppCommand {
    static constexpr std::string_view name = N.view();
    static constexpr auto arguments() { return std::tuple{}; }
    friend bool operator==(const NoArgumentAppCommand&, const NoArgumentAppCommand&) = default;
};

// Commands issued against one open activity.
template <AppCommandName N>
struct ActivityAppCommand {
    static constexpr std::string_view name = N.view();
    std::string activityID;
    static constexpr auto arguments() {
        return std::tuple{AppCommandArgument<ActivityAppCommand, std::string>{"activityID", &ActivityAppCommand::activityID}};
    }
    friend bool operator==(const ActivityAppCommand&, const ActivityAppCommand&) = default;
};

// Commands issued against one step of an open activity.
template <AppCommandName N>
struct StepAppCommand {
    static constexpr std::string_view name = N.view();
    std::string activityID;
    std::string stepID;
    static constexpr auto arguments() {
        return std::tuple{AppCommandArgument<StepAppCommand, std::string>{"activityID", &StepAppCommand::activityID},
                          AppCommandArgument<StepAppCommand, std::string>{"stepID", &StepAppCommand::stepID}};
    }
    friend bool operator==(const StepAppCommand&, const StepAppCommand&) = default;
};

// Commands about one leak.
template <AppCommandName N>
struct LeakAppCommand {
    static constexpr std::string_view name = N.view();
    std::string leakID;
    static constexpr auto arguments() {
        return std::tuple{AppCommandArgument<LeakAppCommand, std::string>{"leakID", &LeakAppCommand::leakID}};
    }
    friend bool operator==(const LeakAppCommand&, const LeakAppCommand&) = default;
};

// Commands that turn one setting on or off.
template <AppCommandName N>
struct SwitchAppCommand {
    static constexpr std::string_view name = N.view();
    bool enabled = false;
    static constexpr auto arguments() {
        return std::tuple{AppCommandArgument<SwitchAppCommand, bool>{"enabled", &SwitchAppCommand::enabled}};
    }
    friend bool operator==(const SwitchAppCommand&, const SwitchAppCommand&) = default;
};

// Every action a screen, a menu or the coach can take: one of 69 commands, each with a fixed
// snake_case name and typed arguments. The cases are declared in the order of the descriptor
// table, which is the order of the manifest.
struct AppCommand {
    struct OpenRoute {
        static constexpr std::string_view name = "open_route";
        AppTab tab = AppTab::dashboard;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<OpenRoute, AppTab>{"tab", &OpenRoute::tab}};
        }
        friend bool operator==(const OpenRoute&, const OpenRoute&) = default;
    };
    using GoBack = NoArgumentAppCommand<"go_back">;
    using ExitActivity = ActivityAppCommand<"exit_activity">;
    struct SetAnalysisFormat {
        static constexpr std::string_view name = "set_analysis_format";
        GameFormat format = GameFormat::cash;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<SetAnalysisFormat, GameFormat>{"format", &SetAnalysisFormat::format}};
        }
        friend bool operator==(const SetAnalysisFormat&, const SetAnalysisFormat&) = default;
    };
    struct OpenHelpTopic {
        static constexpr std::string_view name = "open_help_topic";
        std::optional<std::string> topicID;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<OpenHelpTopic, std::optional<std::string>>{"topicID", &OpenHelpTopic::topicID}};
        }
        friend bool operator==(const OpenHelpTopic&, const OpenHelpTopic&) = default;
    };
    using OpenLeak = LeakAppCommand<"open_leak">;
    struct OpenHand {
        static constexpr std::string_view name = "open_hand";
        std::string handID;
        std::optional<int64_t> decisionPointIndex;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<OpenHand, std::string>{"handID", &OpenHand::handID},
                              AppCommandArgument<OpenHand, std::optional<int64_t>>{"decisionPointIndex",
                                                                                   &OpenHand::decisionPointIndex}};
        }
        friend bool operator==(const OpenHand&, const OpenHand&) = default;
    };
    struct OpenSessionReview {
        static constexpr std::string_view name = "open_session_review";
        std::string leakID;
        std::string sessionID;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<OpenSessionReview, std::string>{"leakID", &OpenSessionReview::leakID},
                AppCommandArgument<OpenSessionReview, std::string>{"sessionID", &OpenSessionReview::sessionID}};
        }
        friend bool operator==(const OpenSessionReview&, const OpenSessionReview&) = default;
    };
    using StartDrill = LeakAppCommand<"start_drill">;
    using AwaitRetest = LeakAppCommand<"await_retest">;
    struct OpenLesson {
        static constexpr std::string_view name = "open_lesson";
        std::optional<std::string> lessonID;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<OpenLesson, std::optional<std::string>>{"lessonID", &OpenLesson::lessonID}};
        }
        friend bool operator==(const OpenLesson&, const OpenLesson&) = default;
    };
    using OpenNextLesson = NoArgumentAppCommand<"open_next_lesson">;
    using OpenLessonForLeak = LeakAppCommand<"open_lesson_for_leak">;
    using RevealLessonHint = StepAppCommand<"reveal_lesson_hint">;
    struct SelectLessonChoice {
        static constexpr std::string_view name = "select_lesson_choice";
        std::string activityID;
        std::string stepID;
        std::string choiceID;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<SelectLessonChoice, std::string>{"activityID", &SelectLessonChoice::activityID},
                AppCommandArgument<SelectLessonChoice, std::string>{"stepID", &SelectLessonChoice::stepID},
                AppCommandArgument<SelectLessonChoice, std::string>{"choiceID", &SelectLessonChoice::choiceID}};
        }
        friend bool operator==(const SelectLessonChoice&, const SelectLessonChoice&) = default;
    };
    using AdvanceLesson = StepAppCommand<"advance_lesson">;
    using SubmitLessonAnswer = StepAppCommand<"submit_lesson_answer">;
    using ContinueToNextLesson = ActivityAppCommand<"continue_to_next_lesson">;
    struct ExpandChapter {
        static constexpr std::string_view name = "expand_chapter";
        std::string chapterID;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<ExpandChapter, std::string>{"chapterID", &ExpandChapter::chapterID}};
        }
        friend bool operator==(const ExpandChapter&, const ExpandChapter&) = default;
    };
    using RevealDrillHint = StepAppCommand<"reveal_drill_hint">;
    struct SelectDrillChoice {
        static constexpr std::string_view name = "select_drill_choice";
        std::string activityID;
        std::string stepID;
        PokerChoiceID choice = PokerChoiceID::fold;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<SelectDrillChoice, std::string>{"activityID", &SelectDrillChoice::activityID},
                AppCommandArgument<SelectDrillChoice, std::string>{"stepID", &SelectDrillChoice::stepID},
                AppCommandArgument<SelectDrillChoice, PokerChoiceID>{"choiceID", &SelectDrillChoice::choice}};
        }
        friend bool operator==(const SelectDrillChoice&, const SelectDrillChoice&) = default;
    };
    using AdvanceDrill = StepAppCommand<"advance_drill">;
    using PauseDrill = ActivityAppCommand<"pause_drill">;
    using ResumeDrill = ActivityAppCommand<"resume_drill">;
    using FinishDrill = ActivityAppCommand<"finish_drill">;
    using ReplayPlay = ActivityAppCommand<"replay_play">;
    using ReplayPause = ActivityAppCommand<"replay_pause">;
    struct ReplayStep {
        static constexpr std::string_view name = "replay_step";
        std::string activityID;
        ReplayStepDirection direction = ReplayStepDirection::next;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<ReplayStep, std::string>{"activityID", &ReplayStep::activityID},
                AppCommandArgument<ReplayStep, ReplayStepDirection>{"direction", &ReplayStep::direction}};
        }
        friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
    };
    struct ReplaySeek {
        static constexpr std::string_view name = "replay_seek";
        std::string activityID;
        int64_t step = 0;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<ReplaySeek, std::string>{"activityID", &ReplaySeek::activityID},
                              AppCommandArgument<ReplaySeek, int64_t>{"step", &ReplaySeek::step}};
        }
        friend bool operator==(const ReplaySeek&, const ReplaySeek&) = default;
    };
    struct ReplaySetSpeed {
        static constexpr std::string_view name = "replay_set_speed";
        std::string activityID;
        ReplayPlaybackSpeed speed = ReplayPlaybackSpeed::x1_0;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<ReplaySetSpeed, std::string>{"activityID", &ReplaySetSpeed::activityID},
                AppCommandArgument<ReplaySetSpeed, ReplayPlaybackSpeed>{"speed", &ReplaySetSpeed::speed}};
        }
        friend bool operator==(const ReplaySetSpeed&, const ReplaySetSpeed&) = default;
    };
    struct StartPractice {
        static constexpr std::string_view name = "start_practice";
        std::optional<std::string> personaID; // one of the practice personas' raw values
        std::optional<std::string> focusLeak;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<StartPractice, std::optional<std::string>>{"personaID", &StartPractice::personaID},
                AppCommandArgument<StartPractice, std::optional<std::string>>{"focusLeakID",
                                                                              &StartPractice::focusLeak}};
        }
        friend bool operator==(const StartPractice&, const StartPractice&) = default;
    };
    using DealNextHand = ActivityAppCommand<"deal_next_hand">;
    using ExitPractice = ActivityAppCommand<"exit_practice">;
    struct ChoosePlayAction {
        static constexpr std::string_view name = "choose_play_action";
        std::string activityID;
        PokerChoiceID choice = PokerChoiceID::fold;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<ChoosePlayAction, std::string>{"activityID", &ChoosePlayAction::activityID},
                AppCommandArgument<ChoosePlayAction, PokerChoiceID>{"choiceID", &ChoosePlayAction::choice}};
        }
        friend bool operator==(const ChoosePlayAction&, const ChoosePlayAction&) = default;
    };
    using BeginGuidedReview = LeakAppCommand<"begin_guided_review">;
    using NextEvidenceHand = ActivityAppCommand<"next_evidence_hand">;
    using ExplainMarkedDecision = ActivityAppCommand<"explain_marked_decision">;
    using SignOut = NoArgumentAppCommand<"sign_out">;
    using ManageAccount = NoArgumentAppCommand<"manage_account">;
    using SyncNow = NoArgumentAppCommand<"sync_now">;
    using ChooseHandHistoryFolder = NoArgumentAppCommand<"choose_hand_history_folder">;
    using ScanHandHistoryFolder = NoArgumentAppCommand<"scan_hand_history_folder">;
    using ImportHandHistoryFile = NoArgumentAppCommand<"import_hand_history_file">;
    struct SelectPokerAccount {
        static constexpr std::string_view name = "select_poker_account";
        std::string accountID;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<SelectPokerAccount, std::string>{"accountID", &SelectPokerAccount::accountID}};
        }
        friend bool operator==(const SelectPokerAccount&, const SelectPokerAccount&) = default;
    };
    using AddPokerAccount = NoArgumentAppCommand<"add_poker_account">;
    using RemovePokerAccount = NoArgumentAppCommand<"remove_poker_account">;
    using RemovePokerAccountFolder = NoArgumentAppCommand<"remove_poker_account_folder">;
    // The name the coach service knows; on this platform it shows the folder in the file manager.
    using RevealDataInFinder = NoArgumentAppCommand<"reveal_data_in_finder">;
    using OpenPrivacyPolicy = NoArgumentAppCommand<"open_privacy_policy">;
    using OpenTerms = NoArgumentAppCommand<"open_terms">;
    using SendFeedback = NoArgumentAppCommand<"send_feedback">;
    using OpenDocs = NoArgumentAppCommand<"open_docs">;
    using CheckForUpdates = NoArgumentAppCommand<"check_for_updates">;
    using DeleteLocalData = NoArgumentAppCommand<"delete_local_data">;
    using SetLiveConversationEnabled = SwitchAppCommand<"set_live_conversation_enabled">;
    using SetQuickVoiceHotkeyEnabled = SwitchAppCommand<"set_quick_voice_hotkey_enabled">;
    using SetCrashReportingEnabled = SwitchAppCommand<"set_crash_reporting_enabled">;
    using SetUsageAnalyticsEnabled = SwitchAppCommand<"set_usage_analytics_enabled">;
    using SetMemoryLearningEnabled = SwitchAppCommand<"set_memory_learning_enabled">;
    struct SetTextSize {
        static constexpr std::string_view name = "set_text_size";
        AppTextSize size = AppTextSize::standard;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<SetTextSize, AppTextSize>{"size", &SetTextSize::size}};
        }
        friend bool operator==(const SetTextSize&, const SetTextSize&) = default;
    };
    using OpenImportSetup = NoArgumentAppCommand<"open_import_setup">;
    struct SaveNote {
        static constexpr std::string_view name = "save_note";
        std::string text;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<SaveNote, std::string>{"text", &SaveNote::text}};
        }
        friend bool operator==(const SaveNote&, const SaveNote&) = default;
    };
    struct BookmarkHand {
        static constexpr std::string_view name = "bookmark_hand";
        std::string handID;
        std::optional<std::string> note;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<BookmarkHand, std::string>{"handID", &BookmarkHand::handID},
                              AppCommandArgument<BookmarkHand, std::optional<std::string>>{"note", &BookmarkHand::note}};
        }
        friend bool operator==(const BookmarkHand&, const BookmarkHand&) = default;
    };
    struct DismissMemory {
        static constexpr std::string_view name = "dismiss_memory";
        std::string memoryID;
        static constexpr auto arguments() {
            return std::tuple{AppCommandArgument<DismissMemory, std::string>{"memoryID", &DismissMemory::memoryID}};
        }
        friend bool operator==(const DismissMemory&, const DismissMemory&) = default;
    };
    using ClearMemory = NoArgumentAppCommand<"clear_memory">;
    struct SetParticipation {
        static constexpr std::string_view name = "set_participation";
        OxaParticipationState state = OxaParticipationState::silent;
        static constexpr auto arguments() {
            return std::tuple{
                AppCommandArgument<SetParticipation, OxaParticipationState>{"state", &SetParticipation::state}};
        }
        friend bool operator==(const SetParticipation&, const SetParticipation&) = default;
    };
    using Mute = NoArgumentAppCommand<"mute">;
    using Unmute = NoArgumentAppCommand<"unmute">;
    using StopSpeaking = NoArgumentAppCommand<"stop_speaking">;

    using Case = std::variant<
        OpenRoute, GoBack, ExitActivity, SetAnalysisFormat, OpenHelpTopic, OpenLeak, OpenHand, OpenSessionReview,
        StartDrill, AwaitRetest, OpenLesson, OpenNextLesson, OpenLessonForLeak, RevealLessonHint, SelectLessonChoice,
        AdvanceLesson, SubmitLessonAnswer, ContinueToNextLesson, ExpandChapter, RevealDrillHint, SelectDrillChoice,
        AdvanceDrill, PauseDrill, ResumeDrill, FinishDrill, ReplayPlay, ReplayPause, ReplayStep, ReplaySeek,
        ReplaySetSpeed, StartPractice, DealNextHand, ExitPractice, ChoosePlayAction, BeginGuidedReview,
        NextEvidenceHand, ExplainMarkedDecision, SignOut, ManageAccount, SyncNow, ChooseHandHistoryFolder,
        ScanHandHistoryFolder, ImportHandHistoryFile, SelectPokerAccount, AddPokerAccount, RemovePokerAccount,
        RemovePokerAccountFolder, RevealDataInFinder, OpenPrivacyPolicy, OpenTerms, SendFeedback, OpenDocs,
        CheckForUpdates, DeleteLocalData, SetLiveConversationEnabled, SetQuickVoiceHotkeyEnabled,
        SetCrashReportingEnabled, SetUsageAnalyticsEnabled, SetMemoryLearningEnabled, SetTextSize, OpenImportSetup,
        SaveNote, BookmarkHand, DismissMemory, ClearMemory, SetParticipation, Mute, Unmute, StopSpeaking>;

    static constexpr std::size_t caseCount = std::variant_size_v<Case>;
    template <class C>
    static constexpr bool isCase = []<class... Cases>(std::type_identity<std::variant<Cases...>>) {
        return (std::is_same_v<C, Cases> || ...);
    }(std::type_identity<Case>{});

    Case value;

    // A command is made from exactly one of its cases. Making it, copying, moving, destroying
    // and comparing it are all defined out of line, for every case: inline, each file that
    // includes this header instantiated the variant's machinery for all of its cases (a third
    // of such a file's compile time).
    template <class C>
    AppCommand(const C& command)
        requires isCase<C>;
    template <class C>
    AppCommand(C&& command)
        requires isCase<C>;
    AppCommand(const AppCommand&);
    AppCommand(AppCommand&&) noexcept;
    AppCommand& operator=(const AppCommand&);
    AppCommand& operator=(AppCommand&&) noexcept;
    ~AppCommand();

    // Decodes a command from its name and plain arguments. The name is compared exactly; the
    // first problem (unknown name, unexpected key, missing key in schema order, then each
    // argument in the order the command reads them) is thrown as AppCommandDecodingError.
    static AppCommand decode(std::string_view name, const PlainDictionary& arguments);
    // The same from a coach tool call's JSON argument members; null members count as absent.
    static AppCommand decodeJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments);
    // Whether the coach may run the command those JSON arguments decode to, as `coachMayRun`
    // tells; false for a command that does not decode (a name or arguments the manifest does
    // not know). A coach element's press is judged by it.
    static bool coachMayRunJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments);

    std::string_view name() const;
    const AppCommandDescriptor& descriptor() const;
    CommandScopeKind scopeKind() const;
    CommandPolicy policy() const;
    // The "activityID" or "stepID" the command carries; none for commands without one.
    std::optional<std::string> activityID() const;
    std::optional<std::string> stepID() const;
    // The arguments as decoding reads them, so a command with non-blank strings and values in
    // the schema's lists decodes back to itself. Absent optional arguments give no key.
    PlainDictionary argumentValues() const;

    // Whether the coach may run the command at all: its policy lets the coach run it, and it
    // gives no consent in the player's place (the privacy switches, switching Live or memory
    // learning on, going Live, unmuting).
    bool coachMayRun() const;
    // Whether the command can run in the state when the given party asks for it.
    CommandAvailability availability(const AppState& state, AppCommandOrigin origin = AppCommandOrigin::player) const;
    // The scope check alone: the activity or step the command names is no longer the open one.
    std::optional<std::string> scopeMismatchReason(const AppState& state) const;
    // The rule of "expand_chapter"; none for every other command.
    std::optional<std::string> academyPathReason(const AppState& state) const;

    template <class C>
    const C* as() const {
        return std::get_if<C>(&value);
    }
    template <class C>
    bool is() const {
        return std::holds_alternative<C>(value);
    }

    friend bool operator==(const AppCommand&, const AppCommand&);
};

} // namespace oxa
