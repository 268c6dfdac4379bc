/*
 * Checks the deep-dive page's view object and the JSON written from it, with nothing of the app
 * behind it. Most tests start from a page whose inputs are all set, take away or change something,
 * then read the state, the presenter's context, the coach elements or the page JSON. Button
 * presses go through handleAction, and the callbacks they reach leave a word in a list, so a test
 * can compare what ran with what should have run. The fixtures at the top make new ids on each
 * call, and the golden-text test at the end therefore masks ids before comparing.
 */
#include "app/dashboard/DashboardDeepDiveContentView.h"

#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/leakdeepdive/LeakDeepDiveTestSupport.h"
#include "support/JsonFormFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <regex>

namespace oxa {
namespace {

using testing::deepDiveLeak;
using testing::deepDiveSpec;

// The id is made anew on each call, so two sessions built here are told apart by id as well as by
// title. A test that depends on the order of ids has to set them itself.
LeakSessionOccurrence contentOccurrence(std::string title) {
    LeakSessionOccurrence session;
    session.id = Uuid::random();
    session.title = std::move(title);
    session.handIds = {Uuid::random()};
    return session;
}

// Without a latest hand the number beside it is absent too; with one it is 3, which is the second
// value ElementBinder expects in the OpenHand command.
std::shared_ptr<const LeakDeepDiveSnapshot> contentSnapshot(std::vector<LeakSessionOccurrence> sessions = {},
                                                            std::optional<Uuid> latestHand = std::nullopt) {
    // The fields are filled by position, so a field added to or moved within LeakDeepDiveSnapshot
    // shifts the meaning of the values after it.
    LeakDeepDiveSnapshot snapshot{deepDiveLeak("limp"), std::move(sessions), {}, {}, std::nullopt, {}, 0, {},
                                  latestHand, latestHand ? std::optional<int64_t>(3) : std::nullopt, true,
                                  std::nullopt, false};
    // The metric's values are finished display texts, not numbers.
    snapshot.pattern.metric.currentLabel = "Limp rate";
    snapshot.pattern.metric.currentValueText = "40.0%";
    snapshot.pattern.metric.targetValueText = "30.0%";
    return std::make_shared<const LeakDeepDiveSnapshot>(std::move(snapshot));
}

// The action and its enabled flag are set apart from each other, so a test can have a training
// workflow whose button is disabled.
LeakWorkflowState contentWorkflow(LeakPrimaryAction action, bool enabled = true) {
    return LeakWorkflowState{LeakDisplayStatus::new_, action, enabled, "Next step.", std::nullopt};
}

// A finished page with every callback recording what it was called with.
struct RecordingPage {
    // The callbacks below capture this, so a copied or moved page would go on writing into the
    // list of the page it was made from. Build each page in place.
    std::vector<std::string> calls;
    DashboardDeepDiveContentView view;

    explicit RecordingPage(std::shared_ptr<const LeakDeepDiveSnapshot> snapshot = contentSnapshot(),
                           LeakWorkflowState workflow = contentWorkflow(LeakPrimaryAction::train)) {
        // These five inputs together make the page finished; StateChoice takes them away one at a
        // time. The leak's specification stays unset, since the page finishes without it.
        view.snapshot = std::move(snapshot);
        view.leakDisplayName = "Limping";
        view.leakType = "Preflop Play";
        view.selectedFormat = GameFormat::cash;
        view.workflow = std::move(workflow);
        // The words differ per callback and carry the leak id or session title where there is one.
        // Comparing the whole list therefore catches a wrong callback, a wrong argument and a
        // second call alike.
        view.primaryAction = [this] { calls.push_back("primary"); };
        view.onLearnLesson = [this](const std::string& leakID) { calls.push_back("lesson " + leakID); };
        view.onRetry = [this] { calls.push_back("retry"); };
        view.onBackToDashboard = [this] { calls.push_back("back"); };
        view.onReviewLatestSpot = [this] { calls.push_back("latest"); };
        view.onReviewSessionSpot = [this](const LeakSessionOccurrence& session) {
            calls.push_back("session " + session.title);
        };
    }
};

// The id and label are the same for every kind, so a difference between two results comes from the
// kind or the enabled flag.
LeakDeepDiveActionModel contentAction(LeakDeepDiveActionKind kind, bool enabled = true) {
    return LeakDeepDiveActionModel{"a", "Do it", std::move(kind), std::nullopt, enabled};
}

// The order of precedence: a page with all its inputs is finished even beside an error message;
// with an input missing, an error message wins; with neither, the page is loading.
TEST(DashboardDeepDiveContentView, StateChoice) {
    struct Row {
        const char* name;
        std::function<void(DashboardDeepDiveContentView&)> change;
        DashboardDeepDiveState expected;
    };
    const Row rows[] = {
        {"everything present", [](auto&) {}, DashboardDeepDiveState::finished},
        {"an error beside a finished page is ignored", [](auto& v) { v.errorMessage = "Broken."; },
         DashboardDeepDiveState::finished},
        {"no snapshot, no error", [](auto& v) { v.snapshot.reset(); }, DashboardDeepDiveState::loading},
        {"no snapshot, an error",
         [](auto& v) {
             v.snapshot.reset();
             v.errorMessage = "Broken.";
         },
         DashboardDeepDiveState::error},
        {"no workflow", [](auto& v) { v.workflow.reset(); }, DashboardDeepDiveState::loading},
        {"no name", [](auto& v) { v.leakDisplayName.reset(); }, DashboardDeepDiveState::loading},
        {"no type", [](auto& v) { v.leakType.reset(); }, DashboardDeepDiveState::loading},
        {"no format", [](auto& v) { v.selectedFormat.reset(); }, DashboardDeepDiveState::loading},
        {"a snapshot without a workflow and an error",
         [](auto& v) {
             // The snapshot is still present here: one missing input is enough for the error to
             // show.
             v.workflow.reset();
             v.errorMessage = "Broken.";
         },
         DashboardDeepDiveState::error},
    };
    for (const Row& row : rows) {
        // A new page for each row, so an input one row removed is not missing in the next.
        RecordingPage page;
        row.change(page.view);
        EXPECT_EQ(page.view.state(), row.expected) << row.name;
        // The home model exists exactly when the state is finished, so code that dereferences it
        // has to know the state first.
        EXPECT_EQ(page.view.homeModel().has_value(), row.expected == DashboardDeepDiveState::finished) << row.name;
    }
}

TEST(DashboardDeepDiveContentView, PageJsonOfTheLoadingAndErrorForms) {
    RecordingPage loading;
    loading.view.snapshot.reset();
    Json json = dashboardDeepDivePageJson(loading.view);
    EXPECT_EQ(json["state"], "loading");
    EXPECT_EQ(json["title"], "Loading leak deep dive...");
    EXPECT_FALSE(json["hasRetry"].get<bool>());
    // The key is absent altogether, not present with a null value.
    EXPECT_FALSE(json.contains("model"));

    // The same page turns from loading to failed by the message alone, and the message itself
    // becomes the title.
    loading.view.errorMessage = "Unable to load this leak: the disk is gone.";
    json = dashboardDeepDivePageJson(loading.view);
    EXPECT_EQ(json["state"], "error");
    EXPECT_EQ(json["title"], "Unable to load this leak: the disk is gone.");
    EXPECT_TRUE(json["hasRetry"].get<bool>());
    // Retry needs both the error state and a callback: the loading form above had the callback and
    // offered none, and the failed form without it offers none either.
    loading.view.onRetry = nullptr;
    EXPECT_FALSE(dashboardDeepDivePageJson(loading.view)["hasRetry"].get<bool>());
}

// The button needs a callback and a workflow that allows it. The first page has both, then loses
// the callback; the second keeps its callback but has a disabled workflow.
TEST(DashboardDeepDiveContentView, PrimaryActionEnabledNeedsTheCallback) {
    RecordingPage page;
    EXPECT_TRUE(page.view.presenterContext()->primaryActionEnabled);
    page.view.primaryAction = nullptr;
    EXPECT_FALSE(page.view.presenterContext()->primaryActionEnabled);
    RecordingPage disabled(contentSnapshot(), contentWorkflow(LeakPrimaryAction::train, false));
    EXPECT_FALSE(disabled.view.presenterContext()->primaryActionEnabled);
}

TEST(DashboardDeepDiveContentView, MappedAcademyLeakIsTheLeaksOwnIdOnlyWithALesson) {
    RecordingPage page;
    EXPECT_FALSE(page.view.presenterContext()->mappedAcademyLeakID) << "no specification";
    page.view.leakSpec = deepDiveSpec("limp");
    EXPECT_FALSE(page.view.presenterContext()->mappedAcademyLeakID) << "a specification without a lesson";
    // The lesson's id only decides whether there is a mapping. The value handed out is the leak's
    // own id, "limp", not "lesson.limping".
    page.view.leakSpec->academyLessonID = "lesson.limping";
    EXPECT_EQ(page.view.presenterContext()->mappedAcademyLeakID, "limp");
}

TEST(DashboardDeepDiveContentView, EachActionKindRunsItsCallback) {
    // Two sessions, with the second one asked for in the table, so a lookup that just took the
    // first would fail.
    const LeakSessionOccurrence first = contentOccurrence("Monday"), second = contentOccurrence("Tuesday");
    struct Row {
        LeakDeepDiveActionKind kind;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {LeakDeepDiveActionKind::reviewSession(second.id), {"session Tuesday"}},
        {LeakDeepDiveActionKind::reviewSession(Uuid::random()), {}}, // no such session
        {LeakDeepDiveActionKind::learnLesson("limp"), {"lesson limp"}},
        {LeakDeepDiveActionKind::startDrill(), {"primary"}},
        {LeakDeepDiveActionKind::reviewLatest(), {"latest"}},
        {LeakDeepDiveActionKind::awaitRetest(), {}},
    };
    for (const Row& row : rows) {
        RecordingPage page(contentSnapshot({first, second}, Uuid::random()));
        page.view.handleAction(contentAction(row.kind));
        // On a failure the action kind's JSON names the row.
        EXPECT_EQ(page.calls, row.expected) << Json(row.kind).dump();
    }
    // Absent callbacks do nothing, and nothing fails.
    RecordingPage bare(contentSnapshot({first}));
    // The session callback stays set. The table asks for Tuesday's session and for an unknown one,
    // while this page holds only Monday's, so neither lookup finds a session to pass on.
    bare.view.primaryAction = nullptr;
    bare.view.onLearnLesson = nullptr;
    bare.view.onReviewLatestSpot = nullptr;
    for (const Row& row : rows) bare.view.handleAction(contentAction(row.kind));
    EXPECT_TRUE(bare.calls.empty());
    // Without a snapshot a session cannot be looked up.
    RecordingPage empty;
    // All callbacks are set on this page, so the empty list comes from the missing snapshot alone.
    empty.view.snapshot.reset();
    empty.view.handleAction(contentAction(LeakDeepDiveActionKind::reviewSession(first.id)));
    EXPECT_TRUE(empty.calls.empty());
}

// An element tells the coach what a button is and which command stands for it. Three outcomes are
// kept apart: an available element, one present but unavailable, and none at all when there is
// nothing to point to.
TEST(DashboardDeepDiveContentView, ElementBinder) {
    const Uuid session = Uuid::random();
    const Uuid hand = Uuid::random();
    RecordingPage page(contentSnapshot({}, hand));
    // The page is captured by reference, so the callbacks taken away further down show in the
    // elements asked for afterwards.
    const auto element = [&](LeakDeepDiveActionKind kind, bool enabled = true) {
        return page.view.element(contentAction(std::move(kind), enabled));
    };

    // The snapshot holds no sessions, yet the element is made: its command needs only the id
    // carried by the action kind, whereas handleAction must find the session itself.
    const auto review = element(LeakDeepDiveActionKind::reviewSession(session));
    ASSERT_TRUE(review);
    EXPECT_EQ(review->role, OxaElementRole::button);
    EXPECT_EQ(review->label, "Do it");
    EXPECT_EQ(review->command, AppCommand(AppCommand::OpenSessionReview{"limp", session.string()}));
    // The id is sanitised: lower case, no hyphen, whatever the UUID's text.
    EXPECT_EQ(review->id.rfind("dashboard.session_review.", 0), 0u);
    for (const char c : review->id) {
        EXPECT_NE(c, '-') << review->id;
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << review->id;
    }
    // The session is part of the element's id, so two rows do not collide.
    EXPECT_NE(review->id, element(LeakDeepDiveActionKind::reviewSession(Uuid::random()))->id);
    // A disabled action still has its element, marked unavailable.
    EXPECT_FALSE(element(LeakDeepDiveActionKind::reviewSession(session), false)->isAvailable);

    const auto lesson = element(LeakDeepDiveActionKind::learnLesson("limp"));
    EXPECT_EQ(lesson->id, "leak.learn_lesson");
    EXPECT_EQ(lesson->command, AppCommand(AppCommand::OpenLessonForLeak{"limp"}));
    EXPECT_TRUE(lesson->isAvailable);

    const auto train = element(LeakDeepDiveActionKind::startDrill());
    EXPECT_EQ(train->id, "leak.train");
    EXPECT_EQ(train->command, AppCommand(AppCommand::StartDrill{"limp"}));
    EXPECT_TRUE(train->isAvailable);
    EXPECT_FALSE(element(LeakDeepDiveActionKind::startDrill(), false)->isAvailable);

    const auto latest = element(LeakDeepDiveActionKind::reviewLatest());
    EXPECT_EQ(latest->id, "leak.review_latest");
    // The 3 is the number contentSnapshot puts beside the latest hand.
    EXPECT_EQ(latest->command, AppCommand(AppCommand::OpenHand{hand.string(), 3}));

    // The hero card's "Review latest spot" and the evidence card's "Open latest replay" open the
    // same hand, each under an id of its own: the registry keeps one element per id.
    const auto model = page.view.homeModel();
    // Both actions must exist before they are dereferenced below; they do because the snapshot has
    // a latest hand.
    ASSERT_TRUE(model && model->hero.secondaryAction && model->evidence.primaryAction);
    const auto heroReview = page.view.element(*model->hero.secondaryAction);
    const auto evidenceReplay = page.view.element(*model->evidence.primaryAction);
    ASSERT_TRUE(heroReview && evidenceReplay);
    EXPECT_EQ(heroReview->id, "leak.review_latest");
    EXPECT_EQ(heroReview->label, "Review latest spot");
    EXPECT_EQ(evidenceReplay->id, "leak.evidence.replay");
    EXPECT_EQ(evidenceReplay->label, "Open latest replay");
    EXPECT_EQ(evidenceReplay->command, AppCommand(AppCommand::OpenHand{hand.string(), 3}));
    EXPECT_EQ(evidenceReplay->command, heroReview->command);
    EXPECT_TRUE(evidenceReplay->isAvailable);

    // Waiting for a retest has no command to offer, so even an enabled action of this kind gives
    // no element.
    EXPECT_FALSE(element(LeakDeepDiveActionKind::awaitRetest()));

    // Without the callbacks the coach sees the lesson and the drill as unavailable.
    page.view.onLearnLesson = nullptr;
    page.view.primaryAction = nullptr;
    EXPECT_FALSE(element(LeakDeepDiveActionKind::learnLesson("limp"))->isAvailable);
    EXPECT_FALSE(element(LeakDeepDiveActionKind::startDrill())->isAvailable);

    // No latest hand: no element for its review. No snapshot: no element at all.
    RecordingPage withoutLatest;
    EXPECT_FALSE(withoutLatest.view.element(contentAction(LeakDeepDiveActionKind::reviewLatest())));
    withoutLatest.view.snapshot.reset();
    EXPECT_FALSE(withoutLatest.view.element(contentAction(LeakDeepDiveActionKind::startDrill())));
}

// The card elements are built by static functions from the models alone, so no page is needed
// here.
TEST(DashboardDeepDiveContentView, CardElements) {
    LeakDeepDiveHeroModel hero;
    hero.body = "You limp too often.";
    hero.pills = {{"status", "New", UXAccentTone::warning}, {"category", "Preflop", UXAccentTone::neutral}};
    // The name is passed beside the model. It goes into both the label and the facts, and of each
    // pill only its text becomes a badge: "New" and "Preflop", without id or tone.
    const auto named = DashboardDeepDiveContentView::heroElement(hero, std::string("Limping"));
    EXPECT_EQ(named.id, "leak.hero.card");
    EXPECT_EQ(named.label, "Leak review: Limping");
    EXPECT_EQ(named.facts, (Json{{"name", "Limping"}, {"summary", "You limp too often."}, {"badges", {"New", "Preflop"}}}));
    const auto unnamed = DashboardDeepDiveContentView::heroElement(LeakDeepDiveHeroModel{}, std::nullopt);
    EXPECT_EQ(unnamed.label, "Leak review: this leak");
    // Without pills the badges are an empty array, not a missing key or null.
    EXPECT_EQ(unnamed.facts["badges"], Json::array());

    LeakDeepDivePlanModel plan;
    plan.title = "How we fix this";
    EXPECT_EQ(DashboardDeepDiveContentView::planElement(plan).facts, (Json{{"steps", Json::array()}}));
    // Only the steps' titles reach the facts; which step is done or active does not.
    plan.steps = {{0, 1, "Review", "", LeakDeepDivePlanStepState::done}, {1, 2, "Drill", "", LeakDeepDivePlanStepState::active}};
    EXPECT_EQ(DashboardDeepDiveContentView::planElement(plan).facts, (Json{{"steps", {"Review", "Drill"}}}));
    EXPECT_EQ(DashboardDeepDiveContentView::planElement(plan).label, "How we fix this");

    LeakDeepDiveEvidenceModel evidence;
    evidence.title = "Where this showed up";
    // The evidence card tells the number of sessions, and says 0 when there are none.
    EXPECT_EQ(DashboardDeepDiveContentView::evidenceElement(evidence).facts, (Json{{"sessions", 0}}));
    EXPECT_EQ(DashboardDeepDiveContentView::patternsElement().label, "Pattern snapshot");

    // A row's element keeps its button's id, command and availability, as a card.
    const LeakDeepDiveEvidenceSessionRowModel row{Uuid::random(), "PokerStars $0.5/$1", "Mar 4, 20:15", std::nullopt};
    // An unavailable button with facts of its own, so the comparison below shows that the
    // availability is carried over and the facts are not.
    const DashboardDeepDiveElement button{"dashboard.session_review.x", OxaElementRole::button, "Review", AppCommand::GoBack{}, false,
                                         Json{{"ignored", true}}};
    const auto derived = DashboardDeepDiveContentView::rowElement(row, button);
    // The role becomes card, the label joins title and detail with a middle dot, and the button's
    // facts give way to the row's own.
    EXPECT_EQ(derived, (DashboardDeepDiveElement{"dashboard.session_review.x", OxaElementRole::card,
                                                 "PokerStars $0.5/$1 \u00B7 Mar 4, 20:15", AppCommand::GoBack{}, false,
                                                 Json{{"title", "PokerStars $0.5/$1"}, {"detail", "Mar 4, 20:15"}}}));
}

TEST(DashboardDeepDiveContentView, FinishedPageJsonCarriesEveryButtonsElement) {
    const LeakSessionOccurrence session = contentOccurrence("Monday");
    RecordingPage page(contentSnapshot({session}, Uuid::random()));
    const Json json = dashboardDeepDivePageJson(page.view);
    ASSERT_EQ(json["state"], "finished");
    EXPECT_EQ(json["elements"]["hero"]["oxaID"], "leak.hero.card");
    EXPECT_EQ(json["elements"]["patterns"]["oxaID"], "leak.patterns.card");
    // Rows are keyed by the session's id as text, which is how a drawn row finds its element.
    const Json& rows = json["elements"]["rows"];
    ASSERT_TRUE(rows.contains(session.id.string()));
    EXPECT_EQ(rows[session.id.string()]["oxaRole"], "card");
    EXPECT_EQ(rows[session.id.string()]["oxaCommand"]["name"], "open_session_review");
    // Every action the page draws can be found again by its id.
    const LeakDeepDiveHomeModel model = *page.view.homeModel();
    // The keys are action ids, the same ones a press hands back, so a key that could not be found
    // in the model would be a button that does nothing.
    for (const auto& [id, element] : json["elements"]["actions"].items()) EXPECT_TRUE(findLeakDeepDiveAction(model, id)) << id;
    EXPECT_FALSE(findLeakDeepDiveAction(model, "no-such-button"));
}

// The page as golden text in its loading, failed and finished forms; the ids the fixtures make
// afresh stand as "<id>".
TEST(DashboardDeepDiveContentView, ThePageWritesTheTextItAlwaysWrote) {
    const auto written = [](std::string name, const Json& json) {
        // Hyphens and underscores are both accepted between the groups, and both letter cases,
        // because element ids carry a session's id without hyphens and in lower case. The pattern
        // is static so that it is compiled once.
        static const std::regex id("[0-9A-Fa-f]{8}[-_][0-9A-Fa-f]{4}[-_][0-9A-Fa-f]{4}[-_][0-9A-Fa-f]{4}[-_][0-9A-Fa-f]{12}");
        return json_forms::Case{std::move(name), std::regex_replace(json::dump(json), id, "<id>"), {}};
    };
    RecordingPage loading;
    loading.view.snapshot.reset();
    RecordingPage failed;
    failed.view.snapshot.reset();
    failed.view.errorMessage = "Unable to load this leak: the disk is gone.";
    // The rows are keyed by session id, so the sessions' ids are fixed to keep the rows' order.
    LeakSessionOccurrence monday = contentOccurrence("Monday");
    monday.id = json_forms::uuid(1);
    LeakSessionOccurrence tuesday = contentOccurrence("Tuesday");
    tuesday.id = json_forms::uuid(2);
    RecordingPage finished(contentSnapshot({monday, tuesday}, Uuid::random()));
    RecordingPage review(contentSnapshot(), contentWorkflow(LeakPrimaryAction::review, false));
    review.view.leakDisplayName.reset();
    json_forms::expectForms("deep-dive-screen-models",
                            {
                                written("loading", dashboardDeepDivePageJson(loading.view)),
                                written("failed", dashboardDeepDivePageJson(failed.view)),
                                written("finished with sessions", dashboardDeepDivePageJson(finished.view)),
                                written("finished for review, unnamed", dashboardDeepDivePageJson(review.view)),
                            });
}

} // namespace
} // namespace oxa
