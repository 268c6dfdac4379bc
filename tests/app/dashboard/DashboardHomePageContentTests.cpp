/*
 * Checks how dashboard home models turn into what the page draws: the hero card's commands, labels
 * and facts, the placeholder shown in its place, the footer's form, commands as JSON, and the
 * page's whole JSON. Small builders at the top supply one fixed hero and its workflow, and the
 * expected strings in the tests repeat the builders' literals, so the two change together. The
 * earlier tests call one conversion at a time. The later ones build a full home model, pass it
 * through dashboardHomePageJson and look up keys in the result, and the last compares complete
 * pages with golden text.
 */
#include "app/dashboard/DashboardHomePageContent.h"

#include "application/dashboard/DashboardHomeTestSupport.h"
#include "support/JsonFormFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Facts = std::vector<std::pair<std::string, std::string>>;

// The change and since texts are expected back as one fact joined by a space: "Gap closed 40%" and
// "since Mar 4" become "Gap closed 40% since Mar 4" in heroCases.
LeakProgressSummary progressSummary() {
    LeakProgressSummary summary;
    summary.verdict = LeakProgressVerdict::improving;
    summary.badgeText = "Improving";
    summary.changeText = "Gap closed 40%";
    summary.sinceText = "since Mar 4";
    return summary;
}

// Values are given by position, and many neighbours are plain strings, so two swapped entries
// would still compile and only show up as wrong facts. Progress, evidence title and evidence
// context start out empty; tests that need them set them on the returned model. The id is random
// on each call, so a test that compares whole page text has to overwrite it.
DashboardLeakHeroModel hero(LeakWorkflowState workflow) {
    return DashboardLeakHeroModel{Uuid::random(),
                                  testing::dashboardLeak("cbet_flop_too_often"),
                                  "Top priority",
                                  "C-bets too often",
                                  "Postflop",
                                  "212 spots",
                                  "You continuation-bet the flop too often.",
                                  "78%",
                                  std::nullopt,
                                  "55–65%",
                                  0.78,
                                  0.6,
                                  "You",
                                  "Target",
                                  std::nullopt,
                                  std::nullopt,
                                  std::move(workflow),
                                  std::nullopt,
                                  std::nullopt};
}

// Callers that pass {} for the detail get an empty optional, not an empty string, which matters
// because the trailing detail is compared as an optional.
LeakWorkflowState workflow(LeakDisplayStatus status, LeakPrimaryAction action, bool enabled,
                           std::optional<std::string> detail) {
    return LeakWorkflowState{status, action, enabled, std::move(detail), std::nullopt};
}

// One row of the hero card table. The name, workflow and withProgress are the input, and the
// remaining fields are what the card content must hold for it.
struct HeroCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    std::string name;
    LeakWorkflowState workflow;
    bool withProgress;
    std::string primaryName;
    bool showsTrain;
    bool trainEnabled;
    // Empty when no detail is expected beside the buttons, which includes both train rows even
    // though their workflows carry a detail.
    std::optional<std::string> trailingDetail;
    std::string status;
    // An empty string stands for no progress, since the progress fact is expected in every case
    // and only its value changes.
    std::string progress;
};

std::vector<HeroCase> heroCases() {
    using S = LeakDisplayStatus;
    using A = LeakPrimaryAction;
    // The train button is expected only in the rows whose action is train, and its enabled flag
    // then follows the workflow's. In TrainDisabled the workflow has enabled false, so showsTrain
    // stays true, trainEnabled is false and the primary command is still start_drill.
    return {
        {"TrainEnabled", workflow(S::training, A::train, true, "12 spots ready"), false, "start_drill", true, true,
         std::nullopt, "Training", ""},
        // A disabled train button still shows; the detail is never shown beside it.
        {"TrainDisabled", workflow(S::new_, A::train, false, "Drill spots are being prepared"), false, "start_drill",
         true, false, std::nullopt, "New", ""},
        {"ReviewWithDetail", workflow(S::recurring, A::review, true, "Review the evidence first"), false, "open_leak",
         false, false, "Review the evidence first", "Recurring", ""},
        {"ReviewWithoutDetail", workflow(S::new_, A::review, true, std::nullopt), false, "open_leak", false, false,
         std::nullopt, "New", ""},
        {"AwaitRetestStatusWord", workflow(S::awaitingRetest, A::awaitRetest, false, "40 more hands"), false,
         "await_retest", false, false, "40 more hands", "Await Retest", ""},
        // A progress verdict names the status whatever the workflow says.
        {"ProgressBadgeWins", workflow(S::awaitingRetest, A::awaitRetest, false, std::nullopt), true, "await_retest",
         false, false, std::nullopt, "Improving", "Gap closed 40% since Mar 4"},
        {"ImprovingWithoutProgress", workflow(S::improving, A::review, true, std::nullopt), false, "open_leak", false,
         false, std::nullopt, "Improving", ""},
        {"ResolvedWithoutProgress", workflow(S::resolved, A::review, true, std::nullopt), false, "open_leak", false,
         false, std::nullopt, "Resolved", ""},
    };
}

// Adds nothing but the parameter type. The instantiation below puts "Cases/" in front of the suite
// name, so the plain TESTs that use the same suite name form a separate suite and don't clash with
// this fixture.
class DashboardLeakHeroCardContentTest : public ::testing::TestWithParam<HeroCase> {};

TEST_P(DashboardLeakHeroCardContentTest, ChoosesCommandsButtonsAndFacts) {
    const HeroCase& c = GetParam();
    DashboardLeakHeroModel model = hero(c.workflow);
    // Has to happen before make, which builds the content from the model as it stands at the call.
    if (c.withProgress) model.progress = progressSummary();
    const auto content = DashboardLeakHeroCardContent::make(model);

    EXPECT_EQ(content.primaryCommand.name(), c.primaryName);
    // One expectation serves every row because open_leak, start_drill and await_retest all carry
    // the leak's ID as their single argument.
    EXPECT_EQ(dashboardCommandJson(content.primaryCommand)["arguments"], Json({{"leakID", "cbet_flop_too_often"}}));
    // Review always opens the leak, whatever the primary action.
    EXPECT_EQ(content.reviewCommand, AppCommand(AppCommand::OpenLeak{"cbet_flop_too_often"}));
    EXPECT_EQ(content.showsTrainButton, c.showsTrain);
    EXPECT_EQ(content.trainButtonEnabled, c.trainEnabled);
    EXPECT_EQ(content.trailingDetailText, c.trailingDetail);
    // Facts is a vector of pairs, not a map, so the order counts as well as the values: moving
    // "status" ahead of "target" would fail. Only the last two entries vary by row; the others
    // come from hero().
    const Facts expected{{"leakID", "cbet_flop_too_often"},
                         {"name", "C-bets too often"},
                         {"category", "Postflop"},
                         {"summary", "You continuation-bet the flop too often."},
                         {"sample", "212 spots"},
                         {"current", "78%"},
                         {"target", "55–65%"},
                         {"status", c.status},
                         {"progress", c.progress}};
    EXPECT_EQ(content.facts, expected);
}

// Names each instance after its row instead of its index, so a failure reads as
// .../ReviewWithDetail and the rows can be reordered without renaming tests.
INSTANTIATE_TEST_SUITE_P(Cases, DashboardLeakHeroCardContentTest, ::testing::ValuesIn(heroCases()),
                         [](const auto& info) { return info.param.name; });

TEST(DashboardLeakHeroCardContentTest, CoachLabelsNameTheLeak) {
    const auto content = DashboardLeakHeroCardContent::make(hero(workflow(LeakDisplayStatus::new_,
                                                                          LeakPrimaryAction::train, true, {})));
    EXPECT_EQ(content.cardLabel, "Priority leak: C-bets too often");
    EXPECT_EQ(content.trainLabel, "Train C-bets too often");
    EXPECT_EQ(content.reviewLabel, "Review evidence for C-bets too often");
}

// Walks through all four combinations on one model: neither text, title alone, context alone, then
// both. Only the last shows the panel.
TEST(DashboardLeakHeroCardContentTest, EvidencePanelNeedsTitleAndContext) {
    DashboardLeakHeroModel model = hero(workflow(LeakDisplayStatus::new_, LeakPrimaryAction::review, true, {}));
    EXPECT_FALSE(DashboardLeakHeroCardContent::make(model).showsEvidencePanel);
    model.evidenceTitle = "Hand #4521";
    EXPECT_FALSE(DashboardLeakHeroCardContent::make(model).showsEvidencePanel);
    // Clears the title so that the context is tested alone; with the title left in place the panel
    // would show and the next expectation would fail.
    model.evidenceTitle.reset();
    model.evidenceContext = "Flop, heads-up";
    EXPECT_FALSE(DashboardLeakHeroCardContent::make(model).showsEvidencePanel);
    model.evidenceTitle = "Hand #4521";
    EXPECT_TRUE(DashboardLeakHeroCardContent::make(model).showsEvidencePanel);
}

// Covers the four kinds other than populated. Forming and empty offer the same actions, error
// offers retry and loading offers none.
TEST(DashboardPriorityPlaceholderContentTest, ActionsAndFactsByKind) {
    using State = UXPresentationState<DashboardPriorityEvidenceModel>;
    struct Case {
        State state;
        DashboardPlaceholderActions actions;
        Facts facts;
    };
    const std::vector<Case> cases{
        {State::forming({PresentationIcon::chartNoAxesColumn, "Building your read", "Import more hands."}),
         DashboardPlaceholderActions::importAndPlay,
         {{"state", "forming"}, {"title", "Building your read"}, {"message", "Import more hands."}}},
        // No message: the fact is the empty string, never absent.
        {State::empty({std::nullopt, "No leaks yet", std::nullopt}), DashboardPlaceholderActions::importAndPlay,
         {{"state", "empty"}, {"title", "No leaks yet"}, {"message", ""}}},
        {State::error({PresentationIcon::triangleAlert, "Couldn’t load", "Database is locked"}),
         DashboardPlaceholderActions::retry,
         {{"state", "error"}, {"title", "Couldn’t load"}, {"message", "Database is locked"}}},
        {State::loading({std::nullopt, "Loading", std::nullopt}), DashboardPlaceholderActions::none,
         {{"state", "loading"}, {"title", "Loading"}, {"message", ""}}},
    };
    for (const Case& c : cases) {
        const auto content = DashboardPriorityPlaceholderContent::make(c.state);
        // The first fact's value is the state word, so a failure prints "forming" or "error" to
        // tell the rows apart. Each row must therefore keep "state" as its first fact.
        EXPECT_EQ(content.actions, c.actions) << c.facts[0].second;
        EXPECT_EQ(content.facts, c.facts);
    }
}

// Only a populated footer gets the strip and only an empty one gets nothing; the three kinds in
// between share the status form.
TEST(DashboardHomePageContentTest, FooterSlotForms) {
    EXPECT_EQ(dashboardFooterSlotForm(UXPresentationStateKind::populated), DashboardFooterSlotForm::strip);
    EXPECT_EQ(dashboardFooterSlotForm(UXPresentationStateKind::empty), DashboardFooterSlotForm::none);
    EXPECT_EQ(dashboardFooterSlotForm(UXPresentationStateKind::forming), DashboardFooterSlotForm::status);
    EXPECT_EQ(dashboardFooterSlotForm(UXPresentationStateKind::loading), DashboardFooterSlotForm::status);
    EXPECT_EQ(dashboardFooterSlotForm(UXPresentationStateKind::error), DashboardFooterSlotForm::status);
}

// The mapping takes the action and leak ID but not the workflow's enabled flag, so a disabled
// action still has a command.
TEST(DashboardHomePageContentTest, LeakCommandOfEachPrimaryAction) {
    EXPECT_EQ(dashboardLeakCommand(LeakPrimaryAction::review, "x"), AppCommand(AppCommand::OpenLeak{"x"}));
    EXPECT_EQ(dashboardLeakCommand(LeakPrimaryAction::train, "x"), AppCommand(AppCommand::StartDrill{"x"}));
    EXPECT_EQ(dashboardLeakCommand(LeakPrimaryAction::awaitRetest, "x"), AppCommand(AppCommand::AwaitRetest{"x"}));
}

TEST(DashboardHomePageContentTest, CommandsCrossToQmlAndBack) {
    // Mixes commands that carry an enum, a tab or a string with two that carry no argument.
    const std::vector<AppCommand> commands{AppCommand::SetAnalysisFormat{GameFormat::tournament},
                                           AppCommand::OpenRoute{AppTab::play}, AppCommand::SyncNow{},
                                           AppCommand::OpenImportSetup{}, AppCommand::StartDrill{"cbet_flop_too_often"}};
    for (const AppCommand& command : commands) {
        // The parser returns an optional, so this fails both when the command is rejected and when
        // it comes back different.
        EXPECT_EQ(dashboardCommandFromJson(dashboardCommandJson(command)), command) << command.name();
    }
    // Pins the written text itself. The round trip above would still pass if writer and reader
    // both changed a key in the same way.
    EXPECT_EQ(dashboardCommandJson(AppCommand::SetAnalysisFormat{GameFormat::tournament}),
              Json::parse(R"({"name":"set_analysis_format","arguments":{"format":"tournament"}})"));
    // Nothing unknown or malformed gets through.
    for (const char* text : {R"({"name":"no_such_command"})", R"({"name":"set_analysis_format","arguments":{}})",
                             R"({"name":"set_analysis_format","arguments":{"format":"omaha"}})",
                             R"({"arguments":{}})", R"("sync_now")", R"({"name":"sync_now","arguments":[1]})"}) {
        // In order, the inputs have an unknown name, a missing argument, a format outside the
        // enum, no name, a bare string instead of an object, and an array where the arguments
        // object belongs.
        EXPECT_EQ(dashboardCommandFromJson(Json::parse(text)), std::nullopt) << text;
    }
    // Leaving out the arguments is accepted for a command that takes none, whereas the array of
    // arguments for the same command is refused above.
    EXPECT_EQ(dashboardCommandFromJson(Json::parse(R"({"name":"sync_now"})")), AppCommand(AppCommand::SyncNow{}));
}

// The picker's first value is left empty and tournament is selected. Both options are still
// listed, each with hasImportedHands false, and only the tournament one is marked selected.
TEST(DashboardHomePageContentTest, FormatOptionsCarryTheirCoachElements) {
    const UXPresentationStateContent loading{std::nullopt, "Loading", std::nullopt};
    const DashboardHomeModel model{
        DashboardHeaderSlotModel{"Dashboard", GameFormatScopePickerModel{{}, GameFormat::tournament}},
        UXPresentationState<DashboardPriorityEvidenceModel>::loading(loading),
        UXPresentationState<DashboardAcademyCardModel>::loading(loading),
        UXPresentationState<DashboardPlayCardModel>::loading(loading),
        UXPresentationState<DashboardProgressModel>::loading(loading),
        UXPresentationState<DashboardStyleModel>::loading(loading),
        UXPresentationState<DashboardStreakModel>::loading(loading),
        UXPresentationState<DashboardLeakListModel>::loading(loading),
        UXPresentationState<DashboardFooterModel>::empty(loading),
        {}};
    const Json page = dashboardHomePageJson(model);
    const Json& options = page["formatOptions"];
    // An ASSERT, not an EXPECT, because the lines below index both entries and must not run on a
    // shorter list.
    ASSERT_EQ(options.size(), 2u);
    // The first element is compared whole, so an added or missing key fails here; the second is
    // checked only on the keys where it differs.
    EXPECT_EQ(options[0]["element"], Json::parse(R"({"oxaID":"dashboard.format_selector.cash",
        "oxaLabel":"Cash analysis","oxaRole":"chip",
        "oxaCommand":{"name":"set_analysis_format","arguments":{"format":"cash"}},"oxaPolicy":"oxaAllowed",
        "oxaAvailable":true,"oxaFacts":{"format":"cash","selected":false,"hasImportedHands":false}})"));
    EXPECT_EQ(options[1]["element"]["oxaID"], "dashboard.format_selector.tournament");
    EXPECT_EQ(options[1]["element"]["oxaLabel"], "Tournaments analysis");
    EXPECT_EQ(options[1]["element"]["oxaFacts"],
              Json::parse(R"({"format":"tournament","selected":true,"hasImportedHands":false})"));
    // A loading priority takes the placeholder form with no actions, and the empty footer takes no
    // form, as the single-function tests above expect.
    EXPECT_EQ(page["priority"]["form"], "placeholder");
    EXPECT_EQ(page["priority"]["placeholder"]["actions"], "none");
    EXPECT_EQ(page["footerForm"], "none");
}

// A leak of a large account holds thousands of evidence spots and the page draws none of them:
// the hero's and the rows' leaks reach it whole but for those.
TEST(DashboardHomePageContentTest, TheLeaksReachThePageWithoutTheirEvidenceSpots) {
    const UXPresentationStateContent loading{std::nullopt, "Loading", std::nullopt};
    const LeakWorkflowState review = workflow(LeakDisplayStatus::new_, LeakPrimaryAction::review, true, {});
    const DashboardLeakRowModel row{Uuid::random(), testing::dashboardLeak("limp"), 2, "Limps", "Preflop", "80 hands",
                                    std::nullopt, "31%", 0.31, review, std::nullopt};
    const DashboardHomeModel model{
        DashboardHeaderSlotModel{"Dashboard", GameFormatScopePickerModel{{}, GameFormat::cash}},
        UXPresentationState<DashboardPriorityEvidenceModel>::populated({hero(review)}),
        UXPresentationState<DashboardAcademyCardModel>::loading(loading),
        UXPresentationState<DashboardPlayCardModel>::loading(loading),
        UXPresentationState<DashboardProgressModel>::loading(loading),
        UXPresentationState<DashboardStyleModel>::loading(loading),
        UXPresentationState<DashboardStreakModel>::loading(loading),
        UXPresentationState<DashboardLeakListModel>::populated({{row}, 1}),
        UXPresentationState<DashboardFooterModel>::empty(loading),
        {}};
    const Json page = dashboardHomePageJson(model);
    // Builds the expectation by removing one key from the leak's own JSON, so a field later added
    // to Leak is expected on the page without touching this test.
    const auto withoutEvidence = [](const Leak& leak) {
        Json json = leak;
        json.erase("evidenceSpots");
        return json;
    };
    EXPECT_EQ(page["model"]["priorityEvidence"]["value"]["leak"]["leak"],
              withoutEvidence(model.priorityEvidence.value()->leak.leak));
    // The model holds its own copy of the row, so the local row can still serve as the expected
    // value.
    EXPECT_EQ(page["model"]["otherActiveLeaks"]["value"]["rows"][0]["leak"], withoutEvidence(row.leak));
    EXPECT_EQ(page["model"]["otherActiveLeaks"]["value"]["rows"][0]["title"], "Limps");
    EXPECT_EQ(page["priority"]["hero"]["reviewCommand"]["arguments"]["leakID"], "cbet_flop_too_often");
}

// The page as golden text over the priority's forms, a leak row of each primary action and the
// footer's forms, with fixed ids.
TEST(DashboardHomePageContentTest, ThePageWritesTheTextItAlwaysWrote) {
    // Uses three consecutive ids starting at n: for 40, the leak gets 40, the hand 41 and the
    // action 42. Callers step n by ten to keep the ids of different leaks apart. The added spot
    // gives the page something to leave out, so evidence leaking into the output would change the
    // golden text.
    const auto fixedLeak = [](const std::string& leakID, int n) {
        Leak leak = testing::dashboardLeak(leakID);
        leak.id = json_forms::uuid(n);
        LeakEvidenceSpot spot;
        spot.handId = json_forms::uuid(n + 1);
        spot.heroActionId = json_forms::uuid(n + 2);
        leak.evidenceSpots = LeakEvidenceSet({spot});
        return leak;
    };
    const UXPresentationStateContent loading{std::nullopt, "Loading", std::nullopt};
    const UXPresentationStateContent failed{PresentationIcon::award, "Could not load", "Try again."};
    // The rows share all their display text and differ only in leak ID, ids and primary action.
    // The row and its leak deliberately get the same id.
    const auto rowOf = [&](const std::string& leakID, int n, LeakPrimaryAction action) {
        return DashboardLeakRowModel{json_forms::uuid(n), fixedLeak(leakID, n), 2, "Limps", "Preflop", "80 hands",
                                     std::nullopt, "31%", 0.31,
                                     workflow(LeakDisplayStatus::new_, action, true, std::nullopt), std::nullopt};
    };
    // hero() fills in a random id and a leak without fixed ids, so both are replaced before the
    // page is written; otherwise the text could differ from run to run.
    DashboardLeakHeroModel train = hero(workflow(LeakDisplayStatus::training, LeakPrimaryAction::train, true, "Go"));
    train.id = json_forms::uuid(20);
    train.leak = fixedLeak("cbet_flop_too_often", 20);
    DashboardLeakHeroModel review = hero(workflow(LeakDisplayStatus::recurring, LeakPrimaryAction::review, true,
                                                  "Review the evidence first"));
    review.id = json_forms::uuid(30);
    review.leak = fixedLeak("cbet_flop_too_often", 30);
    review.progress = progressSummary();
    // Only the priority, the leak rows and the footer vary between the golden pages; the other
    // cards stay loading, so a difference in the text points to one of these three.
    const auto page = [&](UXPresentationState<DashboardPriorityEvidenceModel> priority,
                          UXPresentationState<DashboardLeakListModel> rows,
                          UXPresentationState<DashboardFooterModel> footer) {
        return dashboardHomePageJson(DashboardHomeModel{
            DashboardHeaderSlotModel{"Dashboard", GameFormatScopePickerModel{{GameFormat::cash}, GameFormat::cash}},
            std::move(priority), UXPresentationState<DashboardAcademyCardModel>::loading(loading),
            UXPresentationState<DashboardPlayCardModel>::loading(loading),
            UXPresentationState<DashboardProgressModel>::loading(loading),
            UXPresentationState<DashboardStyleModel>::loading(loading),
            UXPresentationState<DashboardStreakModel>::loading(loading), std::move(rows), std::move(footer), {}});
    };
    using Priority = UXPresentationState<DashboardPriorityEvidenceModel>;
    using Rows = UXPresentationState<DashboardLeakListModel>;
    using Footer = UXPresentationState<DashboardFooterModel>;
    // One row for each primary action, with the number after the list equal to the rows in it.
    const Rows rows = Rows::populated({{rowOf("limp", 40, LeakPrimaryAction::review),
                                        rowOf("steal", 50, LeakPrimaryAction::train),
                                        rowOf("river", 60, LeakPrimaryAction::awaitRetest)},
                                       3});
    // Across the five pages the footer takes each of its five kinds once, while the priority is
    // populated twice, once to train and once to review with progress. The same "Loading" content
    // also fills the empty and forming states, so there the state kind, not the wording, tells
    // them apart.
    json_forms::expectForms(
        "dashboard-screen-models",
        {
            json_forms::written("training hero with rows and a footer",
                                page(Priority::populated({train}), rows, Footer::populated({"Last import today"}))),
            json_forms::written("review hero with progress",
                                page(Priority::populated({review}), Rows::empty(loading), Footer::loading(loading))),
            json_forms::written("priority loading", page(Priority::loading(loading), Rows::loading(loading),
                                                         Footer::empty(loading))),
            json_forms::written("priority forming", page(Priority::forming(loading), Rows::loading(loading),
                                                         Footer::error(failed))),
            json_forms::written("priority failed", page(Priority::error(failed), Rows::error(failed),
                                                        Footer::forming(loading))),
        });
}

} // namespace
} // namespace oxa
