/*
 * Drives the deep-dive destination over a real app model, settings and dashboard store, with
 * commands, loads and leak lookups replaced by recorders. Two paths are covered: a new dashboard
 * snapshot goes into refresh, which reloads the open leak, looks it up or marks it unavailable;
 * and update builds the page, whose presses come back as commands or toasts. A controller has to
 * be open and the route on its leak before refresh does anything. Much of the work ends on a later
 * turn of the event loop, so tests poll for a result, or let events run before claiming that
 * nothing happened.
 */
#include "app/dashboard/DashboardDeepDiveDestination.h"

#include "app/dashboard/DashboardHomePageContent.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <future>

namespace oxa {
namespace {

using namespace oxa::testing;

// Holds what a destination needs and the lists its dependencies write to. The destinations are
// locals of the tests, so they are gone before the members their callbacks point into.
class DashboardDeepDiveDestinationTest : public ::testing::Test {
protected:
    // The order of the members matters: the identity repository takes the database's handle, the
    // settings take the folder's paths, and the model takes the dashboard and the session by
    // address. Each has to be built before its user and outlive it.
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        folder.root(), std::make_shared<FileAccountPreferencesStore>(folder.preferencesFile()));
    // The session's clock stands still at one date.
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    DashboardStore dashboard;
    // The factory hands out a null watcher, so no folder is watched although the constructor
    // commits an import folder.
    AppModel model{settings, &dashboard, &session, nullptr, nullptr, nullptr,
                   [] { return std::unique_ptr<HandHistoryDirectoryWatching>(); }, 2'000'000'000};
    AppActivities activities{SettingsTabServices{settings, nullptr, nullptr, [] {}}};
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann's account", "Ann"};

    // Commands arrive by two routes: performed holds those sent without waiting for an answer,
    // awaited those whose result the destination waits for.
    std::vector<AppCommand> performed;
    std::vector<AppCommand> awaited;
    // Read when an awaited command runs, so a test sets it before the press and may change it
    // between presses.
    CommandResult awaitedResult = CommandResult::completed("Started.");
    // Each load: the controller's leak record and the force flag.
    std::vector<std::pair<Leak, bool>> loads;
    // Empty until a test sets it, and calling an empty std::function throws, so a test that leads
    // to a lookup must set it first.
    std::function<std::optional<Leak>(const std::string&, const AnalysisScope&)> fetch;

    // The identity is stored before the settings are given the repository, and the commit then
    // names Ann with the cash format, the same pair that cash() returns.
    DashboardDeepDiveDestinationTest() {
        identities->createIdentity(ann);
        settings->configurePokerIdentities(identities);
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
    }

    // The callbacks capture the fixture and read its members when called, so a test can replace
    // fetch or awaitedResult after the destination has been built.
    DashboardDeepDiveDependencies dependencies() {
        DashboardDeepDiveDependencies value;
        value.appModel = &model;
        value.activities = &activities;
        // Only limp is given a policy-backed training mode here; the tests of the training
        // workflow use that leak.
        LeakSpec trainable = dashboardSpec("limp");
        trainable.trainingMode = LeakTrainingMode::policyBacked;
        value.leakCatalog = dashboardCatalog({trainable, dashboardSpec("cbet_flop")});
        value.perform = [this](const AppCommand& command) { performed.push_back(command); };
        // The command is taken by value, so the coroutine has its own copy in its frame.
        value.performAwaited = [this](AppCommand command) -> QCoro::Task<CommandResult> {
            awaited.push_back(command);
            co_return awaitedResult;
        };
        // Records the leak the controller holds at that moment and loads nothing. A test that
        // needs a loaded snapshot puts it there with finishLoad.
        value.load = [this](LeakDeepDiveController& controller, bool force) -> QCoro::Task<void> {
            loads.emplace_back(controller.leak(), force);
            co_return;
        };
        // Called away from the test's own thread: one test below blocks inside fetch while its
        // main thread goes on.
        value.fetchLeak = [this](const std::string& id, const AnalysisScope& scope) { return fetch(id, scope); };
        return value;
    }

    AnalysisScope cash() const { return AnalysisScope::forIdentity(ann, GameFormat::cash); }

    // The route on the leak's deep dive, with its controller open.
    LeakDeepDiveController& openDeepDive(const Leak& leak) {
        // The controller is in place before the route changes, and both name the same leak, which
        // refresh requires. The activities own the controller, so the returned reference is not to
        // be used once another deep dive has been opened.
        activities.setDeepDive(std::make_unique<LeakDeepDiveController>(leak));
        model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::leakDeepDive(leak.leakId), std::nullopt});
        return *activities.deepDive();
    }

    // The scope is optional because refresh treats a snapshot without one as a case of its own.
    DashboardSnapshot snapshotOf(std::vector<Leak> leaks, std::optional<AnalysisScope> scope) {
        DashboardSnapshot snapshot = dashboardSnapshot(std::move(leaks));
        snapshot.scope = std::move(scope);
        return snapshot;
    }

    // The controller's snapshot, as a finished load leaves it.
    static void finishLoad(LeakDeepDiveController& controller, LeakDeepDiveSnapshot snapshot) {
        // The lambda captures nothing and takes its data as parameters, because a coroutine keeps
        // its parameters in its frame while captures live only as long as the lambda object.
        runTask([](LeakDeepDiveController& loading, LeakDeepDiveSnapshot built) -> QCoro::Task<bool> {
            // The loader returns the prepared snapshot whatever leak it is asked about, so the
            // snapshot may carry another record than the controller's, as the retest cases do. The
            // load is forced, so a second call replaces the first snapshot.
            auto load = loading.load([built](const Leak&) { return built; }, true);
            co_await std::move(load);
            co_return true;
        }(controller, std::move(snapshot)));
    }
    static LeakDeepDiveSnapshot deepDiveOf(const Leak& leak, std::vector<LeakSessionOccurrence> sessions = {},
                                           std::optional<Uuid> latest = std::nullopt) {
        // As with the hand itself, the number beside it is absent without a latest hand. It is 2
        // otherwise, the value the tests expect in OpenHand.
        return LeakDeepDiveSnapshot{leak, std::move(sessions), {}, {}, std::nullopt, {}, 0, {}, latest,
                                    latest ? std::optional<int64_t>(2) : std::nullopt, true, std::nullopt, false};
    }
};

// Walks through the conditions of refresh in turn: the route, the controller, the controller's
// leak, the prioritized list, and last the snapshot's scope.
TEST_F(DashboardDeepDiveDestinationTest, RefreshBranches) {
    const Leak limp = dashboardLeak("limp");
    Leak fresher = limp;
    // Only the sample size differs, which is enough to tell which of the two records was loaded.
    fresher.sampleSize += 10;
    const Leak other = dashboardLeak("cbet_flop");
    DashboardDeepDiveDestination destination(dependencies());

    // Not on the deep dive's route: nothing.
    destination.refresh(snapshotOf({fresher}, cash()));
    // The route without a controller: nothing.
    model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::leakDeepDive("limp"), std::nullopt});
    destination.refresh(snapshotOf({fresher}, cash()));
    // A controller of another leak: nothing.
    activities.setDeepDive(std::make_unique<LeakDeepDiveController>(other));
    destination.refresh(snapshotOf({fresher}, cash()));
    // Lets queued work run first; without it the empty list could merely mean that nothing had run
    // yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(loads.empty());

    // Among the prioritized leaks: the fresher record, loaded unforced.
    LeakDeepDiveController& controller = openDeepDive(limp);
    // The open leak comes second in the list, so it has to be found by its id and not by its
    // place.
    destination.refresh(snapshotOf({other, fresher}, cash()));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), size_t(1), 5000);
    EXPECT_EQ(loads[0].first, fresher);
    EXPECT_FALSE(loads[0].second);
    // The controller has taken over the new record, not just been asked to load.
    EXPECT_EQ(controller.leak(), fresher);

    // Gone from the prioritized ones, with no scope or another scope: nothing is looked up.
    int lookups = 0;
    // The destination was built before this, and still uses it, because its dependency reads fetch
    // at the time of the call.
    fetch = [&](const std::string&, const AnalysisScope&) -> std::optional<Leak> {
        ++lookups;
        return std::nullopt;
    };
    destination.refresh(snapshotOf({other}, std::nullopt));
    // The settings are on cash, so a tournament snapshot says nothing about whether this leak is
    // still stored in the scope on screen.
    destination.refresh(snapshotOf({other}, AnalysisScope::forIdentity(ann, GameFormat::tournament)));
    QCoreApplication::processEvents();
    EXPECT_EQ(lookups, 0);
    // The one load is that of the earlier branch; these two refreshes added none.
    EXPECT_EQ(loads.size(), 1u);
}

// The prioritized list does not hold all stored leaks, so a leak missing from it is asked for by
// id before it is called unavailable.
TEST_F(DashboardDeepDiveDestinationTest, ALeakGoneFromThePrioritizedOnesIsLookedUp) {
    const Leak limp = dashboardLeak("limp");
    Leak stored = limp;
    stored.sampleSize += 5;
    struct Row {
        const char* name;
        std::function<std::optional<Leak>()> answer;
        bool reloads;
    };
    // The throwing row ends like the absent one: the exception does not leave the destination, and
    // the page gets the same message.
    const Row rows[] = {
        {"still stored: reloaded", [&] { return std::optional<Leak>(stored); }, true},
        {"no longer stored: unavailable", [] { return std::optional<Leak>(); }, false},
        {"a failed read counts as absent",
         []() -> std::optional<Leak> { throw std::runtime_error("database is locked"); }, false},
    };
    for (const Row& row : rows) {
        loads.clear();
        std::optional<AnalysisScope> askedScope;
        fetch = [&](const std::string& id, const AnalysisScope& scope) {
            EXPECT_EQ(id, "limp");
            askedScope = scope;
            return row.answer();
        };
        DashboardDeepDiveDestination destination(dependencies());
        // A new controller for each row, so an error message left by one row cannot satisfy the
        // next.
        LeakDeepDiveController& controller = openDeepDive(limp);
        // The list holds another leak and the scope matches, which is what sends refresh to the
        // lookup.
        destination.refresh(snapshotOf({dashboardLeak("cbet_flop")}, cash()));
        if (row.reloads) {
            QTRY_COMPARE_WITH_TIMEOUT(loads.size(), size_t(1), 5000);
            EXPECT_EQ(loads[0].first, stored) << row.name;
            EXPECT_FALSE(loads[0].second) << row.name;
            EXPECT_FALSE(controller.errorMessage()) << row.name;
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(controller.errorMessage().has_value(), 5000);
            EXPECT_EQ(*controller.errorMessage(), "This leak is no longer available in the latest analysis.") << row.name;
            EXPECT_TRUE(loads.empty()) << row.name;
        }
        // The lookup is made in the snapshot's scope.
        EXPECT_EQ(askedScope, cash()) << row.name;
    }
}

// Holds the lookup open with a promise, changes the game format while it waits, and then lets it
// answer.
TEST_F(DashboardDeepDiveDestinationTest, ALookupThatReturnsAfterTheScopeChangedIsDropped) {
    const Leak limp = dashboardLeak("limp");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Atomic because it is written on the lookup's thread and polled on this one.
    std::atomic<bool> asked = false;
    // A shared_future is captured by copy because a std::function needs a copyable target, and a
    // plain future is not copyable.
    fetch = [&, released](const std::string&, const AnalysisScope&) -> std::optional<Leak> {
        asked = true;
        released.wait();
        return std::nullopt;
    };
    DashboardDeepDiveDestination destination(dependencies());
    LeakDeepDiveController& controller = openDeepDive(limp);
    destination.refresh(snapshotOf({}, cash()));
    // The format must change only after the lookup has begun; changed earlier, refresh would not
    // have started one and the test would show nothing.
    QTRY_VERIFY_WITH_TIMEOUT(asked.load(), 5000);
    settings->setAnalysisGameFormat(GameFormat::tournament);
    release.set_value();
    // There is no event to wait for when the right outcome is that nothing happens, so the late
    // answer gets a fixed time to arrive.
    QTest::qWait(200);
    // In an unchanged scope the same empty answer would have set the unavailable message, as the
    // table of the test above shows.
    EXPECT_FALSE(controller.errorMessage()) << "the late answer of the cash scope touches nothing";
    EXPECT_TRUE(loads.empty());
}

TEST_F(DashboardDeepDiveDestinationTest, PageInputsFollowTheControllerAndTheCatalogue) {
    DashboardDeepDiveDestination destination(dependencies());
    // Without a controller: loading, no retry.
    DashboardDeepDiveContentView view = destination.contentView();
    EXPECT_EQ(view.state(), DashboardDeepDiveState::loading);
    EXPECT_FALSE(view.onRetry);
    EXPECT_FALSE(view.leakDisplayName);
    EXPECT_FALSE(view.workflow);

    model.dashboardStore(); // the store has no snapshot yet: no format either
    const Leak unknown = dashboardLeak("not_in_catalogue");
    LeakDeepDiveController& controller = openDeepDive(unknown);
    finishLoad(controller, deepDiveOf(unknown));
    view = destination.contentView();
    // A leak the catalogue does not know still gets a finished name and type: its id stands as the
    // name and "General" as the type, while the specification stays empty.
    EXPECT_EQ(view.leakDisplayName, "not_in_catalogue");
    EXPECT_EQ(view.leakType, "General");
    EXPECT_FALSE(view.leakSpec);
    EXPECT_TRUE(view.onRetry);
    // This deep dive was loaded without a latest hand, so there is no callback to review one.
    EXPECT_FALSE(view.onReviewLatestSpot);

    // A forced reload on retry.
    loads.clear();
    view.onRetry();
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), size_t(1), 5000);
    // Retry forces the load, unlike refresh, whose loads are unforced.
    EXPECT_TRUE(loads[0].second);
}

TEST_F(DashboardDeepDiveDestinationTest, CallbacksIssueCommandsAndToasts) {
    const Leak limp = dashboardLeak("limp");
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    const Uuid latest = Uuid::random();
    DashboardDeepDiveDestination destination(dependencies());
    LeakDeepDiveController& controller = openDeepDive(limp);
    finishLoad(controller, deepDiveOf(limp, {occurrence}, latest));

    DashboardDeepDiveContentView view = destination.contentView();
    view.onBackToDashboard();
    view.onLearnLesson("limp");
    view.onReviewLatestSpot();
    view.onReviewSessionSpot(occurrence);
    // The size is asserted before the indexing below, which would otherwise read past the end when
    // a callback issued nothing.
    ASSERT_EQ(performed.size(), 4u);
    EXPECT_EQ(performed[0], AppCommand(AppCommand::GoBack{}));
    EXPECT_EQ(performed[1], AppCommand(AppCommand::OpenLessonForLeak{"limp"}));
    EXPECT_EQ(performed[2], AppCommand(AppCommand::OpenHand{latest.string(), 2}));
    EXPECT_EQ(performed[3], AppCommand(AppCommand::OpenSessionReview{"limp", occurrence.id.string()}));

    // Without a dashboard snapshot no drill is available, so the workflow here is review.
    ASSERT_TRUE(view.workflow);
    ASSERT_EQ(view.workflow->primaryAction, LeakPrimaryAction::review);
    performed.clear();
    // The deep dive has both a session and a latest hand, so this shows which of them the review
    // action prefers.
    view.primaryAction();
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0], AppCommand(AppCommand::OpenHand{latest.string(), 2})) << "the latest hand first";

    // Neither a hand nor a session: the toast instead of navigating.
    finishLoad(controller, deepDiveOf(limp));
    performed.clear();
    // The view is asked for again after the load, so its callbacks belong to the snapshot that has
    // neither a hand nor a session.
    destination.contentView().primaryAction();
    EXPECT_TRUE(performed.empty());
    const auto& toasts = model.feedbackCenter()->toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].tone, UXFeedbackTone::info);
    EXPECT_EQ(toasts[0].title, "Session review unavailable");
    EXPECT_EQ(toasts[0].message, "No session review is available for this leak yet.");
    EXPECT_EQ(toasts[0].duration, 3.0);
}

// The same button is pressed twice, first with a failing answer and then with a completed one, so
// only the command's result can account for the toast.
TEST_F(DashboardDeepDiveDestinationTest, StartedDrillToastsOnlyWhenTheCommandCompleted) {
    const Leak limp = dashboardLeak("limp");
    DashboardDeepDiveDestination destination(dependencies());
    LeakDeepDiveController& controller = openDeepDive(limp);
    finishLoad(controller, deepDiveOf(limp));
    // A snapshot whose drill is available makes the workflow train.
    DashboardSnapshot snapshot = snapshotOf({limp}, cash());
    // This entry is what turns the workflow from review to training.
    snapshot.drillAvailabilityByLeakID["limp"] = DrillAvailability{5, 5, true, std::nullopt};
    const auto publish = [&](DashboardSnapshot published) {
        // The coroutine reads the captured snapshot from the lambda, so the lambda is kept in a
        // local that lives until run has returned.
        auto operation = [published](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
            co_return DashboardRefreshResult<DashboardSnapshot>{published, {}};
        };
        run(dashboard.refresh(operation, cash(), false, [] { return true; }));
    };
    publish(snapshot);
    DashboardDeepDiveContentView view = destination.contentView();
    ASSERT_EQ(view.workflow->primaryAction, LeakPrimaryAction::train);
    ASSERT_TRUE(view.primaryAction);

    awaitedResult = CommandResult::failed("No drill for you.");
    view.primaryAction();
    // Gives a toast that came late the chance to appear before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.feedbackCenter()->toasts().empty());
    awaitedResult = CommandResult::completed("Started.");
    view.primaryAction();
    QTRY_COMPARE_WITH_TIMEOUT(model.feedbackCenter()->toasts().size(), size_t(1), 5000);
    EXPECT_EQ(model.feedbackCenter()->toasts()[0].title, "Drill started");
    EXPECT_EQ(model.feedbackCenter()->toasts()[0].message, "Name limp");
    EXPECT_EQ(model.feedbackCenter()->toasts()[0].tone, UXFeedbackTone::success);
    // Both presses issued the command; the failed one differs only in showing no toast.
    EXPECT_EQ(awaited, (std::vector<AppCommand>{AppCommand::StartDrill{"limp"}, AppCommand::StartDrill{"limp"}}));

    // Waiting for a retest: a primary action that does nothing.
    Leak waiting = limp;
    waiting.fixState = LeakFixState::awaitingRetest;
    // The workflow now follows the retest state of the loaded record, although the dashboard still
    // lists a drill as available.
    finishLoad(controller, deepDiveOf(waiting));
    view = destination.contentView();
    ASSERT_EQ(view.workflow->primaryAction, LeakPrimaryAction::awaitRetest);
    // The callback is present but does nothing, so code that calls it needs no special case for a
    // retest.
    ASSERT_TRUE(view.primaryAction);
    awaited.clear();
    view.primaryAction();
    EXPECT_TRUE(awaited.empty());
    EXPECT_TRUE(performed.empty());
}

TEST_F(DashboardDeepDiveDestinationTest, PressesOfThePageReachTheirCallbacksDisabledOnesNothing) {
    const Leak limp = dashboardLeak("limp");
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    occurrence.handIds = {Uuid::random()};
    DashboardDeepDiveDestination destination(dependencies());
    LeakDeepDiveController& controller = openDeepDive(limp);
    finishLoad(controller, deepDiveOf(limp, {occurrence}));
    // The page is built by update and then kept, so a change in the dashboard shows only after
    // update is called again.
    destination.update(true);
    // Without a current dashboard snapshot there is no format: the page loads.
    EXPECT_EQ(jsonFromVariant(destination.page())["state"], "loading");

    DashboardSnapshot snapshot = snapshotOf({limp}, cash());
    auto operation = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
        co_return DashboardRefreshResult<DashboardSnapshot>{snapshot, {}};
    };
    // The published snapshot supplies the format, the one input that kept the page loading.
    run(dashboard.refresh(operation, cash(), false, [] { return true; }));
    loads.clear();
    destination.update(true);
    const Json page = jsonFromVariant(destination.page());
    ASSERT_EQ(page["state"], "finished");
    // A row's button is known by "session-" and the session's id; pressAction takes the same text
    // as the key in the page's actions.
    const std::string rowButton = "session-" + occurrence.id.string();
    EXPECT_TRUE(page["elements"]["actions"].contains(rowButton));
    destination.pressAction(QString::fromStdString(rowButton));
    destination.pressAction(QStringLiteral("no-such-button"));
    destination.backToDashboard();
    // Exactly two commands for three calls: the unknown button issued nothing.
    EXPECT_EQ(performed, (std::vector<AppCommand>{AppCommand::OpenSessionReview{"limp", occurrence.id.string()},
                                                  AppCommand::GoBack{}}));
    // Not shown: no page.
    destination.update(false);
    // Leaving the screen clears the page to null; it does not fall back to the loading form.
    EXPECT_TRUE(destination.page().isNull());
}

// A click of a button runs what the coach is told the button does: in each workflow, every
// button's press issues exactly the command its coach element names.
TEST_F(DashboardDeepDiveDestinationTest, EveryButtonsClickIssuesTheCommandOfItsCoachElement) {
    const Leak limp = dashboardLeak("limp");
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    occurrence.handIds = {Uuid::random()};
    // With both a session and a latest hand loaded, the page can offer the buttons that depend on
    // either.
    const Uuid latest = Uuid::random();
    DashboardDeepDiveDestination destination(dependencies());
    LeakDeepDiveController& controller = openDeepDive(limp);
    finishLoad(controller, deepDiveOf(limp, {occurrence}, latest));
    // With a drill available the workflow is training, without one it is reviewing; the loop below
    // publishes both.
    const auto publish = [&](bool drillable) {
        DashboardSnapshot snapshot = snapshotOf({limp}, cash());
        if (drillable) snapshot.drillAvailabilityByLeakID["limp"] = DrillAvailability{5, 5, true, std::nullopt};
        auto operation = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
            co_return DashboardRefreshResult<DashboardSnapshot>{snapshot, {}};
        };
        run(dashboard.refresh(operation, cash(), false, [] { return true; }));
    };
    for (const bool drillable : {true, false}) {
        SCOPED_TRACE(drillable ? "training" : "reviewing");
        publish(drillable);
        destination.update(true);
        const Json page = jsonFromVariant(destination.page());
        ASSERT_EQ(page["state"], "finished");
        ASSERT_FALSE(page["elements"]["actions"].empty());
        for (const auto& [actionID, element] : page["elements"]["actions"].items()) {
            SCOPED_TRACE(actionID);
            // Cleared for each button, so the comparison covers this one press alone.
            performed.clear();
            awaited.clear();
            destination.pressAction(QString::fromStdString(actionID));
            QCoreApplication::processEvents();
            // A press may go by either route, so the two lists are joined. Comparing with a single
            // command also catches a button that issues its command twice.
            std::vector<AppCommand> issued = performed;
            issued.insert(issued.end(), awaited.begin(), awaited.end());
            // The command is read back from the page's JSON, so what is compared is what the coach
            // is given, including the way it is written as text.
            const std::optional<AppCommand> named = dashboardCommandFromJson(element["oxaCommand"]);
            ASSERT_TRUE(named);
            EXPECT_EQ(issued, std::vector<AppCommand>{*named});
        }
    }
}

TEST_F(DashboardDeepDiveDestinationTest, APagePreparedInTheBackgroundShowsOnlyWhileItsInputsAreCurrent) {
    const Leak limp = dashboardLeak("limp");
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    occurrence.handIds = {Uuid::random()};
    DashboardDeepDiveDependencies background = dependencies();
    // With this set, a finished page is prepared on a worker thread and shown later, whereas the
    // loading and error forms appear within update itself.
    background.preparesPageInBackground = true;
    DashboardDeepDiveDestination destination(background);
    QSignalSpy changes(&destination, &DashboardDeepDiveDestination::pageChanged);
    // A page that is not shown is null and gives an empty text here, which equals none of the
    // state names.
    const auto state = [&destination] {
        const Json page = jsonFromVariant(destination.page());
        return page.is_object() ? page.value("state", std::string()) : std::string();
    };
    // Every preparation started has handed its result back (or had it dropped).
    const auto settle = [] {
        // The order matters: the workers must finish first, so that their results are already
        // posted when the posted events are delivered. The other way round, a result could arrive
        // after the checks.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    };
    const DashboardSnapshot snapshot = snapshotOf({limp}, cash());
    // The format is published before the page opens, so the loading form below is due to the
    // missing deep-dive snapshot alone.
    run(dashboard.refresh(
        [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
            co_return DashboardRefreshResult<DashboardSnapshot>{snapshot, {}};
        },
        cash(), false, [] { return true; }));

    // The loading form shows at once.
    LeakDeepDiveController& controller = openDeepDive(limp);
    destination.update(true);
    EXPECT_EQ(state(), "loading");
    EXPECT_EQ(changes.size(), 1);

    // The finished page comes once prepared, the same page as made in place, and its buttons work.
    finishLoad(controller, deepDiveOf(limp, {occurrence}));
    destination.update(true);
    // Until the prepared page is handed back the earlier form stays, and no further change is
    // signalled.
    EXPECT_EQ(state(), "loading");
    QTRY_VERIFY_WITH_TIMEOUT(state() == "finished", 5000);
    // One change for the loading form and one for the finished page.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(jsonFromVariant(destination.page()), dashboardDeepDivePageJson(destination.contentView()));
    destination.pressAction(QString::fromStdString("session-" + occurrence.id.string()));
    EXPECT_EQ(performed, (std::vector<AppCommand>{AppCommand::OpenSessionReview{"limp", occurrence.id.string()}}));

    // A page still being prepared when the page leaves the screen never shows.
    Leak retested = limp;
    retested.fixState = LeakFixState::awaitingRetest;
    finishLoad(controller, deepDiveOf(retested));
    destination.update(true);
    // Called before any event can run, so the preparation just started cannot have been shown in
    // between.
    destination.update(false);
    settle();
    EXPECT_TRUE(destination.page().isNull());
    // The third change is the page going away; the dropped preparation adds none.
    EXPECT_EQ(changes.size(), 3);

    // Nor when the deep dive failed meanwhile: the error stays.
    destination.update(true);
    QTRY_VERIFY_WITH_TIMEOUT(state() == "finished", 5000);
    // From here the order is what is tested: a preparation starts, the controller fails, and
    // update shows the error before the prepared page can come back.
    finishLoad(controller, deepDiveOf(limp, {occurrence}));
    destination.update(true);
    // The controller still holds its loaded snapshot or not, the page must show this message and
    // not the result on its way.
    controller.showUnavailable("Gone.");
    destination.update(true);
    settle();
    EXPECT_EQ(state(), "error");
    EXPECT_EQ(jsonFromVariant(destination.page())["title"], "Gone.");
    // The buttons are the error page's: the finished page's rows press nothing.
    performed.clear();
    // The row was a working button on the finished page, so a press that issued its command would
    // mean the dropped page's buttons had been taken over.
    destination.pressAction(QString::fromStdString("session-" + occurrence.id.string()));
    EXPECT_TRUE(performed.empty());
}

} // namespace
} // namespace oxa
