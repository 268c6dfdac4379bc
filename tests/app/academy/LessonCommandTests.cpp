// The lesson commands through the command center over a real account database and the small
// authored curriculum: opening lessons from each place, stepping through checks, the route that
// follows the lesson, and the usage events reported on the way.

#include "app/academy/LearnTabViewModel.h"
#include "app/commandcenter/AppRouteFactsSource.h"
#include "app/commandcenter/CommandCenterAccountTest.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "application/coach/perception/OxaAppReadTools.h"
#include "application/coach/perception/OxaAppScopeSources.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/leakanalysis/TaskRunner.h"
#include "support/JsonFormFixtures.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace oxa {
namespace {

using C = AppCommand;

// The lesson events as lines: "academy_lesson_started basics.seats learn_path".
class LessonTelemetry final : public TelemetryReporting {
public:
    // In the order reported. Tests compare the whole list or index into it, and clear it when only
    // what follows matters.
    std::vector<std::string> events;
    // Values are appended in the fixed order of the key list, not the payload's own, so a line
    // reads the same however the payload is ordered. A key the event lacks is skipped without a
    // placeholder: the completion of basics.seats has no source or step and becomes
    // "academy_lesson_completed basics.seats 3 2", answered before correct.
    void track(const TelemetryEventDescriptor& event) override {
        const std::string name(rawValue(event.eventName));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Events of other features are dropped, which lets tests compare the full list.
        if (name.rfind("academy_", 0) != 0) return;
        std::string line = name;
        for (const char* key : {"lesson_id", "source", "step_id", "step_kind", "check_id", "answered_count",
                                "correct_count"}) {
            const auto found = event.payload.find(key);
            if (found == event.payload.end()) continue;
            // Only text and whole numbers are written; a value of another type adds nothing to the
            // line, not even a space.
            if (const auto* text = std::get_if<std::string>(&found->second.value)) line += " " + *text;
            if (const auto* number = std::get_if<int64_t>(&found->second.value)) line += " " + fmt::format("{}", *number);
        }
        events.push_back(line);
    }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

// Each test gets its own account, opened in the constructor but not signed in. A test calls signIn
// first, which lets it choose the role, and then drives the lesson by commands.
class LessonCommandTest : public testing::CommandCenterAccountTest {
protected:
    // Shared with the account on signing in, while the fixture keeps its own hold to read the
    // recorded lines.
    std::shared_ptr<LessonTelemetry> telemetry = std::make_shared<LessonTelemetry>();

    // The catalog and the leak mapping have to be in the collaborators before openAccount, which
    // takes them by move.
    LessonCommandTest() : CommandCenterAccountTest("oxa-lesson-commands") {
        ServiceContainerCollaborators collaborators;
        const testing::FixtureAcademyResources resources(testing::academyServiceStructure(),
                                                         testing::academyServiceCopy());
        collaborators.academyCatalog = std::make_shared<const AcademyCatalog>(resources);
        // The one leak with a lesson. It points at decisions.fold, a lesson a new learner finds
        // locked, so the leak tests also show how a leak gets past the lock.
        collaborators.academyLessonIDByLeakID = {{"leak.fold_to_steal", "decisions.fold"}};
        openAccount(std::move(collaborators));
    }

    // Hides the base's signIn to pass this fixture's telemetry each time; without it the event
    // lists would stay empty.
    void signIn(std::string role = "user") { CommandCenterAccountTest::signIn(telemetry, std::move(role)); }

    // Needs an open lesson, as it dereferences the pointer; attempt() and step() go through it and
    // need one too. Once a lesson is closed, tests look at activities->lesson() instead.
    AcademyLessonController& lesson() { return *activities->lesson(); }
    std::string attempt() { return lesson().attemptID(); }
    // Read afresh at each call. A command that carries a step id has to be built just before it is
    // performed, or it names a step already left.
    std::string step() { return lesson().progress().currentStepID(); }
    AppRoute::Detail detail() const { return center->routeStore().route().detail; }
};

// Walks basics.seats from its first step to its end, including refused commands, then goes on to
// basics.board and leaves it. The parts depend on each other: each starts from the lesson state
// the one before left.
TEST_F(LessonCommandTest, ALessonStepByStepWithEveryResultText) {
    signIn();
    ASSERT_EQ(perform(C::OpenRoute{AppTab::academy}), CommandResult::completed("Opened Academy."));
    EXPECT_EQ(perform(C::OpenLesson{std::nullopt}), CommandResult::completed("Opened the lesson Seats."));
    EXPECT_EQ(detail(), AppRoute::Detail::lesson("basics.seats", "button"));
    // Taken at the opening and handed to ContinueToNextLesson after the last step, so the id from
    // the start is expected to hold for the whole lesson, retry included.
    const std::string first = attempt();

    struct Step {
        // A function, not a ready command: the attempt and step ids must be read when the row
        // runs. Built with the table, every row would carry the step "button".
        std::function<AppCommand()> command;
        CommandResult result;
        std::string stepAfter;
    };
    const auto advance = [&] { return AppCommand{C::AdvanceLesson{attempt(), step()}}; };
    // The returned function outlives this call, so it holds its own copy of the choice id; a
    // reference to the parameter would dangle.
    const auto pick = [&](std::string id) { return [&, id] { return AppCommand{C::SelectLessonChoice{attempt(), step(), id}}; }; };
    // One continuous run, so rows can't be reordered. The wrong "btn" closes the check, which is
    // why "bb" is refused right after it; advancing opens the same check again and then "bb"
    // counts. Refused commands leave the step where it was: the first advance on "find" fails
    // because nothing has been answered yet.
    const std::vector<Step> steps{
        {advance, CommandResult::completed("Moved to the next Academy step."), "find"},
        {advance, CommandResult::failed("Answer the check before continuing."), "find"},
        {[&] { return AppCommand{C::RevealLessonHint{attempt(), step()}}; },
         CommandResult::completed("Look at the table."), "find"},
        {[&] { return AppCommand{C::RevealLessonHint{attempt(), step()}}; },
         CommandResult::failed("The hint is already visible."), "find"},
        {pick("nope"), CommandResult::failed("That choice is not part of this check."), "find"},
        {pick("btn"), CommandResult::completed("That response was not correct. Not yet."), "find"},
        {pick("bb"), CommandResult::failed("There is no open check to answer."), "find"},
        {advance, CommandResult::completed("The lesson stays on this check so you can try again."), "find"},
        {[&] { return AppCommand{C::SubmitLessonAnswer{attempt(), step()}}; },
         CommandResult::failed("This check takes one choice; select it directly."), "find"},
        {pick("bb"), CommandResult::completed("That response was correct. Right."), "find"},
        {advance, CommandResult::completed("Moved to the next Academy step."), "blinds"},
        {pick("one_and_a_half"), CommandResult::completed("That response was correct. Right."), "blinds"},
        {advance, CommandResult::completed("Moved to the next Academy step."), "done"},
        {advance, CommandResult::failed("The lesson is complete."), "done"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Adds the row's index to a failure message, since several rows expect the same text and
        // step.
        SCOPED_TRACE(i);
        EXPECT_EQ(perform(steps[i].command()), steps[i].result);
        // The route has to name the step after each row, refused ones included, as it is what the
        // screens and the coach follow.
        EXPECT_EQ(detail(), AppRoute::Detail::lesson("basics.seats", steps[i].stepAfter));
    }
    EXPECT_EQ(lesson().nextLessonID(), "basics.board");
    // Hints and refused choices leave no line, and trying "find" again reports a retry instead of
    // a second view. The counts 3 and 2 come from three accepted answers, "btn", "bb" and
    // "one_and_a_half", of which the last two were right. The view of a lesson's first step comes
    // before its start.
    EXPECT_EQ(telemetry->events,
              (std::vector<std::string>{
                  "academy_lesson_step_viewed basics.seats button explain",
                  "academy_lesson_started basics.seats learn_path",
                  "academy_lesson_step_viewed basics.seats find check",
                  "academy_check_retried basics.seats find 1",
                  "academy_lesson_step_viewed basics.seats blinds check",
                  "academy_lesson_completed basics.seats 3 2",
                  "academy_lesson_step_viewed basics.seats complete",
              }));

    // The next lesson replaces the route's detail instead of pushing a second lesson.
    const auto historyBefore = center->routeStore().history().size();
    // Drops the lines of the finished lesson, so the next comparison holds the new lesson's events
    // alone.
    telemetry->events.clear();
    EXPECT_EQ(perform(C::ContinueToNextLesson{first}), CommandResult::completed("Opened the lesson Board."));
    EXPECT_EQ(detail(), AppRoute::Detail::lesson("basics.board", "streets"));
    EXPECT_EQ(center->routeStore().history().size(), historyBefore);
    // The source is now lesson_completion, where the first lesson had learn_path: it tells how the
    // learner got here.
    EXPECT_EQ(telemetry->events, (std::vector<std::string>{"academy_lesson_step_viewed basics.board streets check",
                                                           "academy_lesson_started basics.board lesson_completion"}));

    // A sequence collects, then submits.
    EXPECT_EQ(perform(C::SubmitLessonAnswer{attempt(), step()}),
              CommandResult::failed("Select the answers before submitting."));
    // Positions in the text count from 1.
    EXPECT_EQ(perform(C::SelectLessonChoice{attempt(), step(), "flop"}),
              CommandResult::completed("Placed Flop at position 1."));
    // The refused repeat takes no place: "turn" and "river" follow as second and third, and the
    // submitted order is right.
    EXPECT_EQ(perform(C::SelectLessonChoice{attempt(), step(), "flop"}),
              CommandResult::failed("Flop is already in the order."));
    // These two results aren't checked here; a choice that failed to be placed would show in the
    // submission below.
    perform(C::SelectLessonChoice{attempt(), step(), "turn"});
    perform(C::SelectLessonChoice{attempt(), step(), "river"});
    EXPECT_EQ(perform(C::SubmitLessonAnswer{attempt(), step()}),
              CommandResult::completed("That response was correct. Right."));

    // Leaving the lesson reports the abandonment and closes it.
    telemetry->events.clear();
    // Opening another tab is enough to end the lesson; no ExitActivity is sent.
    ASSERT_TRUE(perform(C::OpenRoute{AppTab::dashboard}).isSuccess());
    EXPECT_EQ(activities->lesson(), nullptr);
    EXPECT_EQ(telemetry->events, std::vector<std::string>{"academy_lesson_abandoned basics.board check 0"});
}

// A lesson opened from another tab moves the learner to the Academy tab and leaves one history
// entry, that tab itself. Exiting therefore lands on the Academy and not back on the dashboard.
TEST_F(LessonCommandTest, OpeningFromTheDashboardStartsTheHistoryAgain) {
    signIn();
    ASSERT_TRUE(perform(C::OpenRoute{AppTab::dashboard}).isSuccess());
    EXPECT_EQ(perform(C::OpenNextLesson{}), CommandResult::completed("Opened the lesson Seats."));
    EXPECT_EQ(center->routeStore().route().tab, AppTab::academy);
    // Asserted, not expected, because front() on an empty history is undefined.
    ASSERT_EQ(center->routeStore().history().size(), 1u);
    EXPECT_EQ(center->routeStore().history().front(), AppRoute::forTab(AppTab::academy));
    EXPECT_TRUE(perform(C::ExitActivity{attempt()}).isSuccess());
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::academy));
    EXPECT_EQ(activities->lesson(), nullptr);
    // The next lesson's telemetry tells it came from home.
    EXPECT_EQ(telemetry->events[1], "academy_lesson_started basics.seats home");
}

// The ways to a lesson that can be refused: a blank leak, a leak without a lesson, a locked lesson
// and an unknown chapter. Each has its own text, and a refusal opens no lesson.
TEST_F(LessonCommandTest, LeakLessonsLocksAndChapters) {
    signIn();
    // Only white space counts as no leak at all, so the text differs from that for a leak id
    // nobody covers.
    EXPECT_EQ(perform(C::OpenLessonForLeak{" \n"}), CommandResult::failed("I could not find a leak lesson to open."));
    EXPECT_EQ(perform(C::OpenLessonForLeak{"leak.unknown"}), CommandResult::failed("No Academy lesson covers that leak yet."));
    EXPECT_EQ(perform(C::OpenLesson{"decisions.fold"}),
              CommandResult::failed("Finish the chapter this lesson builds on first."));
    EXPECT_EQ(activities->lesson(), nullptr);
    // The same lesson that was just refused as locked opens when reached through its leak. The
    // spaces and line break around the id are trimmed before the lookup.
    EXPECT_EQ(perform(C::OpenLessonForLeak{"  leak.fold_to_steal\n"}), CommandResult::completed("Opened the lesson Fold."));
    // The context keeps the trimmed leak id, not the text as it was given.
    EXPECT_EQ(lesson().entryContext(),
              (AcademyLessonEntryContext{AcademyLessonEntrySource::leakDeepDive, std::string("leak.fold_to_steal")}));

    EXPECT_EQ(perform(C::ExpandChapter{"decisions"}), CommandResult::completed("Expanded Decisions."));
    EXPECT_EQ(activities->expandedChapterID(), "decisions");
    EXPECT_EQ(activities->lesson(), nullptr); // expanding resets the tab and closes the lesson
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::academy));
    EXPECT_EQ(perform(C::ExpandChapter{"nope"}), CommandResult::failed("That chapter is not in the Academy path."));
}

// The command is the one an ordinary user is refused in the test above; only the role differs.
TEST_F(LessonCommandTest, AnAdministratorOpensLockedLessons) {
    signIn("admin");
    EXPECT_EQ(perform(C::OpenLesson{"decisions.fold"}), CommandResult::completed("Opened the lesson Fold."));
}

// Makes a save fail through a real conflict instead of a faked repository: the stored attempt is
// moved on behind the open controller's back.
TEST_F(LessonCommandTest, AStorageFailureShowsItsPresentationUntilTheNextStep) {
    signIn();
    perform(C::OpenLesson{"basics.board"});
    // The same attempt answered elsewhere moves the stored progress on: the open one is stale.
    const auto elsewhere = container->academyService->startLesson("basics.board", AcademyLessonAccess::standard);
    // Answered through the service directly, so the open controller is not told and still holds
    // the earlier session.
    container->academyService->answerCheck({"river"}, elsewhere.session, false);
    // Placing choices still works although the stored attempt has moved on; the conflict comes out
    // only when the order is submitted.
    EXPECT_EQ(perform(C::SelectLessonChoice{attempt(), step(), "flop"}), CommandResult::completed("Placed Flop at position 1."));
    perform(C::SelectLessonChoice{attempt(), step(), "turn"});
    perform(C::SelectLessonChoice{attempt(), step(), "river"});
    EXPECT_EQ(perform(C::SubmitLessonAnswer{attempt(), step()}),
              CommandResult::failed("Your lesson progress could not be saved just now."));
    // Asserted because the next line dereferences it.
    ASSERT_TRUE(lesson().errorPresentation());
    EXPECT_EQ(lesson().errorPresentation()->title, "Progress not saved");
    // A failed save leaves the learner on the open check with the order as placed, so nothing has
    // to be picked again.
    EXPECT_EQ(lesson().progress().screenPhase(), AcademyLessonScreenPhase::check);
    EXPECT_EQ(lesson().selectedResponseIDs(), (std::vector<std::string>{"flop", "turn", "river"}));
}

// Covers the tab's view model against the shared activities: which chapter is open, when the
// lesson's screen is made and dropped, and how an error comes and goes.
TEST_F(LessonCommandTest, TheLearnTabFollowsTheRouteAndTheReview) {
    signIn();
    // The tab shares the account's model, activities and service with the command center. Its
    // commands run through perform and their results are dropped here, so the test judges them by
    // the state they leave.
    LearnTabViewModel tab(LearnTabDependencies{model.get(), activities.get(), container->academyService,
                                               std::nullopt, std::nullopt,
                                               [this](const AppCommand& command) { perform(command); },
                                               [this](const std::string& id) { return center->reviewLesson(id); },
                                               std::nullopt});
    perform(C::OpenRoute{AppTab::academy});
    // Loads the overview and opens the chapter of the next lesson, which the expectations below
    // rely on.
    tab.appear();
    ASSERT_TRUE(tab.loadedOverview());
    EXPECT_EQ(activities->expandedChapterID(), "basics"); // the chapter of the next lesson
    // Toggling the open chapter folds it and leaves none open; toggling another opens that one.
    tab.toggleChapter("basics");
    EXPECT_EQ(activities->expandedChapterID(), std::nullopt);
    tab.toggleChapter("decisions");
    EXPECT_EQ(activities->expandedChapterID(), "decisions");

    tab.startLesson("basics.seats");
    ASSERT_NE(tab.lesson(), nullptr);
    // Kept for its address alone. The review replaces this screen, so nothing may be read through
    // the pointer afterwards.
    const AcademyLessonViewModel* firstScreen = tab.lesson();
    tab.reviewLesson("basics.seats"); // opened again: a new controller and a new screen
    ASSERT_NE(tab.lesson(), nullptr);
    EXPECT_NE(tab.lesson(), firstScreen);
    // attempt() now gives the reopened lesson's id, as it asks the controller that is open at this
    // moment.
    perform(C::ExitActivity{attempt()});
    EXPECT_EQ(tab.lesson(), nullptr);

    // An unknown lesson shows as an error on the tab, with no third text, the place where other
    // errors carry "Retry".
    tab.reviewLesson("basics.nope");
    EXPECT_EQ(tab.errorPresentation(),
              (AcademyErrorPresentation{"Lesson unavailable", "This lesson is not available right now.", std::nullopt}));
    // A successful load clears the error that the failed review left.
    tab.loadOverview();
    EXPECT_FALSE(tab.errorPresentation());
}

// After one finished lesson, the coach's learning tool, the scope start, the Learn tab and the
// route facts must all name basics.board as next. They are read from one stored state, with no
// command in between, so a difference can only come from how each one reads it.
TEST_F(LessonCommandTest, TheCoachReadsTheAcademy) {
    signIn();
    perform(C::OpenRoute{AppTab::academy});
    perform(C::OpenLesson{std::string("basics.seats")});
    const auto advance = [&] { perform(C::AdvanceLesson{attempt(), step()}); };
    const auto pick = [&](const std::string& id) { perform(C::SelectLessonChoice{attempt(), step(), id}); };
    // The shortest way through basics.seats: button, then "find" answered right, then "blinds"
    // answered right, then done.
    advance();
    pick("bb");
    advance();
    pick("one_and_a_half");
    advance();
    // The commands above ignore their results, so this stops the test here if one was refused,
    // before the summaries are compared with a lesson that never finished.
    ASSERT_EQ(step(), "done");
    perform(C::ExitActivity{attempt()});

    OxaAppReadTools tools(center->makeReadToolSources());
    // Runs the asynchronous read to its end, so the result can be examined on the next line.
    const OxaToolReadResult read = testing::runTask(tools.dispatchReadTool("read_learning", {}, nullptr));
    const auto* ok = std::get_if<OxaToolReadResult::Ok>(&read.value);
    // The reason is read only when the assertion fails; on a successful read, getting the failed
    // alternative would throw.
    ASSERT_NE(ok, nullptr) << std::get<OxaToolReadResult::Failed>(read.value).reason;
    // Goes through canonical text to become a Json value, which can be indexed here and compared
    // whole with the scope start's summary.
    const Json learning = Json::parse(OxaCanonicalJSON::string(ok->value));
    EXPECT_EQ(learning["completedLessons"], 1);
    EXPECT_EQ(learning["resuming"], false);
    EXPECT_EQ(learning["nextLesson"], (Json{{"id", "basics.board"}, {"title", "Board"}, {"chapter", "Basics"}}));
    EXPECT_EQ(learning["recentCompletedLessonIDs"], Json::array({"basics.seats"}));
    // Asserted so that indexing the chapters below stays within the array.
    ASSERT_EQ(learning["chapters"].size(), 2u);
    EXPECT_EQ(learning["chapters"][0]["completed"], 1);
    EXPECT_EQ(learning["chapters"][0]["lessons"][0]["state"], "done");
    // The second lesson of the first chapter is basics.board, the same one that nextLesson names.
    EXPECT_EQ(learning["chapters"][0]["lessons"][1]["state"], "next");
    // The scope start carries the same summary.
    OxaAppScopeSources scopeSources(
        center->makeReadToolSources(), [] { return std::optional<OxaScopePreferences>(); }, [] { return true; });
    const std::optional<OxaJSONValue> started = scopeSources.learning();
    ASSERT_TRUE(started);
    // Compares the whole summary, so a field added to one of the two and not to the other fails
    // here.
    EXPECT_EQ(Json::parse(OxaCanonicalJSON::string(*started)), learning);

    // The Academy tab's Continue card and the coach's facts of that tab name the same lesson,
    // and so does the dashboard.
    LearnTabViewModel tab(LearnTabDependencies{model.get(), activities.get(), container->academyService,
                                               std::nullopt, std::nullopt, [](const AppCommand&) {},
                                               [this](const std::string& id) { return center->reviewLesson(id); },
                                               std::nullopt});
    tab.appear();
    const Json shown = learnTabOverviewJson(tab.loadedOverview(), std::nullopt, container->academyService->curriculum().ranks,
                                            std::nullopt, std::nullopt, std::nullopt);
    ASSERT_EQ(shown["continueCard"]["action"]["lessonID"], "basics.board");
    // Read while the route stands on the Academy tab, where exiting the lesson left it.
    const AppRouteFactsSource facts(*center);
    const LessonFacts academy = facts.academyFacts();
    EXPECT_EQ(academy.lessonID, "basics.board");
    EXPECT_EQ(academy.title, "Board");
    EXPECT_TRUE(academy.hasNextLesson);
    EXPECT_EQ(facts.dashboardFacts().nextLesson, "Board");
}

// The Learn tab and the lesson screen hand QML these texts at every turn of two lessons, so a
// change of how they are built cannot change what the screens read. Attempt ids are fresh on
// every run and stand as "<attempt>".
TEST_F(LessonCommandTest, ScreenModelsWriteTheTextsTheyAlwaysWrote) {
    signIn();
    std::vector<json_forms::Case> cases;
    // Stores the text as it is at the moment of the call, since the lesson moves on afterwards.
    // Call it before the next command, not after.
    const auto add = [&](std::string name, const Json& json) {
        std::string text = json::dump(json);
        // attempt() needs an open lesson, so the overviews made before one is opened skip this.
        // The search resumes at the replaced spot and still ends, because the placeholder doesn't
        // contain an id.
        if (activities->lesson())
            for (std::size_t at = 0; (at = text.find(attempt(), at)) != std::string::npos;)
                text.replace(at, attempt().size(), "<attempt>");
        cases.push_back(json_forms::Case{std::move(name), std::move(text), {}});
    };
    // One tooltip with a help topic and one without, so both forms are written.
    const HelpTooltipContent progressHelp{"How ranks grow.", HelpTopicID("academy-progress")};
    const HelpTooltipContent overviewHelp{"What to study next.", std::nullopt};
    const auto& ranks = container->academyService->curriculum().ranks;
    // Asks the service again on each call, so the overview after the lesson shows the new
    // progress.
    const auto overview = [&] { return container->academyService->overview(AcademyLessonAccess::standard); };
    add("overview", learnTabOverviewJson(overview(), std::nullopt, ranks, "basics", progressHelp, overviewHelp));
    add("overview without help, folded", learnTabOverviewJson(overview(), std::nullopt, ranks, std::nullopt,
                                                              std::nullopt, std::nullopt));
    add("overview failed", learnTabOverviewJson(std::nullopt,
                                                AcademyErrorPresentation{"Lesson unavailable", "Try again.", "Retry"},
                                                ranks, std::nullopt, std::nullopt, std::nullopt));
    // Differs from the case above in having no retry text, which is the optional part of an error.
    add("overview failed without a retry",
        learnTabOverviewJson(std::nullopt, AcademyErrorPresentation{"Lesson unavailable", "Gone.", std::nullopt}, ranks,
                             std::nullopt, std::nullopt, std::nullopt));

    perform(C::OpenRoute{AppTab::academy});
    // Without an id this opens the next lesson, which for a new learner is basics.seats.
    perform(C::OpenLesson{std::nullopt});
    // Writes each state twice, with the table flag on and off, so every state gives two cases.
    const auto screen = [&](const std::string& name) {
        add("lesson " + name, academyLessonScreenJson(lesson(), true));
        add("lesson " + name + " without a table", academyLessonScreenJson(lesson(), false));
    };
    const auto advance = [&] { perform(C::AdvanceLesson{attempt(), step()}); };
    const auto pick = [&](const std::string& id) { perform(C::SelectLessonChoice{attempt(), step(), id}); };
    screen("teaching");
    add("lesson teaching with the flow's tooltip",
        academyLessonScreenJson(lesson(), true, HelpTooltipContent{"Step by step.", HelpTopicID::academyLessonFlow}));
    advance();
    screen("at a check");
    perform(C::RevealLessonHint{attempt(), step()});
    screen("with the hint");
    // The wrong choice comes first, to have that screen written; the advance after it reopens the
    // check for the right one.
    pick("btn");
    screen("answered wrongly");
    advance();
    pick("bb");
    screen("answered rightly");
    advance();
    pick("one_and_a_half");
    advance();
    screen("complete");
    // Takes the same arguments as the first overview, so the two texts differ by the learner's
    // progress alone.
    add("overview after a lesson", learnTabOverviewJson(overview(), std::nullopt, ranks, "basics", progressHelp,
                                                         overviewHelp));

    // The finished lesson has to be still open here, as its attempt id is read from it. From the
    // next line on, attempt() gives the new lesson's id.
    perform(C::ContinueToNextLesson{attempt()});
    screen("ordering");
    // The ordering check is written with none, one and all three choices placed, and once more
    // after submitting.
    pick("flop");
    screen("ordering one placed");
    pick("turn");
    pick("river");
    screen("ordering all placed");
    perform(C::SubmitLessonAnswer{attempt(), step()});
    screen("ordering submitted");
    // Compares all collected cases at once, under one name, after the last state has been written.
    json_forms::expectForms("academy-screen-models", cases);
}

} // namespace
} // namespace oxa
