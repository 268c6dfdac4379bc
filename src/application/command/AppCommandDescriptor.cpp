/*
 * Builds the ordered command table and finds its rows by name. Small helpers compose a row: text,
 * integer and flag make fields, then plain, onActivity and onStep choose scope and schema and hand
 * over to row, and within marks the finished row with its activity. all builds the table on first
 * use, and byName indexes it without copying. The index points into the table, so the rows must
 * not move or change once it exists.
 */
#include "application/command/AppCommandDescriptor.h"

#include "application/command/AppCommandCoding.h"
#include "application/practice/PlayPersona.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace oxa {

namespace {

using C = AppCommand;
using Kind = CommandArgumentField::Kind;
using Field = CommandArgumentField;
using Schema = CommandArgumentSchema;
using Activity = CommandActivity;

// Keeps the order of the array, which becomes the order of the enum list in the manifest. The size
// is deduced, so the shared constants and the arrays written in place in buildTable both fit.
template <class E, std::size_t N>
std::vector<std::string> rawValues(const std::array<E, N>& cases) {
    std::vector<std::string> values;
    for (E value : cases) values.emplace_back(rawValue(value));
    return values;
}

// Without enumValues the manifest carries no enum list for the field, which suits free text and
// identifiers. Pass a list only for a closed set, and keep it in step with what the argument's
// caseFromRaw overload accepts, since read parses the text through that overload.
Field text(std::string name, bool isRequired, std::string description,
           std::optional<std::vector<std::string>> enumValues = std::nullopt) {
    return {std::move(name), Kind::string, isRequired, std::move(description), std::move(enumValues)};
}

// propertySchema gives integer fields a minimum of 0, so a field made here is advertised as
// non-negative without saying so in its description.
Field integer(std::string name, bool isRequired, std::string description) {
    return {std::move(name), Kind::integer, isRequired, std::move(description), std::nullopt};
}

// The key is fixed to "enabled" and the field is required, so the on/off commands share one
// argument shape. The command's own argument list has to use the same key, because the schema and
// that list are declared separately.
Field flag(std::string description) { return {"enabled", Kind::boolean, true, std::move(description), std::nullopt}; }

// Takes the name and the decoder from the same Case, so a row cannot pair one command's name with
// another's decode function. The values follow the member order of AppCommandDescriptor; activity
// comes last and is left out, which keeps it at none until within sets it.
template <class Case>
AppCommandDescriptor row(std::string description, Schema schema, CommandScopeKind scopeKind,
                         CommandPolicy policy = CommandPolicy::oxaAllowed) {
    return {std::string(Case::name), std::move(description), std::move(schema), scopeKind, policy,
            &appcommandcoding::decode<Case>};
}

// For commands that are not tied to an open activity or step. A row that needs a policy but has no
// arguments must still pass Schema::empty(), because the policy comes after the schema.
template <class Case>
AppCommandDescriptor plain(std::string description, Schema schema = Schema::empty(),
                           CommandPolicy policy = CommandPolicy::oxaAllowed) {
    return row<Case>(std::move(description), std::move(schema), CommandScopeKind::none, policy);
}

// Scope kind and schema are chosen together here, so a row cannot declare the activity scope with
// a schema meant for another one. The fields in adding are the command's own and go through
// Schema::activity.
template <class Case>
AppCommandDescriptor onActivity(std::string description, std::vector<Field> adding = {},
                                CommandPolicy policy = CommandPolicy::oxaAllowed) {
    return row<Case>(std::move(description), Schema::activity(std::move(adding)), CommandScopeKind::activity, policy);
}

// Unlike the other helpers this one takes no policy, so a step command gets oxaAllowed from row's
// default. A step command that needs another policy needs a new parameter here.
template <class Case>
AppCommandDescriptor onStep(std::string description, std::vector<Field> adding = {}) {
    return row<Case>(std::move(description), Schema::step(std::move(adding)), CommandScopeKind::step);
}

// The row of a command that acts on one kind of open activity.
AppCommandDescriptor within(CommandActivity activity, AppCommandDescriptor descriptor) {
    // The descriptor was taken by value, so only this copy changes. Its scope kind stays as onStep
    // or onActivity set it: scope and activity are separate facts, and a drill row may have either
    // scope.
    descriptor.activity = activity;
    return descriptor;
}

// The order of the rows is the order of the manifest, and it enters the manifest hash. Moving a
// row or rewording a description therefore changes the hash even when no command behaves
// differently.
std::vector<AppCommandDescriptor> buildTable() {
    const auto tabs = rawValues(allAppTabs);
    const auto formats = rawValues(allGameFormats);
    // Listed by hand, so a new direction is advertised only after it is added here.
    const auto directions = rawValues(std::array{ReplayStepDirection::next, ReplayStepDirection::previous});
    const auto drillChoices = rawValues(allPokerChoiceIDs);
    // A copy, so that drillChoices keeps the full list for the drill row.
    auto playChoices = drillChoices;
    // remove shifts the other entries forward in their order and erase cuts off the leftover tail;
    // without the erase the vector would keep its old length. With the choices a, all-in, b the
    // result is a, b. The practice action row therefore does not offer all-in, while the drill row
    // does.
    playChoices.erase(std::remove(playChoices.begin(), playChoices.end(), rawValue(PokerChoiceID::allIn)),
                      playChoices.end());
    const auto personas = rawValues(allPlayPersonas);
    const auto speeds = rawValues(allReplayPlaybackSpeeds);
    // The same three sizes as in the AppTextSize overload of caseFromRaw. The two lists must
    // change together, or the manifest offers a size that decoding refuses, or hides one it
    // accepts.
    const auto sizes = rawValues(std::array{AppTextSize::small, AppTextSize::standard, AppTextSize::large});
    const auto states = rawValues(allOxaParticipationStates);

    // Shared by the rows that act on a leak, so key and description are the same in each. The
    // practice row has its own focusLeakID instead, because there the leak is optional.
    const Field leakID = Field::leakID();
    const Field handID = text("handID", true, "The hand identifier.");
    // Marks the actions the coach may point at but not press, such as signing out or deleting
    // data. The row only records the policy, so code that runs commands for the coach has to look
    // at it.
    const auto highlightOnly = CommandPolicy::oxaHighlightOnly;

    // In the rows below, the outer braces of an argument such as {{leakID}} make the Schema and
    // the inner ones its list of fields. onActivity and onStep take the bare list, because they
    // build the schema themselves. A command that works only in one kind of activity is wrapped in
    // within; leaving that out declares that it needs none in particular.
    return {
        plain<C::OpenRoute>("Open a tab at its root screen.", {{text("tab", true, "The tab to open.", tabs)}}),
        plain<C::GoBack>("Return to the previous screen or close the open overlay."),
        onActivity<C::ExitActivity>(
            "Leave the open lesson, drill, replay, practice session, or session review."),
        plain<C::SetAnalysisFormat>("Switch the analysis between cash and tournament hands and open Dashboard.",
                                    {{text("format", true, "The game format to analyze.", formats)}}),
        plain<C::OpenHelpTopic>("Open the Help Center, optionally on one topic.",
                                {{text("topicID", false, "A Help Center topic identifier.")}}),
        plain<C::OpenLeak>("Open a leak's review screen.", {{leakID}}),
        plain<C::OpenHand>("Open a hand replay, paused before a decision when one is given.",
                           {{handID, integer("decisionPointIndex", false, "The action index to pause before.")}}),
        plain<C::OpenSessionReview>("Open the session review for one of a leak's sessions.",
                                    {{leakID, text("sessionID", true, "The session identifier.")}}),
        plain<C::StartDrill>("Start the drill for a leak.", {{leakID}}),
        plain<C::AwaitRetest>("Open a trained leak and show how many new spots its retest still needs.", {{leakID}}),
        plain<C::OpenLesson>("Open an Academy lesson, or the recommended next lesson when none is named.",
                             {{text("lessonID", false, "The lesson identifier.")}}),
        plain<C::OpenNextLesson>("Open the recommended next Academy lesson."),
        plain<C::OpenLessonForLeak>("Open the Academy lesson mapped to a leak.", {{leakID}}),
        within(Activity::lesson, onStep<C::RevealLessonHint>("Show the hint for the open lesson check.")),
        within(Activity::lesson,
               onStep<C::SelectLessonChoice>(
                   "Answer the open lesson check with one of its choices.",
                   {text("choiceID", true, "A choice from the snapshot's choices for this command.")})),
        within(Activity::lesson, onStep<C::AdvanceLesson>("Continue past the current lesson step or its feedback.")),
        within(Activity::lesson,
               onStep<C::SubmitLessonAnswer>("Submit the choices selected on a multiple-selection or ordering check.")),
        within(Activity::lesson,
               onActivity<C::ContinueToNextLesson>("Start the next lesson after finishing this one.")),
        plain<C::ExpandChapter>("Expand an Academy chapter on the Academy screen.",
                                {{text("chapterID", true, "The chapter identifier.")}}),
        within(Activity::drill, onStep<C::RevealDrillHint>("Show the hint for the open drill spot.")),
        within(Activity::drill,
               onStep<C::SelectDrillChoice>("Answer the open drill spot.",
                                            {text("choiceID", true, "The poker action to submit.", drillChoices)})),
        within(Activity::drill,
               onStep<C::AdvanceDrill>("Move from the answered spot's feedback to the next spot or the summary.")),
        within(Activity::drill, onActivity<C::PauseDrill>("Pause the drill timer.")),
        within(Activity::drill, onActivity<C::ResumeDrill>("Resume a paused drill.")),
        within(Activity::drill, onActivity<C::FinishDrill>("Finish the drill from its summary.")),
        within(Activity::replay, onActivity<C::ReplayPlay>("Play the hand replay.")),
        within(Activity::replay, onActivity<C::ReplayPause>("Pause the hand replay.")),
        within(Activity::replay,
               onActivity<C::ReplayStep>("Step the hand replay one action forward or back.",
                                         {text("direction", true, "Which way to step.", directions)})),
        within(Activity::replay, onActivity<C::ReplaySeek>("Jump the hand replay to a step.",
                                                            {integer("step", true, "The replay step to show.")})),
        within(Activity::replay, onActivity<C::ReplaySetSpeed>("Change the replay speed.",
                                                                {text("speed", true, "The playback speed.", speeds)})),
        plain<C::StartPractice>(
            "Start a practice session against an opponent, or open the Play library when none is named.",
            {{text("personaID", false, "The opponent to practice against.", personas),
              text("focusLeakID", false, "A leak the session practices.")}}),
        within(Activity::practice, onActivity<C::DealNextHand>("Deal the next practice hand.")),
        within(Activity::practice, onActivity<C::ExitPractice>("Leave the practice session.")),
        within(Activity::practice,
               onActivity<C::ChoosePlayAction>(
                   "Take a poker action in the practice hand. OXA can point at it, never press it.",
                   {text("choiceID", true, "The poker action.", playChoices)}, highlightOnly)),
        plain<C::BeginGuidedReview>(
            "Start a guided review of a leak's evidence hands, opening the first hand at its decision.", {{leakID}}),
        within(Activity::guidedReview,
               onActivity<C::NextEvidenceHand>("Open the next evidence hand of the guided review.")),
        within(Activity::guidedReview,
               onActivity<C::ExplainMarkedDecision>(
                   "Move the guided review to explaining the decision the player made.")),
        plain<C::SignOut>("Sign out of OXAPoker.", Schema::empty(), highlightOnly),
        plain<C::ManageAccount>("Open account management on the website."),
        plain<C::SyncNow>("Refresh the analysis from the imported hands."),
        plain<C::ChooseHandHistoryFolder>("Choose the hand-history folder the selected poker account imports from."),
        plain<C::ScanHandHistoryFolder>("Scan the selected poker account's folder for new hands."),
        plain<C::ImportHandHistoryFile>("Import one hand-history file into the selected poker account."),
        plain<C::SelectPokerAccount>(
            "Switch to one of the configured poker accounts; the rest of the app shows its hands.",
            {{text("accountID", true, "An account from the snapshot's choices for this command.")}}),
        plain<C::AddPokerAccount>("Add a poker account from the folder where its hand histories are saved, or from "
                                  "one hand-history file."),
        plain<C::RemovePokerAccount>("Remove the selected poker account and everything imported for it.",
                                     Schema::empty(), highlightOnly),
        plain<C::RemovePokerAccountFolder>("Stop watching the selected poker account's hand-history folder."),
        plain<C::RevealDataInFinder>("Show the local data folder in the file manager."),
        plain<C::OpenPrivacyPolicy>("Open the privacy policy."),
        plain<C::OpenTerms>("Open the terms of service."),
        plain<C::SendFeedback>("Open the feedback composer."),
        plain<C::OpenDocs>("Open the Help Center."),
        plain<C::CheckForUpdates>("Check for a OXAPoker update."),
        plain<C::DeleteLocalData>("Delete this account's local data and sign out.", Schema::empty(), highlightOnly),
        plain<C::SetLiveConversationEnabled>("Allow or disallow hands-free Live conversations.",
                                             {{flag("Whether Live is allowed.")}}),
        plain<C::SetQuickVoiceHotkeyEnabled>("Turn the hold-to-talk hotkey on or off.",
                                             {{flag("Whether the hotkey is on.")}}),
        // The privacy switches are the player's alone: the coach may point at them, never press them.
        plain<C::SetCrashReportingEnabled>("Turn crash reporting on or off.",
                                           {{flag("Whether crash reports are sent.")}}, highlightOnly),
        plain<C::SetUsageAnalyticsEnabled>("Turn usage analytics on or off.",
                                           {{flag("Whether usage analytics are sent.")}}, highlightOnly),
        plain<C::SetMemoryLearningEnabled>("Let OXA learn from conversations, or stop it.",
                                           {{flag("Whether OXA learns from chats.")}}),
        plain<C::SetTextSize>("Change the app text size.", {{text("size", true, "The text size.", sizes)}}),
        plain<C::OpenImportSetup>("Open Settings at the hands and imports section."),
        plain<C::SaveNote>("Remember something the player said.", {{text("text", true, "The note to remember.")}}),
        plain<C::BookmarkHand>("Bookmark a hand for later review.",
                               {{handID, text("note", false, "Why the hand matters.")}}),
        plain<C::DismissMemory>("Forget one remembered item.", {{text("memoryID", true, "The memory identifier.")}}),
        plain<C::ClearMemory>("Forget everything OXA remembers about the player.", Schema::empty(), highlightOnly),
        plain<C::SetParticipation>("Switch OXA between Live, Listen, and Silent.",
                                   {{text("state", true, "The participation state.", states)}}),
        plain<C::Mute>("Mute the microphone during a Live conversation."),
        plain<C::Unmute>("Unmute the microphone during a Live conversation."),
        plain<C::StopSpeaking>("Stop OXA mid-reply."),
    };
}

} // namespace

// Returns a reference to the one table, so the addresses of its rows stay fixed while the program
// runs. byName relies on that, and callers may keep pointers to rows.
const std::vector<AppCommandDescriptor>& AppCommandDescriptor::all() {
    static const std::vector<AppCommandDescriptor> table = buildTable();
    return table;
}

// The map stores no text of its own: its keys are views of the names inside the rows, and its
// values are pointers to those rows. Its initialiser calls all(), so the table is finished before
// the map and, as statics are destroyed in reverse order, outlives it.
const AppCommandDescriptor* AppCommandDescriptor::byName(std::string_view name) {
    static const std::unordered_map<std::string_view, const AppCommandDescriptor*> lookup = [] {
        std::unordered_map<std::string_view, const AppCommandDescriptor*> byName;
        // The loop variable has to be a reference. A copy would be gone after each turn and leave
        // the key and pointer dangling. emplace keeps the first entry for a key, so if two rows
        // shared a name, the later one would appear in all() but could not be found by name.
        for (const auto& descriptor : all()) byName.emplace(descriptor.name, &descriptor);
        return byName;
    }();
    // Compares the exact characters: "open_route" is found, while "Open_Route" or a name with a
    // leading space gives null. Callers must check for null before using the row.
    const auto found = lookup.find(name);
    return found == lookup.end() ? nullptr : found->second;
}

} // namespace oxa
