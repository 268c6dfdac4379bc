/*
 * Checks that the command cases, the descriptor table and the decoder agree on names, arguments
 * and order. A shared table of commands with their JSON arguments is run both ways: from command
 * to argument values, and from values or JSON text back to an equal command. A second table of
 * malformed calls drives a parameterised test that pins the kind and the sentence of the first
 * error. The remaining tests fix what decoding accepts or converts, the relations among the fields
 * of a descriptor, and how nulls vanish when JSON becomes plain values. Position carries meaning
 * throughout: row, variant index and descriptor index must be the same number.
 */
#include "application/command/AppCommand.h"
#include "application/command/AppCommandDescriptor.h"

#include <gtest/gtest.h>

#include <set>

namespace oxa {
namespace {

using C = AppCommand;

// Pairs a command with the JSON that its arguments must produce. The text is parsed before it is
// compared, so spacing is free, but a missing or additional key fails the test.
struct VocabularyRow {
    AppCommand command;
    const char* arguments; // the argument dictionary as JSON text
};

// One command of every case, in the order of the table, with its arguments as they travel.
const std::vector<VocabularyRow>& vocabulary() {
    // Built on the first call and then shared, so the returned reference stays valid between
    // tests. A new case needs its row at the position of its variant index, because both the size
    // and the index are compared. An unset optional argument contributes no key: OpenLesson with
    // nullopt gives {}, and BookmarkHand with "H1" and nullopt gives handID alone.
    static const std::vector<VocabularyRow> rows{
        {C::OpenRoute{AppTab::play}, R"({"tab":"play"})"},
        {C::GoBack{}, "{}"},
        {C::ExitActivity{"A1"}, R"({"activityID":"A1"})"},
        {C::SetAnalysisFormat{GameFormat::tournament}, R"({"format":"tournament"})"},
        {C::OpenHelpTopic{"imports"}, R"({"topicID":"imports"})"},
        {C::OpenLeak{" leak.a "}, R"({"leakID":" leak.a "})"},
        {C::OpenHand{"H1", 4}, R"({"handID":"H1","decisionPointIndex":4})"},
        {C::OpenSessionReview{"leak.a", "S1"}, R"({"leakID":"leak.a","sessionID":"S1"})"},
        {C::StartDrill{"leak.a"}, R"({"leakID":"leak.a"})"},
        {C::AwaitRetest{"leak.a"}, R"({"leakID":"leak.a"})"},
        {C::OpenLesson{std::nullopt}, "{}"},
        {C::OpenNextLesson{}, "{}"},
        {C::OpenLessonForLeak{"leak.a"}, R"({"leakID":"leak.a"})"},
        {C::RevealLessonHint{"L1", "step-2"}, R"({"activityID":"L1","stepID":"step-2"})"},
        {C::SelectLessonChoice{"L1", "step-2", "Any Choice"},
         R"({"activityID":"L1","stepID":"step-2","choiceID":"Any Choice"})"},
        {C::AdvanceLesson{"L1", "step-2"}, R"({"activityID":"L1","stepID":"step-2"})"},
        {C::SubmitLessonAnswer{"L1", "step-2"}, R"({"activityID":"L1","stepID":"step-2"})"},
        {C::ContinueToNextLesson{"L1"}, R"({"activityID":"L1"})"},
        {C::ExpandChapter{"chapter-1"}, R"({"chapterID":"chapter-1"})"},
        {C::RevealDrillHint{"D1", "spot-1"}, R"({"activityID":"D1","stepID":"spot-1"})"},
        {C::SelectDrillChoice{"D1", "spot-1", PokerChoiceID::allIn},
         R"({"activityID":"D1","stepID":"spot-1","choiceID":"all_in"})"},
        {C::AdvanceDrill{"D1", "spot-1"}, R"({"activityID":"D1","stepID":"spot-1"})"},
        {C::PauseDrill{"D1"}, R"({"activityID":"D1"})"},
        {C::ResumeDrill{"D1"}, R"({"activityID":"D1"})"},
        {C::FinishDrill{"D1"}, R"({"activityID":"D1"})"},
        {C::ReplayPlay{"R1"}, R"({"activityID":"R1"})"},
        {C::ReplayPause{"R1"}, R"({"activityID":"R1"})"},
        {C::ReplayStep{"R1", ReplayStepDirection::previous}, R"({"activityID":"R1","direction":"previous"})"},
        {C::ReplaySeek{"R1", -1}, R"({"activityID":"R1","step":-1})"},
        {C::ReplaySetSpeed{"R1", ReplayPlaybackSpeed::x0_5}, R"({"activityID":"R1","speed":"0.5x"})"},
        {C::StartPractice{"callingStation", "leak.a"}, R"({"personaID":"callingStation","focusLeakID":"leak.a"})"},
        {C::DealNextHand{"P1"}, R"({"activityID":"P1"})"},
        {C::ExitPractice{"P1"}, R"({"activityID":"P1"})"},
        {C::ChoosePlayAction{"P1", PokerChoiceID::raise}, R"({"activityID":"P1","choiceID":"raise"})"},
        {C::BeginGuidedReview{"leak.a"}, R"({"leakID":"leak.a"})"},
        {C::NextEvidenceHand{"G1"}, R"({"activityID":"G1"})"},
        {C::ExplainMarkedDecision{"G1"}, R"({"activityID":"G1"})"},
        {C::SignOut{}, "{}"},
        {C::ManageAccount{}, "{}"},
        {C::SyncNow{}, "{}"},
        {C::ChooseHandHistoryFolder{}, "{}"},
        {C::ScanHandHistoryFolder{}, "{}"},
        {C::ImportHandHistoryFile{}, "{}"},
        {C::SelectPokerAccount{"ACC-1"}, R"({"accountID":"ACC-1"})"},
        {C::AddPokerAccount{}, "{}"},
        {C::RemovePokerAccount{}, "{}"},
        {C::RemovePokerAccountFolder{}, "{}"},
        {C::RevealDataInFinder{}, "{}"},
        {C::OpenPrivacyPolicy{}, "{}"},
        {C::OpenTerms{}, "{}"},
        {C::SendFeedback{}, "{}"},
        {C::OpenDocs{}, "{}"},
        {C::CheckForUpdates{}, "{}"},
        {C::DeleteLocalData{}, "{}"},
        {C::SetLiveConversationEnabled{true}, R"({"enabled":true})"},
        {C::SetQuickVoiceHotkeyEnabled{false}, R"({"enabled":false})"},
        {C::SetCrashReportingEnabled{true}, R"({"enabled":true})"},
        {C::SetUsageAnalyticsEnabled{false}, R"({"enabled":false})"},
        {C::SetMemoryLearningEnabled{true}, R"({"enabled":true})"},
        {C::SetTextSize{AppTextSize::large}, R"({"size":"large"})"},
        {C::OpenImportSetup{}, "{}"},
        {C::SaveNote{"I tilt after bad beats.\nEvery time."}, R"({"text":"I tilt after bad beats.\nEvery time."})"},
        {C::BookmarkHand{"H1", std::nullopt}, R"({"handID":"H1"})"},
        {C::DismissMemory{"M1"}, R"({"memoryID":"M1"})"},
        {C::ClearMemory{}, "{}"},
        {C::SetParticipation{OxaParticipationState::listen}, R"({"state":"listen"})"},
        {C::Mute{}, "{}"},
        {C::Unmute{}, "{}"},
        {C::StopSpeaking{}, "{}"},
    };
    return rows;
}

// Ties four sources of one name together for each row: the command, its descriptor, the table
// entry at the same index and the name that the decoder accepts.
TEST(AppCommandVocabulary, EveryCommandDecodesFromItsArgumentsAndWritesThemBack) {
    const auto& rows = vocabulary();
    // The size checks are fatal because the loop uses one counter for the rows and for the
    // descriptor table; with a shorter table it would read past the end.
    ASSERT_EQ(rows.size(), AppCommand::caseCount);
    ASSERT_EQ(AppCommandDescriptor::all().size(), AppCommand::caseCount);
    // The set stores views, not copies, so it relies on name() referring to text that outlives the
    // loop.
    std::set<std::string_view> names;
    for (size_t index = 0; index < rows.size(); ++index) {
        const auto& [command, arguments] = rows[index];
        SCOPED_TRACE(std::string(command.name()));
        // OpenRoute must be alternative 0 and GoBack alternative 1. Swapping two cases in the
        // variant without swapping their rows fails on both.
        EXPECT_EQ(command.value.index(), index) << "the rows follow the order of the cases";
        EXPECT_TRUE(names.insert(command.name()).second) << "names are unique";
        EXPECT_EQ(command.descriptor().name, command.name());
        // This looks the descriptor up by position, whereas the check before it asks the command.
        // An entry with the right content in the wrong place is caught here.
        EXPECT_EQ(AppCommandDescriptor::all()[index].name, command.name());

        // Types count as well as values: ReplaySeek{"R1", -1} has to give step as a number, and
        // SetLiveConversationEnabled{true} has to give a boolean, not the word.
        EXPECT_EQ(toJson(command.argumentValues()), Json::parse(arguments));
        // Goes back from the plain values without any JSON text in between. Equality with the
        // starting command shows that neither direction loses an argument.
        EXPECT_EQ(AppCommand::decode(command.name(), command.argumentValues()), command);
        // The named local keeps the parsed value in place while it is decoded. objectValue() is
        // dereferenced without a check, so the text of a row must be a JSON object.
        const auto json = OxaJSONValue::fromJSONText(arguments);
        // The second entry point starts from JSON values and has to arrive at the same command as
        // the first.
        EXPECT_EQ(AppCommand::decodeJSON(command.name(), *json.objectValue()), command);
    }
}

// The expected ids come from the JSON of the row, not from the command, so an accessor that
// forgets a case shows up as nullopt against a real id.
TEST(AppCommandVocabulary, ActivityAndStepIdentifiersAreThoseTheCommandCarries) {
    for (const auto& [command, arguments] : vocabulary()) {
        SCOPED_TRACE(std::string(command.name()));
        const Json json = Json::parse(arguments);
        // The key is looked up before it is read because json is const, and reading a missing key
        // of a const object is undefined. OpenLeak thus expects nullopt for both ids, while
        // AdvanceDrill{"D1", "spot-1"} expects D1 and spot-1.
        const auto expected = [&](const char* key) -> std::optional<std::string> {
            if (!json.contains(key)) return std::nullopt;
            return json[key].get<std::string>();
        };
        EXPECT_EQ(command.activityID(), expected("activityID"));
        EXPECT_EQ(command.stepID(), expected("stepID"));
        // A command carries "activityID" exactly when its scope is an activity or a step of one.
        EXPECT_EQ(command.activityID().has_value(), command.scopeKind() != CommandScopeKind::none);
        // Together with the check above, a step scope means that both ids are present, an activity
        // scope that just the first is, and no scope that neither is.
        EXPECT_EQ(command.stepID().has_value(), command.scopeKind() == CommandScopeKind::step);
    }
}

// One malformed call and the error it must raise. The why text goes only into failure messages;
// kind and sentence are both compared, so rewording an error breaks its rows just as changing its
// kind does.
struct DecodingErrorRow {
    const char* why;
    const char* name;
    // Must be the text of a JSON object, since the test dereferences objectValue() unchecked.
    const char* arguments;
    AppCommandDecodingError::Kind kind;
    const char* sentence;
};

// Holds no state; it exists so that gtest can hand one row to each run of the test.
class AppCommandDecodingErrors : public ::testing::TestWithParam<DecodingErrorRow> {};

TEST_P(AppCommandDecodingErrors, StopAtTheFirstProblemWithItsSentence) {
    const auto& row = GetParam();
    const auto arguments = OxaJSONValue::fromJSONText(row.arguments);
    // A try block is used instead of EXPECT_THROW because the kind and the sentence have to be
    // read from the caught error. An exception of another type passes this handler and is reported
    // by gtest as a failure.
    try {
        const AppCommand command = AppCommand::decodeJSON(row.name, *arguments.objectValue());
        // Reaching this line is the failure: the input was accepted. The decoded name is added to
        // show what it was taken for.
        ADD_FAILURE() << row.why << ": decoded " << command.name();
    } catch (const AppCommandDecodingError& error) {
        EXPECT_EQ(error.kind(), row.kind) << row.why;
        // The sentence repeats the command name exactly as it was passed, which is why the row
        // with a leading space expects that space at the start of its sentence.
        EXPECT_EQ(error.description(), row.sentence) << row.why;
    }
}

using K = AppCommandDecodingError::Kind;

// Several rows hold two problems, to fix which one is reported. Without handID but with "extra",
// open_hand names extra; given just choiceID, select_drill_choice names activityID although stepID
// is absent too; with a blank activityID and a bad direction, replay_step names activityID. The
// numbers 1e300 and -1e19 are valid JSON but lie outside the 64-bit range, whose ends are near
// 9.22e18 and -9.22e18. Test names are row0, row1 and so on, since the why texts contain spaces
// that gtest refuses in names; inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppCommandDecodingErrors,
    ::testing::Values(
        DecodingErrorRow{"names differ in letter case", "Go_back", "{}", K::unknownCommand,
                         "Go_back is not an app command."},
        DecodingErrorRow{"names are not trimmed", " go_back", "{}", K::unknownCommand,
                         " go_back is not an app command."},
        DecodingErrorRow{"a command without arguments takes none", "go_back", R"({"tab":"play"})",
                         K::unexpectedArgument, "go_back does not accept tab."},
        DecodingErrorRow{"a required key is missing", "open_leak", "{}", K::missingArgument,
                         "open_leak needs leakID."},
        DecodingErrorRow{"a blank string", "open_leak", R"({"leakID":" \n\t "})", K::invalidArgument,
                         "open_leak received an invalid leakID."},
        DecodingErrorRow{"a number for a string", "open_leak", R"({"leakID":5})", K::invalidArgument,
                         "open_leak received an invalid leakID."},
        DecodingErrorRow{"a list for a string", "dismiss_memory", R"({"memoryID":["M1"]})", K::invalidArgument,
                         "dismiss_memory received an invalid memoryID."},
        DecodingErrorRow{"schema lists are case-sensitive", "select_drill_choice",
                         R"({"activityID":"D1","stepID":"S1","choiceID":"Fold"})", K::invalidArgument,
                         "select_drill_choice received an invalid choiceID."},
        DecodingErrorRow{"practice play offers no all-in choice", "choose_play_action",
                         R"({"activityID":"P1","choiceID":"all_in"})", K::invalidArgument,
                         "choose_play_action received an invalid choiceID."},
        DecodingErrorRow{"a tab outside the list", "open_route", R"({"tab":"Admin"})", K::invalidArgument,
                         "open_route received an invalid tab."},
        DecodingErrorRow{"a size outside the list", "set_text_size", R"({"size":"huge"})", K::invalidArgument,
                         "set_text_size received an invalid size."},
        DecodingErrorRow{"an opponent outside the personas", "start_practice", R"({"personaID":"shark"})",
                         K::invalidArgument, "start_practice received an invalid personaID."},
        DecodingErrorRow{"a present optional string is read like a required one", "open_help_topic",
                         R"({"topicID":"  "})", K::invalidArgument, "open_help_topic received an invalid topicID."},
        DecodingErrorRow{"a boolean step", "replay_seek", R"({"activityID":"R1","step":true})", K::invalidArgument,
                         "replay_seek received an invalid step."},
        DecodingErrorRow{"a string step", "replay_seek", R"({"activityID":"R1","step":"3"})", K::invalidArgument,
                         "replay_seek received an invalid step."},
        DecodingErrorRow{"a step with no 64-bit integer", "replay_seek", R"({"activityID":"R1","step":1e300})",
                         K::invalidArgument, "replay_seek received an invalid step."},
        DecodingErrorRow{"an index below the 64-bit range", "open_hand",
                         R"({"handID":"H1","decisionPointIndex":-1e19})", K::invalidArgument,
                         "open_hand received an invalid decisionPointIndex."},
        DecodingErrorRow{"a null required argument is missing", "replay_seek", R"({"activityID":"R1","step":null})",
                         K::missingArgument, "replay_seek needs step."},
        DecodingErrorRow{"a switch takes only a boolean", "set_crash_reporting_enabled", R"({"enabled":1})",
                         K::invalidArgument, "set_crash_reporting_enabled received an invalid enabled."},
        DecodingErrorRow{"not even the word true", "set_crash_reporting_enabled", R"({"enabled":"true"})",
                         K::invalidArgument, "set_crash_reporting_enabled received an invalid enabled."},
        DecodingErrorRow{"an unknown key is reported before a missing one", "open_hand",
                         R"({"decisionPointIndex":2,"extra":1})", K::unexpectedArgument,
                         "open_hand does not accept extra."},
        DecodingErrorRow{"missing keys in schema order", "select_drill_choice", R"({"choiceID":"fold"})",
                         K::missingArgument, "select_drill_choice needs activityID."},
        DecodingErrorRow{"arguments are read in table order", "replay_step",
                         R"({"activityID":" ","direction":"up"})", K::invalidArgument,
                         "replay_step received an invalid activityID."},
        DecodingErrorRow{"the lesson choice is required", "select_lesson_choice",
                         R"({"activityID":"L1","stepID":"S1"})", K::missingArgument,
                         "select_lesson_choice needs choiceID."}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// The temporary JSON value lives until the end of the return expression, so the object taken from
// it is still there while decodeJSON runs. A refused input leaves as an exception and fails the
// calling test.
AppCommand decoded(const char* name, const char* arguments) {
    return AppCommand::decodeJSON(name, *OxaJSONValue::fromJSONText(arguments).objectValue());
}

// The counterpart of the error rows: input that looks doubtful but has to be accepted, with the
// exact command that comes out.
TEST(AppCommandDecoding, ReadsArgumentsAsGivenWithinTheRules) {
    // A fractional number is accepted and loses its fraction. Rounding would give 4, so the 3
    // shows that it is cut.
    EXPECT_EQ(decoded("replay_seek", R"({"activityID":"R1","step":3.7})"), AppCommand(C::ReplaySeek{"R1", 3}));
    // The cut goes toward zero: flooring would turn -2.9 into -3.
    EXPECT_EQ(decoded("replay_seek", R"({"activityID":"R1","step":-2.9})"), AppCommand(C::ReplaySeek{"R1", -2}));
    // Availability, not decoding, refuses a step before the first.
    EXPECT_EQ(decoded("replay_seek", R"({"activityID":"R1","step":-1})"), AppCommand(C::ReplaySeek{"R1", -1}));
    // Whitespace around an id is kept. A string is refused when it holds nothing but whitespace,
    // yet the check does not trim what it lets through, so comparisons further on see the spaces
    // and the newline.
    EXPECT_EQ(decoded("open_leak", R"({"leakID":"  leak.a\n"})"), AppCommand(C::OpenLeak{"  leak.a\n"}));
    EXPECT_EQ(decoded("open_hand", R"({"handID":"H1"})"), AppCommand(C::OpenHand{"H1", std::nullopt}));
    // For an optional argument an explicit null equals an absent key. On a required one the same
    // null counts as missing, as the replay_seek row above shows.
    EXPECT_EQ(decoded("open_hand", R"({"handID":"H1","decisionPointIndex":null})"),
              AppCommand(C::OpenHand{"H1", std::nullopt}));
    // Both arguments are optional, so an empty object is a complete call.
    EXPECT_EQ(decoded("start_practice", "{}"), AppCommand(C::StartPractice{std::nullopt, std::nullopt}));
    // The drill choice turns from text into a PokerChoiceID, whereas a lesson choice stays a
    // string.
    EXPECT_EQ(decoded("select_drill_choice", R"({"activityID":"D1","stepID":"S1","choiceID":"fold"})"),
              AppCommand(C::SelectDrillChoice{"D1", "S1", PokerChoiceID::fold}));
    EXPECT_EQ(decoded("set_crash_reporting_enabled", R"({"enabled":true})"),
              AppCommand(C::SetCrashReportingEnabled{true}));
}

// Compares the fields of one descriptor with each other, so that scope, activity and schema cannot
// drift apart when an entry is added or edited.
TEST(AppCommandDescriptorTable, HoldsTheTableInvariants) {
    const auto& all = AppCommandDescriptor::all();
    // The two ends pin the direction of the table, which the vocabulary rows follow from OpenRoute
    // to StopSpeaking.
    EXPECT_EQ(all.front().name, "open_route");
    EXPECT_EQ(all.back().name, "stop_speaking");
    // Filled in table order, so the comparison after the loop checks order as well as membership.
    std::vector<std::string> highlightOnly;
    for (const auto& descriptor : all) {
        SCOPED_TRACE(descriptor.name);
        // Compares addresses, not contents. The lookup has to return the entry inside the table,
        // so a copy, or another entry with the same name, fails.
        EXPECT_EQ(AppCommandDescriptor::byName(descriptor.name), &descriptor);
        if (descriptor.policy == CommandPolicy::oxaHighlightOnly) highlightOnly.push_back(descriptor.name);
        EXPECT_NE(descriptor.policy, CommandPolicy::oxaHidden);
        const auto& fields = descriptor.argumentSchema.fields;
        // The emptiness test comes first so that fields[0] is not read for a command without
        // arguments, such as go_back.
        const bool startsWithActivity = !fields.empty() && fields[0] == CommandArgumentField::activityID();
        // Position counts: a step identifier anywhere but second does not make a step scope.
        const bool continuesWithStep = fields.size() > 1 && fields[1] == CommandArgumentField::stepID();
        // The scope stored in the descriptor has to match the one derived from the schema.
        // PauseDrill carries just an activity id and is an activity scope; AdvanceDrill adds a
        // step id and is a step scope, which the second flag keeps out of this check.
        EXPECT_EQ(descriptor.scopeKind == CommandScopeKind::activity, startsWithActivity && !continuesWithStep);
        EXPECT_EQ(descriptor.scopeKind == CommandScopeKind::step, startsWithActivity && continuesWithStep);
        // A command issued against an activity names which one; only leaving works on any.
        EXPECT_EQ(descriptor.activity == CommandActivity::none,
                  descriptor.scopeKind == CommandScopeKind::none || descriptor.name == "exit_activity");
        for (const auto& field : fields) {
            // Value lists belong to string fields alone. The check is for presence, so even an
            // empty list on a boolean or integer field fails.
            if (field.kind != CommandArgumentField::Kind::string) {
                EXPECT_FALSE(field.enumValues) << field.name;
            }
        }
    }
    // This is a closed list: giving the policy to another command, or taking it from one of these,
    // has to be repeated here.
    EXPECT_EQ(highlightOnly, (std::vector<std::string>{"choose_play_action", "sign_out", "remove_poker_account",
                                                       "delete_local_data", "set_crash_reporting_enabled",
                                                       "set_usage_analytics_enabled", "clear_memory"}));
    // The lookup is case-sensitive like decoding, but it answers an unknown name with null where
    // decoding throws.
    EXPECT_EQ(AppCommandDescriptor::byName("Open_route"), nullptr);
}

TEST(AppCommandDescriptorTable, DrillAndPlayChoicesDifferOnlyByAllIn) {
    const auto choices = [](std::string_view command) {
        // Descriptor, field and list are dereferenced unchecked, so this may be called only for a
        // command whose choiceID has a list. The lesson command has none and is therefore checked
        // separately below. The result is a copy, because a plain auto return type drops
        // references.
        return *AppCommandDescriptor::byName(command)->argumentSchema.field("choiceID")->enumValues;
    };
    EXPECT_EQ(choices("select_drill_choice"),
              (std::vector<std::string>{"fold", "check", "call", "bet", "raise", "all_in"}));
    EXPECT_EQ(choices("choose_play_action"), (std::vector<std::string>{"fold", "check", "call", "bet", "raise"}));
    // Without a list any value that is not blank can pass, as "Any Choice" does in the vocabulary.
    EXPECT_FALSE(AppCommandDescriptor::byName("select_lesson_choice")->argumentSchema.field("choiceID")->enumValues);
}

TEST(PlainValues, NullsAreDroppedAtEveryDepth) {
    // Nulls sit directly in an object, in a list, and in an object inside that list, so a
    // conversion that filters just the top level fails.
    const auto json = OxaJSONValue::fromJSONText(
        R"({"a":null,"b":[1,null,{"c":null,"d":2.5}],"e":{"f":null,"g":"x"},"h":true})");
    const PlainDictionary plain = plainDictionary(*json.objectValue());
    // A list closes up over a dropped null, so positions shift: the object in "b" moves from index
    // 2 to index 1. A caller must not rely on indexes from the original JSON.
    EXPECT_EQ(toJson(plain), Json::parse(R"({"b":[1,{"d":2.5}],"e":{"g":"x"},"h":true})"));
    // With no container to leave it out of, a null gives nullopt instead of a plain value.
    EXPECT_EQ(plainValue(OxaJSONValue()), std::nullopt);
    EXPECT_EQ(plainValue(OxaJSONValue(2.0)), std::optional<PlainValue>(PlainValue(2.0)));
}

} // namespace
} // namespace oxa
