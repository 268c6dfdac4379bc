/*
 * Checks AppModel's refreshes, start-up, session end, notices, proactive cards and auto-import
 * scans with fakes in place of the network and the import workflow. FakeServices either answers
 * through hooks a test replaces or holds a question until the test answers it by index, which lets
 * a test decide the order in which overlapping work finishes. Telemetry, breadcrumbs and error
 * reports are flattened into lines of text and compared as whole lists, so an extra event fails a
 * test as surely as a missing one. The usual path is to set up accounts, start the work, answer
 * it, let the event loop settle and then read the dashboard, route, toasts and lines.
 * AutoImportScanTest builds on the same fixture with a model that has already started up.
 */
#include "app/appmodel/AppModel.h"
#include "application/memory/MemorySynthesisProviding.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/appmodel/PendingAnswers.h"
#include "application/eventlog/AppEventLog.h"
#include "application/autoimport/AutoImportFakes.h"
#include "application/service/NetworkTransportError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <QTest>

#include <set>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using RefreshResult = DashboardRefreshResult<DashboardSnapshot>;
using Lines = std::vector<std::string>;

class FakeAuthService final : public AuthServicing {
public:
    QCoro::Task<AuthSessionPayload> signIn() override { co_return payload("u1", "A1", "R1"); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        throw std::logic_error("not used");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return payload("u1", "A2", "R2"); }
    QCoro::Task<void> logout(std::string) override { co_return; }
};

// Turns a payload value into text: a string as it is, an int64 in decimal, "-" for a missing key
// and "?" for another type. A hands_imported of 1 thus ends up as "hands=1".
std::string payloadText(const TelemetryEventDescriptor& event, const std::string& key) {
    const auto found = event.payload.find(key);
    if (found == event.payload.end()) return "-";
    if (const auto* text = std::get_if<std::string>(&found->second.value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&found->second.value)) return std::to_string(*number);
    return "?";
}

// Every event as one line: "blocked auto_watch detected_different_hero", "proactive import_complete";
// and the app model's memory breadcrumbs as they reach the in-app log: "breadcrumb memory.dream
// schedule_skipped trigger=post_import".
class RecordingTelemetry final : public TelemetryReporting {
public:
    Lines events;
    // The callback holds `this`, so the recorder has to stay at one address while the subscription
    // lives. It listens to the log of the whole process, not to one model.
    Subscription logged = AppEventLog::shared().observe([this] {
        // Told once for an append and once more when the oldest entries go: the newest entry
        // is the one to look at, once.
        const auto& entries = AppEventLog::shared().entries();
        if (entries.empty() || entries.back().id == lastSeen) return;
        const AppLogEntry& entry = entries.back();
        // Noted before the category is looked at, so an entry of another category also counts as
        // seen.
        lastSeen = entry.id;
        if (entry.category != "memory.dream") return;
        const auto trigger = entry.metadata.find("trigger");
        events.push_back("breadcrumb " + entry.category + " " + entry.message +
                         " trigger=" + (trigger == entry.metadata.end() ? "-" : trigger->second));
    });
    Uuid lastSeen;

    void track(const TelemetryEventDescriptor& event) override {
        // Read for each event, even those without a source; it is then "-" and shows up in the
        // cases that print it.
        const std::string source = payloadText(event, "source");
        switch (event.eventName) {
        case TelemetryEventName::importScanStarted: events.push_back("started " + source); break;
        case TelemetryEventName::importScanBlocked:
            events.push_back("blocked " + source + " " + payloadText(event, "reason"));
            break;
        case TelemetryEventName::importScanCompleted:
            events.push_back("completed " + source + " hands=" + payloadText(event, "hands_imported"));
            break;
        case TelemetryEventName::importScanFailed: events.push_back("failed " + source); break;
        case TelemetryEventName::oxaProactiveShown:
            events.push_back("proactive " + payloadText(event, "trigger"));
            break;
        // An event no case names is recorded under its raw name, so it cannot slip past a test
        // that compares the complete list.
        default: events.push_back(std::string(rawValue(event.eventName)));
        }
    }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

class RecordingErrorReporter final : public ErrorReporting {
public:
    Lines captures;
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext& context) override {
        std::string line = context.operation;
        // Tags follow in the order the container gives them, and expected lines have to spell them
        // in that order. The error's own text is left out.
        for (const auto& [key, value] : context.tags) line += " " + key + "=" + value;
        captures.push_back(line);
    }
};

// Stands in for the services of an account. A refresh waits until the test answers it; the other
// questions are answered at once by hooks, whose defaults describe an account without hands, with
// a default preflight result and an import that finds nothing.
class FakeServices final : public AppModelServices {
public:
    std::shared_ptr<PokerIdentityRepository> identities;
    // Answers are addressed by the order of the calls: the first refreshDashboard is index 0, the
    // next index 1, for the whole life of the fixture.
    PendingAnswers<RefreshResult> refreshes;
    // Default scopes answer at once unless held.
    bool holdDefaultScopes = false;
    // Has an index of its own, separate from that of the refreshes: a refresh waiting for its
    // scope appears here and not yet in `refreshes`.
    PendingAnswers<std::optional<AnalysisScope>> heldDefaultScopes;
    std::function<std::optional<AnalysisScope>(const std::optional<PokerIdentity>&, bool)> defaultScopeAnswer =
        [](const std::optional<PokerIdentity>&, bool) { return std::nullopt; };
    std::function<int(const AnalysisScope&)> importedSessions = [](const AnalysisScope&) { return 0; };
    std::function<ImportPreflightResult()> preflight = [] { return ImportPreflightResult{}; };
    std::function<DirectoryScanSummary()> import = [] { return DirectoryScanSummary{}; };
    // Runs while an import is under way, before it answers.
    std::function<void()> duringImport;
    // Whether an import reads the dashboard after it, as the import workflow does.
    bool importReadsTheDashboard = false;
    // None: the account cannot dream.
    std::shared_ptr<MemorySynthesisProviding> synthesisProvider;

    std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository() const override { return identities; }
    std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider() const override { return synthesisProvider; }
    QCoro::Task<RefreshResult> refreshDashboard(std::optional<AnalysisScope>, bool) override {
        // Scope and force flag are ignored, so a test can answer with a result for another scope
        // than the one asked about.
        return refreshes.next();
    }
    QCoro::Task<std::optional<AnalysisScope>> defaultScope(std::optional<PokerIdentity> identity,
                                                           bool requiresIdentity, std::optional<std::string>) override {
        if (holdDefaultScopes) return heldDefaultScopes.next();
        // The hook runs during the call, so expectations placed inside it check the arguments the
        // model passed.
        return answered(defaultScopeAnswer(identity, requiresIdentity));
    }
    QCoro::Task<int> countImportedSessions(AnalysisScope scope) override { co_return importedSessions(scope); }
    QCoro::Task<ImportPreflightResult> preflightDirectory(std::filesystem::path, std::string,
                                                          std::optional<PokerIdentity>) override {
        co_return preflight();
    }
    QCoro::Task<ImportWorkflowOutput<DashboardSnapshot>> importDirectory(std::filesystem::path, std::string,
                                                                         std::optional<PokerIdentity>,
                                                                         SnapshotReader readSnapshot) override {
        // The order matters to the tests: the hook sees the state while an import is under way,
        // then the import answers or throws. A throw leaves the coroutine before the dashboard is
        // read.
        if (duringImport) duringImport();
        DirectoryScanSummary summary = import();
        std::optional<DashboardSnapshot> snapshot;
        if (importReadsTheDashboard) {
            // The reader is given the summary while it is still whole; it is moved into the output
            // after the read has ended.
            auto reading = readSnapshot(summary);
            snapshot = co_await std::move(reading);
        }
        co_return ImportWorkflowOutput<DashboardSnapshot>{std::move(summary), std::move(snapshot)};
    }

private:
    // Takes the scope by value, so the coroutine's frame owns it. A reference to the temporary
    // passed by defaultScope would not outlast that call.
    static QCoro::Task<std::optional<AnalysisScope>> answered(std::optional<AnalysisScope> scope) {
        co_return std::optional<AnalysisScope>(scope);
    }
};

// Hero and format are copied from the scope so that snapshot and scope agree. The number of hands
// is what tests use to tell one result from another.
RefreshResult resultFor(const AnalysisScope& scope, int totalHands) {
    DashboardSnapshot snapshot;
    snapshot.scope = scope;
    snapshot.heroUsername = scope.heroUsername;
    snapshot.gameFormat = scope.gameFormat;
    snapshot.totalHands = totalHands;
    return {snapshot, {}};
}

class AppModelTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(folder.root(), store);
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    std::shared_ptr<FakeSnapshotCache> snapshots = std::make_shared<FakeSnapshotCache>();
    // The session is handed a function that returns the same date at each call, so its times do
    // not depend on when the test runs.
    SessionStore session{tokens, snapshots, [] { return Date{1000}; }};
    std::shared_ptr<FakeAuthService> auth = std::make_shared<FakeAuthService>();
    DashboardStore dashboard;
    AppFeedbackCenter feedback;
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<WatcherLog> watchers = std::make_shared<WatcherLog>();
    // Declared after the stores it points to, and so destroyed before them.
    AppModel model{settings, &dashboard, &session, &feedback, telemetry, errors, fakeWatcherFactory(watchers),
                   2'000'000'000};

    // Identifiers are generated anew for each test, so expectations and notice keys are built from
    // ann.id and bob.id, not from literals.
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann's account", "Ann"};
    const PokerIdentity bob{PokerIdentityID::generate(), PokerSiteID::ggPoker, "Bob", "Bob"};

    // Signs in but sets up no poker account. A test that does not call useAccounts runs as a
    // legacy account without an identity.
    AppModelTest() {
        services->identities = identities;
        session.configure(auth, {}, {});
        run(session.signIn());
    }

    // Ann and Bob with folders; Ann active with the given format.
    void useAccounts(std::optional<GameFormat> format) {
        // The identities have to be in the repository before the settings are pointed at it and
        // before a commit names them.
        identities->createIdentity(ann);
        identities->createIdentity(bob);
        settings->configurePokerIdentities(identities);
        // Ann is committed after Bob because the later commit decides who is active. Without a
        // format, a refresh has to ask defaultScope for its scope first.
        settings->applyImportCommit({bob, "/hands/bob", {bob.id, format}});
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, format}});
    }
    AnalysisScope annScope(GameFormat format) const { return AnalysisScope::forIdentity(ann, format); }

    std::shared_ptr<Started<std::shared_ptr<const DashboardSnapshot>>> refresh() {
        // Starts the refresh without waiting for it. The caller answers it by index and settles
        // before reading `done` and `value`; the false asks for no forced analysis.
        return start(model.refreshAnalytics(services, false));
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> toasts() const {
        std::vector<std::pair<std::string, std::optional<std::string>>> shown;
        for (const auto& toast : feedback.toasts()) shown.emplace_back(toast.title, toast.message);
        return shown;
    }
};

TEST_F(AppModelTest, AnOvertakenRefreshIsDroppedWhicheverFinishesFirst) {
    useAccounts(GameFormat::cash);
    for (const bool newestFirst : {true, false}) {
        // Empties the store between the passes, or the 7 hands of the first would still be there
        // when the second expects no snapshot.
        dashboard.reset();
        // Indexes run on across the passes: the first answers 0 and 1, the second 2 and 3.
        const size_t base = services->refreshes.count();
        const auto older = refresh();
        const auto newer = refresh();
        // The format is explicit, so both refreshes have their scope and reach the services at
        // once.
        ASSERT_EQ(services->refreshes.count(), base + 2);

        if (newestFirst) {
            services->refreshes.answer(base + 1, resultFor(annScope(GameFormat::cash), 7));
            // Differs in format and hands from the newer result, so that publishing the wrong one
            // would show as 9 instead of 7.
            services->refreshes.answer(base, resultFor(annScope(GameFormat::tournament), 9));
        } else {
            services->refreshes.answer(base, resultFor(annScope(GameFormat::tournament), 9));
            settle();
            EXPECT_FALSE(dashboard.snapshot()) << "the older result never shows";
            // The newer refresh is still out, so dropping the older one must not end the loading
            // state.
            EXPECT_TRUE(dashboard.isLoading());
            services->refreshes.answer(base + 1, resultFor(annScope(GameFormat::cash), 7));
        }
        settle();
        ASSERT_TRUE(older->done && newer->done);
        EXPECT_FALSE(*older->value) << newestFirst;
        ASSERT_TRUE(*newer->value) << newestFirst;
        EXPECT_EQ(dashboard.snapshot()->totalHands, 7) << newestFirst;
        EXPECT_FALSE(dashboard.isLoading());
    }
    // Being overtaken is no error: the older task ends with an empty value and nothing is
    // reported.
    EXPECT_TRUE(errors->captures.empty());
}

// Covers the gap in which the model already has a newer refresh but the store does not know of it,
// because that refresh still waits for its scope.
TEST_F(AppModelTest, ARefreshOvertakenWhileTheNextResolvesItsScopeEmptiesTheStore) {
    useAccounts(std::nullopt);
    // Without an explicit format both refreshes stop at defaultScope, and the test lets them
    // through one at a time.
    services->holdDefaultScopes = true;
    const auto older = refresh();
    services->heldDefaultScopes.answer(0, annScope(GameFormat::cash));
    settle();
    ASSERT_EQ(services->refreshes.count(), 1u) << "the older refresh is the store's newest";

    const auto newer = refresh();
    // For the store this answer belongs to its current refresh, for the model it is overtaken. Had
    // the store been left alone, it would stay loading with no refresh of its own to end it.
    services->refreshes.answer(0, resultFor(annScope(GameFormat::cash), 7));
    settle();
    EXPECT_FALSE(*older->value);
    EXPECT_FALSE(dashboard.snapshot());
    EXPECT_FALSE(dashboard.isLoading()) << "the store was reset, not left loading";

    // Scope 1 belongs to the newer refresh. Once it is known, that refresh asks the services as
    // index 1 and can fill the store as usual.
    services->heldDefaultScopes.answer(1, annScope(GameFormat::cash));
    settle();
    services->refreshes.answer(1, resultFor(annScope(GameFormat::cash), 9));
    settle();
    ASSERT_TRUE(newer->done);
    ASSERT_TRUE(*newer->value);
    EXPECT_EQ(dashboard.snapshot()->totalHands, 9);
}

TEST_F(AppModelTest, SwitchingThePokerAccountMidRefreshEmptiesTheDashboard) {
    useAccounts(GameFormat::cash);
    const auto first = refresh();
    services->refreshes.answer(0, resultFor(annScope(GameFormat::cash), 7));
    settle();
    ASSERT_TRUE(dashboard.snapshot());

    const auto running = refresh();
    // The falsy result goes with a switch that worked, as the empty store right after it shows.
    ASSERT_FALSE(settings->selectPokerIdentity(bob.id));
    EXPECT_FALSE(dashboard.snapshot()) << "the switch empties the store at once";
    // The answer for Ann arrives when Bob is active. It must not refill the store, even though no
    // newer refresh has taken its place.
    services->refreshes.answer(1, resultFor(annScope(GameFormat::cash), 8));
    settle();
    ASSERT_TRUE(running->done);
    EXPECT_FALSE(*running->value);
    EXPECT_FALSE(dashboard.snapshot());
    EXPECT_FALSE(dashboard.isLoading());
}

// Both changes make the running refresh answer a question no longer asked, though its result
// matches the scope it was started with.
TEST_F(AppModelTest, AChangeOfFormatOrAccountMidRefreshDropsTheResultAndClearsTheStore) {
    struct Case {
        const char* change;
        std::function<void(AppSettings&)> apply;
    };
    const std::vector<Case> cases = {
        {"explicit format", [](AppSettings& s) { s.setAnalysisGameFormat(GameFormat::tournament); }},
        {"another poker account", [this](AppSettings& s) { s.selectPokerIdentity(bob.id); }},
    };
    useAccounts(GameFormat::cash);
    for (const Case& c : cases) {
        // Undoes the change of the previous row. The format call names no account, so Ann is
        // selected before it.
        settings->selectPokerIdentity(ann.id);
        settings->setAnalysisGameFormat(GameFormat::cash);
        // Each row adds one refresh, so the index to answer is the count taken just before it
        // starts.
        const size_t index = services->refreshes.count();
        const auto running = refresh();
        c.apply(*settings);
        services->refreshes.answer(index, resultFor(annScope(GameFormat::cash), 8));
        settle();
        ASSERT_TRUE(running->done) << c.change;
        EXPECT_FALSE(*running->value) << c.change;
        EXPECT_FALSE(dashboard.snapshot()) << c.change;
        EXPECT_FALSE(dashboard.isLoading()) << c.change;
    }
}

TEST_F(AppModelTest, TheFormatSettlesAfterTheFirstRefreshThatFindsHands) {
    useAccounts(std::nullopt);
    ASSERT_FALSE(settings->explicitAnalysisGameFormat());
    // The expectations in the hook check what the model asks: with a poker account present it
    // passes Ann and insists on an identity.
    services->defaultScopeAnswer = [this](const std::optional<PokerIdentity>& identity, bool requiresIdentity) {
        EXPECT_TRUE(requiresIdentity);
        EXPECT_EQ(identity, ann);
        return std::optional(annScope(GameFormat::tournament));
    };

    // No hands yet: nothing is written.
    const auto empty = refresh();
    // A result with 0 hands is published like any other, but it is no ground for fixing the
    // format.
    services->refreshes.answer(0, resultFor(annScope(GameFormat::tournament), 0));
    settle();
    ASSERT_TRUE(*empty->value);
    EXPECT_FALSE(settings->explicitAnalysisGameFormat());

    const auto found = refresh();
    // With 12 hands found, the format that was a default so far is written to the settings as the
    // explicit one.
    services->refreshes.answer(1, resultFor(annScope(GameFormat::tournament), 12));
    settle();
    ASSERT_TRUE(*found->value);
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::tournament);
    EXPECT_EQ(model.effectiveGameFormat(), GameFormat::tournament);
}

// No accounts are set up, so the model asks for a scope without an identity. Even 30 hands then
// leave the explicit format unset, unlike the 12 hands of a poker account.
TEST_F(AppModelTest, ALegacyAccountNeverSettlesItsFormat) {
    services->defaultScopeAnswer = [](const std::optional<PokerIdentity>& identity, bool requiresIdentity) {
        EXPECT_FALSE(identity);
        EXPECT_FALSE(requiresIdentity);
        return std::optional(AnalysisScope("Hero", GameFormat::tournament));
    };
    const auto running = refresh();
    services->refreshes.answer(0, resultFor(AnalysisScope("Hero", GameFormat::tournament), 30));
    settle();
    ASSERT_TRUE(*running->value);
    EXPECT_FALSE(settings->explicitAnalysisGameFormat());
    EXPECT_EQ(model.effectiveGameFormat(), GameFormat::tournament) << "from the published snapshot";
}

TEST_F(AppModelTest, AFailedRefreshIsCapturedWithItsTags) {
    useAccounts(GameFormat::tournament);
    const auto running = refresh();
    services->refreshes.fail(0, NetworkTransportError(NetworkTransportError::Code::timedOut, "offline"));
    settle();
    EXPECT_FALSE(*running->value);
    // The screen gets a sentence for the player, not the "offline" the error was made with, while
    // the report carries the tags of the refresh.
    EXPECT_EQ(dashboard.errorMessage(), "Could not reach the OXAPoker service.");
    EXPECT_EQ(errors->captures, (Lines{"analytics.refresh commits_selection=true force_analysis_refresh=false "
                                       "game_format=tournament has_scope=true"}));
}

TEST_F(AppModelTest, AFormatSwitchThatCannotBeSavedShowsAToastThatGoes) {
    useAccounts(GameFormat::cash);
    // Makes the store refuse to save, so the switch has to fail as a whole: false is returned and
    // the settings still say cash.
    store->failWrites = true;
    EXPECT_FALSE(model.setAnalysisGameFormat(GameFormat::tournament));
    EXPECT_EQ(toasts(), (decltype(toasts()){
                            {"Settings couldn't be saved", "OXAPoker could not switch your analysis to Tournaments."}}));
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::cash);
    // Waits in real time with the event loop turning, because the toast is taken away by time and
    // not by a call. The wait has to stay longer than the toast is shown.
    QTest::qWait(3300);
    EXPECT_TRUE(feedback.toasts().empty());
    EXPECT_TRUE(errors->captures.empty());

    store->failWrites = false;
    // The same call succeeds once the store can write again, and success shows no toast.
    EXPECT_TRUE(model.setAnalysisGameFormat(GameFormat::tournament));
    EXPECT_TRUE(feedback.toasts().empty());
}

// Follows start-up for three accounts. With 0 sessions and onboarding not done, the route gets the
// onboarding overlay; 1 session is enough to skip it and mark it done; an earlier completion skips
// it with 0 sessions too.
TEST_F(AppModelTest, StartUpChoosesTheRouteFromTheImportedSessions) {
    struct Case {
        const char* why;
        int sessionsPerFormat;
        bool completedBefore;
        bool onboarding;
    };
    const std::vector<Case> cases = {
        {"no sessions, onboarding not done", 0, false, true},
        {"sessions and a hero: onboarding is marked done", 1, false, false},
        {"no sessions but onboarding done before", 0, true, false},
    };
    for (const Case& c : cases) {
        // Each case has its own folder, database, settings, dashboard and model, because a
        // completed onboarding is kept in the settings and would carry over to the next case. The
        // session is shared and already signed in.
        TemporaryAccountFolder account;
        RepositoryDatabase accountDatabase;
        auto accountStore = std::make_shared<FailableFileStore>(account.preferencesFile());
        auto accountSettings = std::make_shared<AppSettings>(account.root(), accountStore);
        auto accountIdentities = std::make_shared<SQLitePokerIdentityRepository>(accountDatabase.handle());
        accountIdentities->createIdentity(ann);
        if (c.completedBefore) accountSettings->markOnboardingCompleted();
        DashboardStore accountDashboard;
        AppModel accountModel{accountSettings, &accountDashboard, &session, &feedback, telemetry, errors,
                              fakeWatcherFactory(watchers), 0};
        auto accountServices = std::make_shared<FakeServices>();
        accountServices->identities = accountIdentities;
        // The same number is returned for whichever scope is asked about. The captured references
        // are good for this pass of the loop, in which the start-up also ends.
        accountServices->importedSessions = [&](const AnalysisScope&) { return c.sessionsPerFormat; };
        accountSettings->configurePokerIdentities(accountIdentities);
        accountSettings->selectPokerIdentity(ann.id);

        run(accountModel.prepareStartup(accountServices));
        const AppRoute expected =
            c.onboarding ? AppRoute::initial().presentingOverlay(AppRoute::Overlay::onboarding()) : AppRoute::initial();
        // Destination and current route are checked apart: the first is what start-up chose, the
        // second shows that it was put into effect.
        EXPECT_EQ(accountModel.startupDestination(), expected) << c.why;
        EXPECT_EQ(accountModel.routeStore().route(), expected) << c.why;
        EXPECT_FALSE(accountModel.isPreparingStartup()) << c.why;
        // In the second case this was false before start-up and is true now, though the test did
        // not mark it.
        EXPECT_EQ(accountSettings->hasCompletedOnboarding(), !c.onboarding) << c.why;
    }
}

// The memory's idle runs begin once every launch scan is in, and only in an account that can
// dream: without a synthesis provider there is nothing to run, and nothing to log every half hour.
TEST_F(AppModelTest, TheIdleDreamsBeginAfterTheLaunchScansAndOnlyWhereAnAccountCanDream) {
    // Its presence is what counts: an account with a provider can dream, even one that proposes
    // nothing.
    class NoSynthesis final : public MemorySynthesisProviding {
    public:
        QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput) override { co_return {}; }
    };
    useAccounts(GameFormat::cash);
    std::vector<bool> loopingDuringScans;
    // Samples the scheduler from inside an import, the one place where a loop begun too early
    // could be seen.
    services->duringImport = [&] { loopingDuringScans.push_back(model.memoryDreamScheduler().isIdleLooping()); };
    run(model.prepareStartup(services));
    ASSERT_TRUE(model.startupDestination());
    EXPECT_FALSE(model.memoryDreamScheduler().isIdleLooping()) << "no synthesis provider";

    // The first model's work ends before a second one is built on the same settings and services,
    // so that two models do not act for one account.
    model.stopAccountWork();
    services->synthesisProvider = std::make_shared<NoSynthesis>();
    AppModel dreaming{settings, &dashboard, &session, &feedback, telemetry, errors, fakeWatcherFactory(watchers),
                      2'000'000'000};
    // Removes the samples taken during the first model's scans; the new hook reads the second
    // model.
    loopingDuringScans.clear();
    services->duringImport = [&] { loopingDuringScans.push_back(dreaming.memoryDreamScheduler().isIdleLooping()); };
    run(dreaming.prepareStartup(services));
    ASSERT_TRUE(dreaming.startupDestination());
    // Without a sample the count of zero below would prove nothing, so at least one launch scan
    // has to have run.
    ASSERT_FALSE(loopingDuringScans.empty());
    EXPECT_EQ(std::count(loopingDuringScans.begin(), loopingDuringScans.end(), true), 0) << "not while the launch scans run";
    EXPECT_TRUE(dreaming.memoryDreamScheduler().isIdleLooping());
    // Ends the work before `dreaming` and the samples go out of scope, since the hook refers to
    // both.
    dreaming.stopAccountWork();
}

TEST_F(AppModelTest, StartUpWaitsForTheSessionAndRunsOnce) {
    useAccounts(GameFormat::cash);
    run(session.signOut());
    run(model.prepareStartup(services));
    EXPECT_FALSE(model.startupDestination());
    EXPECT_FALSE(model.isPreparingStartup());
    // A preparation without a session chooses no destination, yet it keeps the services it was
    // given.
    EXPECT_EQ(model.currentServices(), services);

    run(session.signIn());
    run(model.prepareStartup(services));
    ASSERT_TRUE(model.startupDestination());
    // One controller for each saved folder: Bob's is watched too, although Ann is the active
    // account.
    EXPECT_EQ(model.autoImportControllers().size(), 2u);
    // Compared as a set because the order in which the folders are started does not matter.
    const std::set<std::filesystem::path> watched(watchers->started.begin(), watchers->started.end());
    EXPECT_EQ(watched, (std::set<std::filesystem::path>{"/hands/bob", "/hands/ann"}));

    // Prepared once: a second preparation scans nothing and keeps the route.
    model.routeStore().navigate(AppRoute::forTab(AppTab::academy));
    const int made = watchers->made;
    run(model.prepareStartup(services));
    // The number of watchers made stays the same, which shows that the second call did not set the
    // folders up again.
    EXPECT_EQ(watchers->made, made);
    EXPECT_EQ(model.routeStore().route(), AppRoute::forTab(AppTab::academy));

    // Stopping the work stops every watcher and forgets the services.
    model.stopAccountWork();
    EXPECT_TRUE(model.autoImportControllers().empty());
    EXPECT_FALSE(model.currentServices());
}

TEST_F(AppModelTest, EndingTheSessionClearsWhatBelongedToIt) {
    useAccounts(GameFormat::cash);
    // Fills in the things that belong to a session, one after another: destination, route, card,
    // notice and an open consent question. The assertions among them make sure there is something
    // to clear.
    model.applyStartupDestination(true);
    model.routeStore().navigate(AppRoute::forTab(AppTab::academy));
    model.presentProactiveMoment(OxaProactiveMoment::importComplete(3));
    ASSERT_TRUE(model.activeOxaProactiveMoment());
    model.applyAutoImportNotice(HandHistoryAutoImportNotice{HandHistoryAutoImportNoticeTone::warning, "T", "M"},
                                ann.id.rawValue.string());
    // Stays pending as long as nobody answers the prompt, so it is started and not run to its end.
    const auto asked = start(model.oxaLiveConsent().ask());
    ASSERT_TRUE(model.oxaLiveConsentPrompt());
    const int64_t generation = model.accountWorkGeneration();

    run(session.signOut());
    // Checked before reconcileWithSession is called: the sign-out alone has moved the generation
    // on by one.
    EXPECT_EQ(model.accountWorkGeneration(), generation + 1) << "the phase change stops the work once";
    model.reconcileWithSession();
    settle();
    EXPECT_FALSE(model.startupDestination());
    EXPECT_FALSE(model.activeOxaProactiveMoment());
    EXPECT_FALSE(model.importAutomationNotice());
    EXPECT_TRUE(model.importAutomationNotices().empty());
    EXPECT_FALSE(model.oxaLiveConsentPrompt());
    // The open question must be answered when its session ends, or whoever awaits it would wait
    // on. The answer is no consent.
    ASSERT_TRUE(asked->done);
    EXPECT_FALSE(*asked->value);
    EXPECT_EQ(model.routeStore().route(), AppRoute::initial());
}

TEST_F(AppModelTest, ANonAdminIsSentAwayFromTheAdminTab) {
    model.routeStore().navigate(AppRoute::forTab(AppTab::admin));
    model.reconcileWithSession();
    EXPECT_EQ(model.routeStore().route(), AppRoute::initial());
    // The admin tab must not stay in the history either, or going back would lead there again.
    EXPECT_TRUE(model.routeStore().history().empty());
}

TEST_F(AppModelTest, TheScreensReadTheHelpCentreOverlayAndItsTopic) {
    // Without an overlay the name is empty, but the topic still reads "overview", so a screen has
    // a topic to show at any time.
    EXPECT_EQ(model.routeOverlayName(), "");
    EXPECT_EQ(model.helpTopicIDText(), "overview");
    model.routeStore().openHelpCenter("pot-types");
    EXPECT_EQ(model.routeOverlayName(), "helpCenter");
    EXPECT_EQ(model.helpTopicIDText(), "pot-types");
    // An overlay that names no topic shows the overview.
    model.routeStore().openHelpCenter("");
    EXPECT_EQ(model.helpTopicIDText(), "overview");
}

TEST_F(AppModelTest, AcceptingAProactiveMomentGivesItsCommand) {
    model.routeStore().navigate(AppRoute::forTab(AppTab::academy));
    // With no card on show there is no command to give.
    EXPECT_FALSE(model.acceptProactiveMoment());
    model.presentProactiveMoment(OxaProactiveMoment::drillPattern("limp", "Open limping", 40));
    // The second moment takes the place of the first, so accepting gives the dashboard's command
    // and not the leak's. Both were shown, and both are in the telemetry.
    model.presentProactiveMoment(OxaProactiveMoment::importComplete(1));
    EXPECT_EQ(telemetry->events, (Lines{"proactive drill_complete", "proactive import_complete"}));
    EXPECT_EQ(model.acceptProactiveMoment(), AppCommand(AppCommand::OpenRoute{AppTab::dashboard}));
    EXPECT_FALSE(model.activeOxaProactiveMoment());

    model.presentProactiveMoment(OxaProactiveMoment::drillPattern("limp", "Open limping", 40));
    // With the drill moment as the current one, its command carries the pattern's id, "limp".
    EXPECT_EQ(model.acceptProactiveMoment(), AppCommand(AppCommand::OpenLeak{"limp"}));
}

TEST_F(AppModelTest, NoticesFollowTheActivePokerAccount) {
    useAccounts(GameFormat::cash);
    const std::string annKey = ann.id.rawValue.string();
    const std::string bobKey = bob.id.rawValue.string();
    // Kept under Bob's key though it is not shown, which is what lets it appear when he becomes
    // active.
    model.applyAutoImportNotice(HandHistoryAutoImportNotice{HandHistoryAutoImportNoticeTone::error, "Bob's", "m"},
                                bobKey);
    EXPECT_FALSE(model.importAutomationNotice()) << "Bob is not active";

    // A success of the active account replaces its notice by a toast of 3 seconds.
    model.applyAutoImportNotice(HandHistoryAutoImportNotice{HandHistoryAutoImportNoticeTone::warning, "Ann's", "m"},
                                annKey);
    // Makes sure that Ann's warning is there to be replaced, or the empty notice after the success
    // would prove little.
    ASSERT_TRUE(model.importAutomationNotice());
    model.applyAutoImportNotice(
        HandHistoryAutoImportNotice{HandHistoryAutoImportNoticeTone::success, "Auto-import complete", "done"}, annKey);
    EXPECT_FALSE(model.importAutomationNotice());
    ASSERT_EQ(feedback.toasts().size(), 1u);
    EXPECT_EQ(feedback.toasts().front().duration, 3.0);

    settings->selectPokerIdentity(bob.id);
    // The notice on show is looked up for the active account, so changing the account is enough to
    // bring up Bob's earlier error.
    ASSERT_TRUE(model.importAutomationNotice());
    EXPECT_EQ(model.importAutomationNotice()->title, "Bob's");
    model.dismissImportAutomationNotice();
    EXPECT_FALSE(model.importAutomationNotice());
    // Dismissing removes the stored notice and does not just hide it. Ann's went with her success,
    // so none is left.
    EXPECT_TRUE(model.importAutomationNotices().empty());
}

// Runs single scans of Ann's folder directly through performAutoImportScan, without a controller
// or watcher in between. Tests set the preflight and import hooks to decide what a scan meets.
class AutoImportScanTest : public AppModelTest {
protected:
    HandHistoryAutoImportConfiguration annFolder() const { return {"Ann", "/hands/ann", ann}; }
    HandHistoryAutoImportScanOutcome scan(HandHistoryAutoImportTrigger trigger) {
        // Waits for the scan to end, so it suits scans that do not need the test to answer a
        // refresh meanwhile.
        return run(model.performAutoImportScan(annFolder(), trigger));
    }
    void prepare() {
        useAccounts(GameFormat::cash);
        // Start-up scans the saved folders as well. Hooks that a test sets after prepare()
        // therefore affect its own scans and not these.
        run(model.prepareStartup(services));
        // Drops the lines of the launch scans, so that an expected list begins with the scan under
        // test.
        telemetry->events.clear();
    }
    // Each scan finds one new file of that many hands.
    void importsOneFileOf(int hands) {
        // The count is captured by value because the hook is called after this function has
        // returned.
        services->import = [hands] {
            DirectoryScanSummary summary;
            summary.scannedFiles = 1;
            summary.importedFiles = 1;
            summary.handsImported = hands;
            return summary;
        };
    }
};

TEST_F(AutoImportScanTest, AFolderEventThatAddsOneHandEndsWithTheSuccessNotice) {
    prepare();
    // Away from the dashboard, so that the import raises the coach's card, whose event is expected
    // below.
    model.routeStore().navigate(AppRoute::forTab(AppTab::academy));
    std::vector<int> stored;
    QObject::connect(&model, &AppModel::autoImportStoredHands,
                     [&stored](const DirectoryScanSummary& summary) { stored.push_back(summary.handsImported); });
    importsOneFileOf(1);
    const auto outcome = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(outcome.kind, HandHistoryAutoImportScanOutcome::Kind::keepWatching);
    ASSERT_TRUE(outcome.notice);
    EXPECT_EQ(outcome.notice->tone, HandHistoryAutoImportNoticeTone::success);
    EXPECT_EQ(outcome.notice->title, "Auto-import complete");
    EXPECT_EQ(outcome.notice->message,
              "Imported 1 new hand for Ann's account from the saved hand-history folder.");
    EXPECT_EQ(stored, (std::vector<int>{1})) << "what the Settings screen's import card reads next";
    // The order is part of the check: the scan starts and completes, then the card is shown, then
    // the memory is signalled about the import.
    EXPECT_EQ(telemetry->events, (Lines{"started auto_watch", "completed auto_watch hands=1", "proactive import_complete",
                                        "breadcrumb memory.dream schedule_skipped trigger=post_import"}));
}

// One report of an import, where the player is: on the dashboard's home its figures change in
// place and the scan's toast tells of the hands, without "Show Dashboard"; elsewhere the coach's
// card offers the dashboard, and no toast says it again. Reaching the dashboard ends the card.
TEST_F(AutoImportScanTest, AnImportIsToldOnceAndTheDashboardOfferedOnlyAwayFromIt) {
    prepare();
    importsOneFileOf(8124);
    struct Row {
        const char* where;
        AppRoute route;
        std::optional<std::string> card; // the card's button
        std::vector<std::pair<std::string, std::optional<std::string>>> toasts;
    };
    const std::string toastText = "Imported 8,124 new hands for Ann's account from the saved hand-history folder.";
    const std::vector<Row> rows{
        {"the dashboard's home", AppRoute::initial(), std::nullopt, {{"Auto-import complete", toastText}}},
        {"the academy", AppRoute::forTab(AppTab::academy), "Show Dashboard", {}},
        {"a leak's deep dive on the dashboard's tab",
         AppRoute::initial().replacingDetail(AppRoute::Detail::leakDeepDive("limp")), "Show Dashboard", {}},
        {"the help centre over the dashboard",
         AppRoute::initial().presentingOverlay(AppRoute::Overlay::helpCenter("overview")), "Show Dashboard", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        // Clears what the previous row showed, so a card or toast found afterwards comes from this
        // row's scan.
        model.dismissProactiveMoment();
        feedback.dismissAll();
        model.routeStore().setRoute(row.route);
        const auto outcome = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
        // The scan returns its notice with the outcome. Handing it to the model is a step of its
        // own, and it ends in a toast in the first row and in none in the others.
        model.applyAutoImportNotice(outcome.notice, ann.id.rawValue.string());
        const auto& card = model.activeOxaProactiveMoment();
        // Compares the button's text, or nullopt for no card, so that one expectation covers both
        // cases.
        EXPECT_EQ(card ? std::optional(card->primaryActionTitle) : std::nullopt, row.card);
        if (card) {
            EXPECT_EQ(card->message, "OXAPoker added 8,124 new hands. Open Dashboard to see what changed.");
        }
        EXPECT_EQ(toasts(), row.toasts);
    }
    // The last row left a card over the help centre. Going to the dashboard takes it away without
    // a dismissal and without a toast in its place.
    model.routeStore().setRoute(AppRoute::initial());
    EXPECT_FALSE(model.activeOxaProactiveMoment()) << "the dashboard reached, the card has done its work";
    EXPECT_TRUE(toasts().empty());
}

// The files a scan refused beside the hands it added are counted on the coach's card: three of
// four real PokerStars files of an older format were refused while the card told of one hand.
TEST_F(AutoImportScanTest, TheCoachsCardCountsTheFilesTheScanCouldNotImport) {
    prepare();
    model.routeStore().setRoute(AppRoute::forTab(AppTab::academy));
    const std::string told = "OXAPoker added 1 new hand. Open Dashboard to see what changed.";
    // The counts 0, 1 and 3 cover the three wordings: no extra sentence, the singular "1 file" and
    // the plural "3 files".
    for (const auto& [failed, message] : std::vector<std::pair<int, std::string>>{
             {0, told}, {1, told + " 1 file could not be imported."}, {3, told + " 3 files could not be imported."}}) {
        SCOPED_TRACE(failed);
        model.dismissProactiveMoment();
        services->import = [failed] {
            DirectoryScanSummary summary;
            // Keeps the numbers consistent: with 3 refused files, 4 are scanned, 1 is imported and
            // there are 3 errors.
            summary.scannedFiles = 1 + failed;
            summary.importedFiles = 1;
            summary.failedFiles = failed;
            summary.handsImported = 1;
            for (int file = 0; file < failed; ++file) summary.errors.push_back(std::to_string(file) + ".txt: older");
            return summary;
        };
        scan(HandHistoryAutoImportTrigger::fileSystemEvent);
        const auto& card = model.activeOxaProactiveMoment();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->title, "Done importing");
        EXPECT_EQ(card->message, message);
    }
}

TEST_F(AutoImportScanTest, ABlockedPreflightStopsWatchingWithItsNotice) {
    prepare();
    // Set after prepare(), so the launch scans have passed and the first blocked scan is the one
    // made below.
    services->preflight = [] {
        ImportPreflightResult result;
        result.status = ImportPreflightStatus::detectedDifferentHero("Zed", "Ann");
        return result;
    };
    const auto watching = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(watching.kind, HandHistoryAutoImportScanOutcome::Kind::stopWatching);
    ASSERT_TRUE(watching.notice);
    EXPECT_EQ(watching.notice->title, "Auto-import paused");
    const auto launch = scan(HandHistoryAutoImportTrigger::launch);
    ASSERT_TRUE(launch.notice);
    // The same block has a title for each trigger: a folder event pauses the watching, a launch
    // scan is skipped.
    EXPECT_EQ(launch.notice->title, "Launch scan skipped");
    // There is no "started" line, because the preflight stops a scan before it counts as begun. A
    // block is also no error to report.
    EXPECT_EQ(telemetry->events, (Lines{"blocked auto_watch detected_different_hero",
                                        "blocked auto_launch detected_different_hero"}));
    EXPECT_TRUE(errors->captures.empty());
}

// Saving the setup of a folder whose watching paused, even unchanged, watches it again.
TEST_F(AutoImportScanTest, SavingTheSameSetupAgainWatchesAPausedFolderAgain) {
    // Set before start-up this time, and prepare() is not used, because here it is the launch scan
    // that has to pause the folder.
    services->preflight = [] {
        ImportPreflightResult result;
        result.status = ImportPreflightStatus::detectedDifferentHero("Zed", "Ann");
        return result;
    };
    useAccounts(GameFormat::cash);
    settle(); // the syncs the saved setups asked for have run
    run(model.prepareStartup(services));
    // The reference is used again after the save below, so the test relies on the same controller
    // being kept and woken.
    const auto& annController = *model.autoImportControllers().at(ann.id.rawValue.string());
    ASSERT_FALSE(annController.isWatching()) << "the launch scan paused the folder";
    ASSERT_TRUE(annController.suspendedConfiguration());

    services->preflight = [] { return ImportPreflightResult{}; };
    // Saves the same folder, account and format as before. The save itself has to end the pause,
    // since there is no difference to detect.
    settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
    // The watching starts again from the event loop, not within the save.
    settle();
    EXPECT_TRUE(annController.isWatching());
    EXPECT_FALSE(annController.suspendedConfiguration());
}

TEST_F(AutoImportScanTest, AFailedImportIsReportedAndStopsWatching) {
    prepare();
    // The return type is spelled out because a lambda that just throws would be deduced as
    // returning void.
    services->import = []() -> DirectoryScanSummary {
        throw NetworkTransportError(NetworkTransportError::Code::timedOut, "offline");
    };
    const auto outcome = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(outcome.kind, HandHistoryAutoImportScanOutcome::Kind::stopWatching);
    ASSERT_TRUE(outcome.notice);
    // The notice joins the scan's own sentence to the player's wording of the network error.
    EXPECT_EQ(outcome.notice->message,
              "OXAPoker couldn't scan the saved hand-history folder. Could not reach the OXAPoker service.");
    // The operation names the trigger, and the one tag names the poker site; the folder's path is
    // not in the line.
    EXPECT_EQ(errors->captures, (Lines{"import.auto_watch poker_site=pokerstars"}));
    EXPECT_EQ(telemetry->events, (Lines{"started auto_watch", "failed auto_watch"}));
}

TEST_F(AutoImportScanTest, AScanOvertakenByStoppedWorkTracksAndShowsNothing) {
    prepare();
    // Stops the account's work in the middle of the scan. The import still answers with 4 hands,
    // so the silence below comes from the stop and not from an empty result.
    services->duringImport = [this] { model.stopAccountWork(); };
    services->import = [] {
        DirectoryScanSummary summary;
        summary.handsImported = 4;
        return summary;
    };
    const auto outcome = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    // The outcome tells the watcher to stop and has no notice to show.
    EXPECT_EQ(outcome, HandHistoryAutoImportScanOutcome::stopWatching(std::nullopt));
    // The scan had already been tracked as started; what would follow, completion and card, is
    // left out.
    EXPECT_EQ(telemetry->events, (Lines{"started auto_watch"}));
    EXPECT_FALSE(model.activeOxaProactiveMoment());
}

// A scan that stored no hand (a copy of an imported file) leaves the dashboard as it was: a
// refresh would only blank it ("Loading this track") until the same answer came back. New hands
// refresh it.
TEST_F(AutoImportScanTest, AScanThatStoredNoHandLeavesTheDashboardAsItWas) {
    prepare();
    // The count is read and not taken to be 0, so the test does not depend on how many refreshes
    // start-up made.
    const size_t before = services->refreshes.count();
    const auto shown = refresh();
    services->refreshes.answer(before, resultFor(annScope(GameFormat::cash), 7));
    settle();
    ASSERT_TRUE(shown->done);
    ASSERT_TRUE(dashboard.snapshot());
    // Turned on after prepare(), because a launch scan that read the dashboard would wait for an
    // answer nobody gives.
    services->importReadsTheDashboard = true;
    bool blanked = false;
    // Remembers a loading state seen at any change signal, since a short blanking could be over by
    // the time the scan returns.
    QObject::connect(&dashboard, &DashboardStore::changed, [&] { blanked = blanked || dashboard.isLoading(); });

    services->import = [] {
        DirectoryScanSummary summary;
        summary.scannedFiles = 1;
        summary.unchangedFiles = 1;
        // A thousand duplicates and no imported hand: it is the hands stored that decide, not the
        // size of the file.
        summary.duplicatesSkipped = 1000;
        return summary;
    };
    const auto outcome = scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(outcome.kind, HandHistoryAutoImportScanOutcome::Kind::keepWatching);
    // The one refresh counted is the test's own, made before the scan.
    EXPECT_EQ(services->refreshes.count(), before + 1) << "no refresh";
    EXPECT_FALSE(blanked);
    EXPECT_EQ(dashboard.snapshot()->totalHands, 7);

    services->import = [] {
        DirectoryScanSummary summary;
        summary.scannedFiles = 1;
        summary.importedFiles = 1;
        summary.handsImported = 3;
        return summary;
    };
    // Started and not run to its end: this scan waits for the dashboard, and the test has to
    // answer that refresh first.
    const auto withHands = start(model.performAutoImportScan(annFolder(), HandHistoryAutoImportTrigger::fileSystemEvent));
    settle();
    ASSERT_EQ(services->refreshes.count(), before + 2) << "new hands refresh the dashboard";
    EXPECT_TRUE(dashboard.isLoading());
    // Index before + 1 is the refresh the scan asked for. Its answer lets the scan finish and
    // replaces the 7 hands by 10.
    services->refreshes.answer(before + 1, resultFor(annScope(GameFormat::cash), 10));
    settle();
    ASSERT_TRUE(withHands->done);
    EXPECT_EQ(dashboard.snapshot()->totalHands, 10);
}

TEST_F(AutoImportScanTest, AnotherAccountsImportRaisesNothing) {
    prepare();
    services->import = [] {
        DirectoryScanSummary summary;
        summary.handsImported = 4;
        return summary;
    };
    // Bob's folder is scanned while Ann is active. The scan succeeds and the watching goes on, but
    // neither a notice nor a card is raised for hands that the screen does not show.
    const auto outcome = run(model.performAutoImportScan({"Bob", "/hands/bob", bob}, HandHistoryAutoImportTrigger::fileSystemEvent));
    EXPECT_EQ(outcome, HandHistoryAutoImportScanOutcome::keepWatching(std::nullopt));
    EXPECT_FALSE(model.activeOxaProactiveMoment());
}

} // namespace
} // namespace oxa
