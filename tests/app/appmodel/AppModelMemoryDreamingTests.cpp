/*
 * Drives the memory dream of AppModel against SQLite repositories and fakes, and checks what a run
 * remembers, reports and logs. The fixture signs in, makes Ann's poker account active and binds
 * DreamServices to the model. A test then sets the provider's proposals, failure or `during` hook
 * and calls dream(), which turns the event loop until the run ends. Results are read from the
 * memory repository, the error reporter and the in-app event log, which the whole process shares.
 */
#include "app/appmodel/AppModel.h"
#include "app/EventLoopWait.h"
#include "app/appmodel/StubAppModelServices.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/autoimport/AutoImportFakes.h"
#include "application/eventlog/AppEventLog.h"
#include "application/memory/MemorySynthesisError.h"
#include "application/memory/MemorySynthesisProviding.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// Answers with its proposals, or fails; runs `during` first (a change made while the coach
// thinks).
class DreamProvider final : public MemorySynthesisProviding {
public:
    std::vector<MemoryMutation> proposals;
    std::optional<MemorySynthesisError> failure;
    std::function<void()> during;
    std::vector<MemorySynthesisInput> inputs;

    QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput input) override {
        // The input is recorded ahead of the hook and the failure, so a run that is overtaken or
        // fails still counts as a question put to the coach. An empty `inputs` therefore shows
        // that the run stopped before asking.
        inputs.push_back(input);
        if (during) during();
        if (failure) throw *failure;
        co_return std::vector<MemoryMutation>(proposals); // a copy: the promise moves from what it is given
    }
};

class DreamServices final : public StubAppModelServices {
public:
    std::shared_ptr<PokerIdentityRepository> identities;
    std::shared_ptr<UserMemoryRepository> memories;
    std::shared_ptr<OxaObservationRepository> observations;
    std::shared_ptr<MemorySynthesisProviding> provider;

    std::shared_ptr<PokerIdentityRepository> pokerIdentityRepository() const override { return identities; }
    std::shared_ptr<UserMemoryRepository> userMemoryRepository() const override { return memories; }
    std::shared_ptr<OxaObservationRepository> oxaObservationRepository() const override { return observations; }
    std::shared_ptr<MemorySynthesisProviding> memorySynthesisProvider() const override { return provider; }
};

class CountingAuth final : public AuthServicing {
public:
    std::string token = "A1";
    QCoro::Task<AuthSessionPayload> signIn() override { co_return payload("u1", token, "R1"); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        // This override is not a coroutine, so the exception leaves the call itself instead of
        // waiting in a task.
        throw std::logic_error("not used");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return payload("u1", token, "R2"); }
    QCoro::Task<void> logout(std::string) override { co_return; }
};

class CapturingReporter final : public ErrorReporting {
public:
    std::vector<std::string> captures;
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        // `at` throws std::out_of_range when the context has no trigger tag, so a report without
        // one adds no line.
        captures.push_back(context.operation + " " + context.tags.at("trigger") + " " + error.what());
    }
};

// Public: the rows of a table arrange the fixture through a reference to it.
class AppModelMemoryDreamingTest : public ::testing::Test {
public:
    // The members are built before this body runs, so the services can be filled from them.
    // Sign-in, the commit that makes Ann the active cash account and the learning switch come
    // before the signal, so that a dream has what it needs when a test asks for one.
    AppModelMemoryDreamingTest() {
        services->identities = identities;
        services->memories = memories;
        services->observations = std::make_shared<SQLiteOxaObservationRepository>(database.handle());
        services->provider = provider;
        session.configure(auth, {}, {});
        run(session.signIn());
        identities->createIdentity(ann);
        settings->configurePokerIdentities(identities);
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
        settings->setOxaMemoryDreamingEnabled(true);
        model.signalMemoryDream(services, MemoryDreamTrigger::afterOxaTurn); // binds the services
        // Drops whatever the signal may have scheduled, so that the runs a test counts are the
        // ones it starts through dream().
        model.memoryDreamScheduler().invalidate();
    }

    // The breadcrumbs of "memory.dream" since the fixture began: "run_skipped reason=...".
    std::vector<std::string> breadcrumbs() const {
        std::vector<std::string> lines;
        for (const auto& entry : AppEventLog::shared().entries()) {
            // The log outlives a single test, so entries dated before this fixture began are left
            // out; otherwise lines of an earlier test would be counted here.
            if (entry.category != "memory.dream" || entry.date < started) continue;
            const auto reason = entry.metadata.find("reason");
            lines.push_back(entry.message + (reason == entry.metadata.end() ? "" : " reason=" + reason->second));
        }
        return lines;
    }
    // The dream's reads and writes run on the worker pool: the event loop turns until it ends.
    void dream(Date signalAt = Date{}) {
        // A default Date has zero seconds and stands for "now"; a test passes an earlier date when
        // an edit has to fall after the signal.
        const auto started = start(model.runMemoryDream(
            MemoryDreamTrigger::postImport, signalAt.secondsSinceReferenceDate ? signalAt : SystemClock().now(), {}));
        // A fatal assertion in a helper returns from the helper, not from the test that called it.
        ASSERT_TRUE(testing::waitFor([&] { return started->done; })) << "the dream never ended";
        settle();
        // An exception that ended the task is thrown again here, so it fails the test instead of
        // passing as a finished run.
        if (started->error) std::rethrow_exception(started->error);
    }
    MemoryMutation add(std::string content) const {
        MemoryMutation value;
        value.content = std::move(content);
        value.confidence = 0.9;
        return value;
    }
    std::vector<std::string> remembered() const {
        std::vector<std::string> contents;
        for (const auto& memory : memories->fetchActiveMemories()) contents.push_back(memory.content);
        // Sorted, so that comparisons do not depend on the order in which the repository returns
        // memories.
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    // Declared first and so initialised first: breadcrumbs() also keeps what is logged while the
    // later members are built. Those members follow their dependencies, with the folder ahead of
    // the store and the database ahead of the repositories.
    Date started = SystemClock().now();
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<SQLiteUserMemoryRepository> memories =
        std::make_shared<SQLiteUserMemoryRepository>(database.handle());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(folder.root(), store);
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    std::shared_ptr<FakeSnapshotCache> snapshots = std::make_shared<FakeSnapshotCache>();
    SessionStore session{tokens, snapshots, [] { return Date{1000}; }};
    std::shared_ptr<CountingAuth> auth = std::make_shared<CountingAuth>();
    DashboardStore dashboard;
    AppFeedbackCenter feedback;
    std::shared_ptr<CapturingReporter> errors = std::make_shared<CapturingReporter>();
    std::shared_ptr<DreamProvider> provider = std::make_shared<DreamProvider>();
    std::shared_ptr<DreamServices> services = std::make_shared<DreamServices>();
    std::shared_ptr<WatcherLog> watchers = std::make_shared<WatcherLog>();
    // Holds plain pointers to the dashboard, session and feedback. Being declared after them, the
    // model is destroyed before them.
    AppModel model{settings, &dashboard, &session, &feedback, nullptr, errors, fakeWatcherFactory(watchers),
                   2'000'000'000};
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann's account", "Ann"};
};

// Each row spoils one condition and expects exactly one new breadcrumb and no question to the
// provider.
TEST_F(AppModelMemoryDreamingTest, EachSkipLeavesItsReason) {
    struct Row {
        const char* name;
        std::function<void(AppModelMemoryDreamingTest&)> arrange;
        std::string breadcrumb;
    };
    const std::vector<Row> rows{
        {"learning off", [](auto& t) { t.settings->setOxaMemoryDreamingEnabled(false); },
         "run_skipped reason=learning_disabled"},
        {"no provider", [](auto& t) { t.services->provider = nullptr; }, "run_skipped reason=missing_provider"},
        {"signed out",
         [](auto& t) {
             run(t.session.signOut());
             // Signing out stops the account's work; the dream is asked for all the same.
             t.model.signalMemoryDream(t.services, MemoryDreamTrigger::postImport);
             // Keeps the signal's own schedule from running, so that the one line expected comes
             // from dream().
             t.model.memoryDreamScheduler().invalidate();
         },
         "run_skipped reason=hosted_session_unavailable"},
        {"memory forgotten after the signal",
         [](auto& t) { t.model.recordUserEditedMemory("Ann", AppCommandOrigin::player); }, "run_skipped reason=memory_was_edited_after_signal"},
    };
    for (const auto& row : rows) {
        AppModelMemoryDreamingTest& fixture = *this;
        // Counted before the row is arranged, so an arrangement that logged a "memory.dream" line
        // of its own would break the count.
        const size_t before = breadcrumbs().size();
        // Dated a minute back, so that the edit made in the last row is later than the signal.
        const Date signal = SystemClock().now().addingSeconds(-60);
        row.arrange(fixture);
        dream(signal);
        const auto lines = breadcrumbs();
        ASSERT_EQ(lines.size(), before + 1) << row.name;
        EXPECT_EQ(lines.back(), row.breadcrumb) << row.name;
        EXPECT_TRUE(provider->inputs.empty()) << row.name;
        // Put back what the row changed.
        settings->setOxaMemoryDreamingEnabled(true);
        services->provider = provider;
        // The edit of the last row is not undone here. A row added after it would meet that edit
        // with a signal dated before it.
        if (!session.lifecycle()->phase().isAuthenticated()) run(session.signIn());
    }
}

TEST_F(AppModelMemoryDreamingTest, ARunAppliesWhatStaysCurrentAndReportsWhatMatters) {
    provider->proposals = {add("Plays late at night."), add("Tilts after bad beats.")};
    const int64_t revision = model.memoryRevision();
    dream();
    EXPECT_EQ(remembered(), (std::vector<std::string>{"Plays late at night.", "Tilts after bad beats."}));
    EXPECT_GT(model.memoryRevision(), revision);
    ASSERT_EQ(provider->inputs.size(), 1u);
    EXPECT_EQ(provider->inputs[0].scope, settings->analysisScope());
    EXPECT_EQ(provider->inputs[0].heroUsername, "Ann");

    // The player forgets something while the coach thinks: nothing of the answer is applied.
    provider->proposals = {add("Calls too wide.")};
    // The edit lands after the provider was given its input and before it answers, so the run has
    // to check again before it writes.
    provider->during = [this] { model.recordUserEditedMemory("Ann", AppCommandOrigin::player); };
    // One second back keeps the edit later than the signal even if both clock readings are equal.
    dream(SystemClock().now().addingSeconds(-1));
    EXPECT_EQ(remembered(), (std::vector<std::string>{"Plays late at night.", "Tilts after bad beats."}));
    provider->during = nullptr;

    // A busy coach is expected; output it cannot use is reported.
    struct Row {
        MemorySynthesisError failure;
        std::vector<std::string> captures;
    };
    const std::vector<Row> rows{
        {MemorySynthesisError::requestFailed(503), {}},
        {MemorySynthesisError::noOutput(), {"memory.dream post_import Memory synthesis returned no usable output."}},
    };
    for (const auto& row : rows) {
        // The reporter lives as long as the fixture, so the captures of the previous row have to
        // go first.
        errors->captures.clear();
        provider->failure = row.failure;
        // Signalled now, after the edit above, so that edit does not hold this run back and the
        // provider is reached.
        dream();
        EXPECT_EQ(errors->captures, row.captures) << row.failure.description();
        // The breadcrumb is the same in both rows and carries no reason; what tells them apart is
        // whether the error was reported.
        EXPECT_EQ(breadcrumbs().back(), "failed") << row.failure.description();
    }
}

} // namespace
} // namespace oxa
