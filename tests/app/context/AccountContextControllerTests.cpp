// The account context controller over real temporary account folders, a real database and
// service container, and a curriculum whose answer arrives when the test gives it.

#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/commandcenter/AppSnapshotSource.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AccountContextController.h"
#include "TestPaths.h"

#include "app/design/TextSize.h"
#include "app/settings/SettingsScreenBody.h"
#include "app/shell/AccountShell.h"
#include "app/shell/ProcessCommandEnvironment.h"
#include "app/shell/RootContentViewModel.h"

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/appmodel/DashboardStore.h"
#include "application/appmodel/PendingAnswers.h"
#include "application/command/OperationOutcomeJournal.h"
#include "application/eventlog/AppEventLog.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/service/ServiceErrorMessages.h"
#include "application/session/SessionStore.h"
#include "application/settings/AppSettings.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/workspace/AccountWorkspaceFactory.h"
#include "support/Files.h"

#include <QSettings>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace oxa {
namespace {

using namespace oxa::testing;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Compared letter for letter with the controller's startup error and the window's failure screen,
// so a change of wording in either place breaks these tests. The two literals join into one
// string, and the space after "your" belongs to it.
constexpr const char* academyUnavailable =
    "Academy content is unavailable. Check your connection and try again. You can also sign out to recover your "
    "account.";

// Signs in whoever `userID` names.
class SwitchableAuthService final : public AuthServicing {
public:
    // Read when a sign-in runs, so a test may change it between sessions. With "u1" the tokens
    // become "A-u1" and "R-u1".
    std::string userID = "u1";
    QCoro::Task<AuthSessionPayload> signIn() override { co_return payload(userID, "A-" + userID, "R-" + userID); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        // The body has no co_return, so this is a plain function and not a coroutine: the
        // exception reaches the caller at the call itself, before anything is awaited.
        throw std::logic_error("not used");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return payload(userID, "A2", "R2"); }
    QCoro::Task<void> logout(std::string) override { co_return; }
};

// Keeps just the operation name of each captured error, in the order they arrive. The tests
// compare the whole list, so an extra or repeated report fails them as surely as a missing one.
class ContextErrorReporter final : public ErrorReporting {
public:
    Lines captures;
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext& context) override {
        captures.push_back(context.operation);
    }
};

// The real account folders, whose removal can be made to fail.
class AccountFolders final : public AccountWorkspaceLocating {
public:
    explicit AccountFolders(fs::path root) : factory(std::move(root)) {}
    AccountWorkspace workspace(const std::string& userID) const override { return factory.workspace(userID); }
    void removeWorkspace(const std::string& userID) const override {
        // Thrown before the factory is reached, so the folder stays on disk. The type matters too:
        // the deletion's breadcrumb names it as error_type=oxa::FileError.
        if (removalFails) throw FileError(std::make_error_code(std::errc::permission_denied), userID, "remove");
        factory.removeWorkspace(userID);
    }
    AccountWorkspaceFactory factory;
    // Plain public state that a test flips after the controller already holds this object. The
    // shared pointer lets the change take effect on the next removal.
    bool removalFails = false;
};

// Public: the table-driven cases act on the fixture from their own functions.
class AccountContextControllerTest : public ::testing::Test {
public:
    // Declared first because accountsRoot is computed from its path, and so that it is destroyed
    // last: the folder is deleted after the members that may still use files in it.
    QTemporaryDir home;
    // A level below the temporary folder, which leaves room beside it for files that belong to no
    // account, such as the privacy preferences and the picked hand folders.
    fs::path accountsRoot = fs::path(home.path().toStdString()) / "accounts";
    std::shared_ptr<AccountFolders> folders = std::make_shared<AccountFolders>(accountsRoot);
    std::shared_ptr<FakeRefreshTokenStore> tokens = std::make_shared<FakeRefreshTokenStore>();
    std::shared_ptr<FakeSnapshotCache> snapshots = std::make_shared<FakeSnapshotCache>();
    // Built from the two stores above, so it has to follow them. The clock stands still at 1000,
    // which keeps session times the same in every run.
    SessionStore session{tokens, snapshots, [] { return Date{1000}; }};
    std::shared_ptr<SwitchableAuthService> auth = std::make_shared<SwitchableAuthService>();
    std::shared_ptr<ContextErrorReporter> errors = std::make_shared<ContextErrorReporter>();
    // Each load takes the next pending answer, numbered from 0 in call order. The count therefore
    // tells how many loads asked for a curriculum, and a reused context adds none.
    PendingAnswers<std::string> curricula;
    Lines breadcrumbs;
    // What the process gives each context's commands; the inert default while unset.
    std::function<AppCommandEnvironment()> commandEnvironment;
    std::unique_ptr<AccountContextController> controller;

    AccountContextControllerTest() {
        // The session gets its auth service before the controller is built on it and before any
        // test can sign in.
        session.configure(auth, {}, {});
        AccountContextController::Collaborators collaborators;
        collaborators.workspaceLocator = folders;
        // This and the two callbacks below capture the fixture, so the controller must not outlive
        // it; the destructor resets the controller first for that reason.
        collaborators.curriculumLoader = [this] { return curricula.next(); };
        collaborators.addBreadcrumb = [this](const std::string& category, const std::string& message,
                                             const std::map<std::string, Json>& data) {
            // Flattens a breadcrumb to one line, for example "app.startup refresh_context_started
            // authenticated=true". The map hands out its keys in sorted order, so the text is
            // stable. String values are taken bare, since dump() would put quotes around them;
            // other values use their JSON form.
            std::string line = category + " " + message;
            for (const auto& [key, value] : data)
                line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
            breadcrumbs.push_back(line);
        };
        collaborators.commandEnvironment = [this] {
            // Looks at the member on each call rather than copying it now, because tests set it
            // after this constructor has run. Calling an empty std::function would throw, hence
            // the check.
            return commandEnvironment ? commandEnvironment() : AppCommandEnvironment{};
        };
        controller = std::make_unique<AccountContextController>(session, std::make_shared<NoopTelemetryReporter>(),
                                                                errors, std::move(collaborators));
    }
    ~AccountContextControllerTest() override {
        // The controller goes while the session, the pending curricula and the breadcrumb list
        // still exist, and settle() then runs what its end has queued. Left to member destruction,
        // that queued work would have no event loop turn while those members are alive.
        controller.reset();
        settle();
    }

    void signIn(const std::string& userID = "u1") {
        auth->userID = userID;
        run(session.signIn());
    }
    // The same user again, in a session of its own.
    void renewSession() {
        // The auth service keeps its userID, so the new owner has the same user but a different
        // session. No refresh is made here, so the controller has not yet been asked to look at
        // the change.
        run(session.signOut());
        run(session.signIn());
    }
    std::shared_ptr<Started<void>> refresh() {
        // Started and not run to its end: with the curriculum unanswered the load is still in
        // flight when this returns, and loadingOwner() names its owner.
        auto started = start(controller->refreshContext());
        settle();
        return started;
    }
    // Until the load in flight, its curriculum read on the worker pool included, has ended.
    void settleLoad() {
        // Each turn waits for the worker pool and then lets its results be delivered on this
        // thread, which may queue more work, so one pass is not enough. After 200 turns it gives
        // up, and the test's own expectations report the load that did not end. The curriculum
        // must be answered first, or the turns are spent for nothing.
        for (int turn = 0; turn < 200 && controller->loadingOwner(); ++turn) {
            QThreadPool::globalInstance()->waitForDone();
            settle();
        }
    }
    // A refresh whose curriculum is answered at once.
    void refreshAndLoad() {
        // Taken before the refresh, because the count so far is the number the new call will get:
        // with one earlier load it is 1, and answer(1) meets this one. It needs a refresh that
        // really loads; one that reuses a context asks for no curriculum.
        const size_t call = curricula.count();
        refresh();
        curricula.answer(call, authoredCurriculumEnvelope());
        settleLoad();
    }
    // Dereferences an optional, so it may be called only while someone is signed in.
    SessionOwner currentOwner() const { return *session.lifecycle()->currentOwner(); }
    // Matches whole lines, data included, so a breadcrumb that carries values has to be given with
    // them.
    size_t count(const std::string& line) const { return std::count(breadcrumbs.begin(), breadcrumbs.end(), line); }
};

// Both refreshes happen before the curriculum is answered, so the second finds a load for its own
// owner under way. The breadcrumbs at the end show it: two starts, one completion.
TEST_F(AccountContextControllerTest, BuildsTheWholeAccountOnceForTwoRefreshesOfTheSameOwner) {
    signIn();
    refresh();
    refresh();
    EXPECT_EQ(controller->loadingOwner(), currentOwner());
    ASSERT_EQ(curricula.count(), 1u) << "the second refresh joins the load in flight";
    curricula.answer(0, authoredCurriculumEnvelope());
    settleLoad();

    const auto& context = controller->context();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->owner, currentOwner());
    EXPECT_EQ(context->workspace.userID, "u1");
    EXPECT_EQ(context->workspace.rootURL.parent_path(), accountsRoot);
    EXPECT_TRUE(fs::exists(context->workspace.rootURL / "db.sqlite"));
    // Compares identity and not content: the app model and the context must share one settings
    // object and one dashboard store, or a change made through one would be lost on the other.
    EXPECT_EQ(context->appModel->settings(), context->settings);
    EXPECT_EQ(context->appModel->dashboardStore(), context->dashboardStore.get());
    ASSERT_TRUE(context->services->academyCatalog);
    EXPECT_EQ(context->services->academyCatalog->curriculum().version, authoredCurriculumVersion());
    EXPECT_EQ(context->services->academyLessonIDByLeakID.at("preflop.limping_preflop"), "opening.raise_or_fold");
    // The shell's commands go through the account's command center, which keeps the coach's
    // journal in the account folder and watches the active poker account.
    ASSERT_TRUE(context->commandCenter && context->snapshotSource && context->activities);
    EXPECT_EQ(context->journal->storageURL(), context->workspace.rootURL / "oxa-operations.json");
    // The addresses must be equal. With a route store of its own, the command center would open
    // routes that the shell does not show.
    EXPECT_EQ(&context->commandCenter->routeStore(), &context->appModel->routeStore());
    // This entry point hands back no result to wait for, so the loop is run and the outcome is
    // then read from lastResult().
    context->commands->perform(AppCommand::OpenRoute{AppTab::settings});
    settle();
    ASSERT_TRUE(context->commandCenter->lastResult());
    EXPECT_EQ(*context->commandCenter->lastResult(), CommandResult::completed("Opened Settings."));
    EXPECT_EQ(context->appModel->routeStore().route(), AppRoute::forTab(AppTab::settings));
    EXPECT_EQ(context->snapshotSource->version(), 1);
    // Read before the poker account changes, so that exactly one step is counted from here. The
    // identity is stored in the repository first, then the settings are pointed at that
    // repository, and only the commit makes it the active account.
    const int64_t generation = context->appModel->routeStore().navigations().generation();
    const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "Hero"};
    context->services->pokerIdentityRepository->createIdentity(identity);
    context->settings->configurePokerIdentities(context->services->pokerIdentityRepository);
    context->settings->applyImportCommit({identity, std::nullopt, {identity.id, GameFormat::cash}});
    EXPECT_EQ(context->appModel->routeStore().navigations().generation(), generation + 1)
        << "a change of poker account supersedes the navigations under way";
    EXPECT_FALSE(controller->loadingOwner());
    EXPECT_FALSE(controller->startupErrorMessage());
    EXPECT_EQ(breadcrumbs, (Lines{"app.startup refresh_context_started authenticated=true",
                                  "app.startup refresh_context_started authenticated=true",
                                  "app.startup refresh_context_completed"}));
    EXPECT_TRUE(errors->captures.empty());
}

// The load is held at its curriculum while the session changes under it, and the late answer must
// then leave no trace: no context, no owner loading, no error and no further breadcrumb.
TEST_F(AccountContextControllerTest, ALoadOvertakenBeforeItsCurriculumArrivesIsDropped) {
    struct Case {
        const char* name;
        // What happens while the curriculum is on its way.
        std::function<void(AccountContextControllerTest&)> meanwhile;
        // Empty for the second case, where nobody refreshes: dropping the late answer must not add
        // a breadcrumb by itself.
        Lines breadcrumbsAfterStart;
    };
    const Case cases[] = {
        {"signed out, then refreshed",
         [](AccountContextControllerTest& test) {
             run(test.session.signOut());
             test.refresh();
         },
         {"app.startup refresh_context_started authenticated=false", "app.startup refresh_context_signed_out"}},
        {"a new session of the same user, not refreshed yet",
         [](AccountContextControllerTest& test) { test.renewSession(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        breadcrumbs.clear();
        // The numbering runs on across the cases. The first uses call 0, and its signed-out
        // refresh asks for nothing, so the second uses call 1.
        const size_t call = curricula.count();
        signIn();
        refresh();
        ASSERT_EQ(curricula.count(), call + 1);
        c.meanwhile(*this);
        // An envelope without its metadata would put up the academy message if it were still used.
        // The empty startup error below therefore shows that the answer was dropped and not merely
        // that it failed quietly.
        curricula.answer(call, "{}");
        settle();
        EXPECT_FALSE(controller->context());
        EXPECT_FALSE(controller->loadingOwner());
        EXPECT_FALSE(controller->startupErrorMessage());
        Lines expected{"app.startup refresh_context_started authenticated=true"};
        expected.insert(expected.end(), c.breadcrumbsAfterStart.begin(), c.breadcrumbsAfterStart.end());
        EXPECT_EQ(breadcrumbs, expected);
        // Leaves the next case a signed-out session to start from.
        run(session.signOut());
    }
}

TEST_F(AccountContextControllerTest, ANewSessionOfTheSameUserGetsANewContextAndStopsTheOldOne) {
    signIn();
    refreshAndLoad();
    ASSERT_TRUE(controller->context());
    // A copy, because the refresh below makes the controller let go of this context. The copy
    // keeps the old app model alive so that its work counter can still be read.
    const AuthenticatedAppContext first = *controller->context();

    renewSession(); // the app model stops its own work when the session ends
    // Taken after the renewal, since the end of the session has already moved this counter. What
    // is left to measure is the controller's own teardown, which must add exactly one.
    const int64_t workBefore = first.appModel->accountWorkGeneration();
    breadcrumbs.clear();
    refresh();
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(first.appModel->accountWorkGeneration(), workBefore + 1) << "the old account's work stopped once";
    EXPECT_EQ(count("app.startup tear_down_context"), 1u);
    ASSERT_EQ(curricula.count(), 2u);
    curricula.answer(1, authoredCurriculumEnvelope());
    settleLoad();

    ASSERT_TRUE(controller->context());
    const SessionOwner second = controller->context()->owner;
    EXPECT_EQ(second.userID, first.owner.userID);
    EXPECT_NE(second.session, first.owner.session);
    EXPECT_NE(controller->context()->appModel, first.appModel);
    // Checked again once the new account is loaded: publishing the new context must not stop the
    // old one a second time.
    EXPECT_EQ(first.appModel->accountWorkGeneration(), workBefore + 1);
}

// No curriculum is answered after the second refresh because none is asked for. The same app model
// and a call count still at 1 show that nothing was rebuilt.
TEST_F(AccountContextControllerTest, ARefreshForTheSameOwnerKeepsTheContext) {
    signIn();
    refreshAndLoad();
    const auto model = controller->context()->appModel;
    breadcrumbs.clear();
    refresh();
    EXPECT_EQ(controller->context()->appModel, model);
    EXPECT_EQ(curricula.count(), 1u);
    EXPECT_EQ(breadcrumbs, (Lines{"app.startup refresh_context_started authenticated=true",
                                  "app.startup refresh_context_reused"}));
}

TEST_F(AccountContextControllerTest, ASignedOutRefreshDropsTheContextAndStopsItsWork) {
    signIn();
    refreshAndLoad();
    // Holds on to the app model, which is read again after the controller has dropped its context.
    const auto model = controller->context()->appModel;
    run(session.signOut());
    // Read after the sign-out, so that the stop caused by the session's end is not counted along
    // with the teardown's.
    const int64_t workBefore = model->accountWorkGeneration();
    breadcrumbs.clear();
    refresh();
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(model->accountWorkGeneration(), workBefore + 1);
    EXPECT_EQ(breadcrumbs, (Lines{"app.startup refresh_context_started authenticated=false",
                                  "app.startup refresh_context_signed_out", "app.startup tear_down_context"}));
}

TEST_F(AccountContextControllerTest, AFailedCurriculumShowsTheAcademyMessageAndARetryRecovers) {
    signIn();
    refresh();
    // Fails the fetch itself. There is no text for the worker pool to read, so settle() is enough
    // to end the load.
    curricula.fail(0, std::runtime_error("HTTP 500"));
    settle();
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(controller->startupErrorMessage(), std::optional<std::string>(academyUnavailable));
    EXPECT_FALSE(controller->loadingOwner());
    EXPECT_EQ(errors->captures, (Lines{"app.load_curriculum"}));
    EXPECT_EQ(count("app.startup refresh_context_failed"), 0u);

    // The failed load has to have cleared its loading owner, or this refresh would join it instead
    // of asking for curriculum number 1.
    refresh(); // the failure screen's retry
    EXPECT_FALSE(controller->startupErrorMessage()) << "loading again";
    curricula.answer(1, authoredCurriculumEnvelope());
    settleLoad();
    EXPECT_TRUE(controller->context());
    EXPECT_FALSE(controller->startupErrorMessage());
}

TEST_F(AccountContextControllerTest, AnEnvelopeThatBreaksACurriculumRuleFailsTheStartLikeAFailedFetch) {
    signIn();
    refresh();
    Json envelope = Json::parse(authoredCurriculumEnvelope());
    // The JSON stays well formed and one number changes, so it is the check of the curriculum's
    // rules that refuses it, not the parser. The player sees the same sentence as for a failed
    // fetch.
    envelope["structure"]["ranks"][0]["minimumCompletedLessons"] = 1;
    curricula.answer(0, envelope.dump());
    settleLoad();
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(controller->startupErrorMessage(), std::optional<std::string>(academyUnavailable));
    EXPECT_EQ(errors->captures, (Lines{"app.load_curriculum"}));

    refresh();
    curricula.answer(1, "{\"curriculum\": {}}");
    settleLoad();
    EXPECT_EQ(controller->startupErrorMessage(), std::optional<std::string>(academyUnavailable))
        << "an envelope without its metadata";
    EXPECT_EQ(errors->captures, (Lines{"app.load_curriculum", "app.load_curriculum"}));
}

// Each case damages the files and provokes the same error directly, outside the controller. The
// expected sentence is then made from that real exception, so the test need not repeat its
// wording.
TEST_F(AccountContextControllerTest, ABuildThatFailsPublishesNoContextAndTheFailuresSentence) {
    struct Case {
        const char* name;
        // Breaks the account's files; answers the error the build will meet.
        std::function<std::exception_ptr(AccountContextControllerTest&)> breakFiles;
        const char* errorType;
    };
    const Case cases[] = {
        {"the accounts folder is a file",
         [](AccountContextControllerTest& test) {
             // A file now stands where the accounts folder should be, so no account folder can be
             // created beneath it.
             fs::remove_all(test.accountsRoot);
             std::ofstream(test.accountsRoot) << "not a folder";
             try {
                 test.folders->workspace("u1");
             } catch (...) {
                 return std::current_exception();
             }
             // Reached only if the damage did no harm. The null pointer then stops the test at its
             // ASSERT_TRUE before the controller is tried.
             return std::exception_ptr();
         },
         "oxa::FileError"},
        {"the database is a folder",
         [](AccountContextControllerTest& test) {
             const AccountWorkspace workspace = test.folders->workspace("u1");
             // A folder sits at the database's own path, where SQLite cannot open a file. The
             // account folder itself is fine, so the build gets past the workspace and fails at
             // the database.
             fs::create_directories(workspace.rootURL / "db.sqlite" / "inside");
             try {
                 AppDatabase::open(workspace.rootURL / "db.sqlite");
             } catch (...) {
                 return std::current_exception();
             }
             return std::exception_ptr();
         },
         "oxa::AppDatabaseOpenError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's damage, which may have left a file at this path; remove_all
        // takes away either kind, and the folder can then be created.
        fs::remove_all(accountsRoot);
        fs::create_directories(accountsRoot);
        breadcrumbs.clear();
        errors->captures.clear();
        const std::exception_ptr expected = c.breakFiles(*this);
        ASSERT_TRUE(expected);
        signIn();
        // The curriculum is answered correctly, so the failure comes from building the account and
        // is reported as app.refresh_context, not app.load_curriculum.
        refreshAndLoad();
        EXPECT_FALSE(controller->context());
        EXPECT_FALSE(controller->loadingOwner());
        EXPECT_EQ(controller->startupErrorMessage(),
                  std::optional<std::string>(userFacingServiceErrorMessage(expected)));
        EXPECT_EQ(breadcrumbs.back(), std::string("app.startup refresh_context_failed error_type=") + c.errorType);
        EXPECT_EQ(errors->captures, (Lines{"app.refresh_context"}));
        // Signing out and refreshing clears what the failed start left in the controller, so the
        // next case begins without it. The breadcrumbs this adds are cleared at the top of the
        // loop.
        run(session.signOut());
        refresh();
    }
}

// Signed in but not refreshed, so there is an owner and no context. The deletion must return
// without throwing, and must not sign the player out.
TEST_F(AccountContextControllerTest, DeletingLocalDataWithoutAContextDoesNothing) {
    signIn();
    run(controller->deleteLocalData());
    EXPECT_TRUE(breadcrumbs.empty());
    EXPECT_TRUE(session.phase().isAuthenticated());
}

TEST_F(AccountContextControllerTest, DeletingLocalDataRemovesTheAccountFolderAndSignsOut) {
    signIn();
    refreshAndLoad();
    // Copied out first, because the deletion drops the context that holds this path. The same
    // holds for the other tests that look at the folder afterwards.
    const fs::path folder = controller->context()->workspace.rootURL;
    breadcrumbs.clear();
    run(controller->deleteLocalData());
    EXPECT_FALSE(controller->context());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(session.phase().isSignedOut());
    EXPECT_FALSE(controller->startupErrorMessage());
    // The whole list is compared: a deletion records its own two lines and no teardown or refresh
    // line between them.
    EXPECT_EQ(breadcrumbs,
              (Lines{"app.account local_data_deletion_started", "app.account local_data_deletion_completed"}));
}

TEST_F(AccountContextControllerTest, ADeletionThatCannotRemoveTheFolderKeepsTheSessionAndSaysSo) {
    signIn();
    refreshAndLoad();
    // Set once the account is loaded, so that only the removal is refused.
    folders->removalFails = true;
    const auto model = controller->context()->appModel;
    const int64_t workBefore = model->accountWorkGeneration();
    breadcrumbs.clear();
    // The caller gets a LocalDataDeletionError, while the breadcrumb names the FileError
    // underneath it. The context is gone by then although the folder remains, and the session is
    // kept so that the player can try again.
    EXPECT_THROW(run(controller->deleteLocalData()), LocalDataDeletionError);
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(model->accountWorkGeneration(), workBefore + 1) << "the account's work stopped before the removal";
    EXPECT_TRUE(session.phase().isAuthenticated());
    EXPECT_EQ(controller->startupErrorMessage(),
              std::optional<std::string>("OXAPoker couldn't delete this account's local data. Try again."));
    EXPECT_EQ(errors->captures, (Lines{"account.delete_local_data"}));
    EXPECT_EQ(breadcrumbs, (Lines{"app.account local_data_deletion_started",
                                  "app.account local_data_deletion_failed error_type=oxa::FileError"}));
}

// The files this process holds open (every link of /proc/self/fd) that lie in `folder`.
Lines openFilesIn(const fs::path& folder) {
    Lines open;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. An empty answer alone therefore proves little, which is why the deletion test
    // first asserts that files are found.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        // A descriptor can be closed between being listed and being read, so a link that cannot be
        // read is skipped.
        std::error_code unreadable;
        const fs::path target = fs::read_symlink(entry.path(), unreadable);
        // The added slash keeps a folder "u1" from matching files of "u10". Linux appends "
        // (deleted)" to the target of a file that was removed while open, so such a file still
        // begins with the folder's path and is still counted.
        if (!unreadable && target.string().starts_with(folder.string() + "/")) open.push_back(target.string());
    }
    return open;
}

// The deletion as the player asks for it on the Settings tab of the running window: the shell
// the window shows still holds the account when the deletion starts; the folder goes only once
// the shell and every file of the account are let go of.
TEST_F(AccountContextControllerTest, ADeletionThroughTheRunningShellLeavesNoFileOfTheAccountOpen) {
    RootContentViewModel window(session, controller.get());
    AccountScreenServices screens;
    // A shared pointer with no owner behind it: it points at the controller but will not delete
    // it, since the fixture's unique_ptr does that. The window that holds it is local to this test
    // and is gone before the fixture resets the controller.
    screens.localDataDeletion = std::shared_ptr<LocalDataDeleting>(std::shared_ptr<void>(), controller.get());
    window.setAccountScreenServices(std::move(screens));
    // No refresh() follows: the window sees the sign-in and asks the controller for the context
    // itself.
    signIn();
    settle();
    ASSERT_EQ(curricula.count(), 1u);
    curricula.answer(0, authoredCurriculumEnvelope());
    settleLoad();
    ASSERT_NE(window.accountShell(), nullptr);
    const fs::path folder = controller->context()->workspace.rootURL;
    ASSERT_FALSE(openFilesIn(folder).empty()) << "the account's database is open while the shell shows it";

    window.accountShell()->settingsBody().confirmDeleteLocalData();
    // The confirmation only sets the deletion going. The event loop has to run for the shell to be
    // let go of and the folder removed, so this waits up to ten seconds for the sign-out that ends
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.phase().isSignedOut(); }, 10000));
    settle();
    EXPECT_EQ(window.account(), nullptr);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(openFilesIn(folder), Lines{}) << "nothing of the removed account stays open";
    EXPECT_TRUE(errors->captures.empty());
}

// Pages the commands asked the browser to open.
class RecordingBrowser final : public BrowserOpening {
public:
    Lines opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        // Reports the page as opened, so the command succeeds without a real browser being
        // started.
        return true;
    }
};

// Answers every pick with one location, as if the player chose it.
class ChosenLocationPicker final : public FileSystemLocationPicking {
public:
    explicit ChosenLocationPicker(fs::path location) : location(std::move(location)) {}
    // Both texts are ignored and a location is always given, so these tests do not cover a player
    // who cancels the picker.
    QCoro::Task<std::optional<fs::path>> chooseDirectory(std::string, std::string) override { co_return location; }
    QCoro::Task<std::optional<fs::path>> chooseFile(std::string, std::string) override { co_return location; }
    QCoro::Task<std::optional<fs::path>> chooseFolderOrFile(std::string, std::string) override { co_return location; }
    fs::path location;
};

TEST_F(AccountContextControllerTest, TheProcessActionsReachTheCommandsOfEveryContext) {
    const fs::path privacyFile = accountsRoot.parent_path() / "privacy-preferences.json";
    auto privacy = std::make_shared<PrivacyPreferencesStore>(privacyFile);
    auto browser = std::make_shared<RecordingBrowser>();
    std::vector<QUrl> shownFolders;
    // Set before the sign-in, so that it is in place when the context is built. It captures this
    // test's locals by reference, so no context may be built once the test body has ended.
    commandEnvironment = [&] {
        return processCommandEnvironment(
            {privacy, nullptr, browser, nullptr, [&](const QUrl& url) { shownFolders.push_back(url); }});
    };
    // The key is passed with its length, so the conversion does not depend on a terminating null.
    const QString textSizeKey = QString::fromUtf8(appTextSizeKey.data(), qsizetype(appTextSizeKey.size()));
    // QSettings() is a store that outlasts the test, so the key is cleared here and again after
    // the last size check, to keep one run from affecting another.
    QSettings().remove(textSizeKey);
    // Stands for a window: it is created before the commands run and must follow them without
    // being told.
    TextSize shownTextSize;
    signIn();
    refreshAndLoad();
    ASSERT_TRUE(controller->context());
    // A reference into the context, good only while the controller holds it. It is not used after
    // the refresh at the end of the test, which drops the context.
    AppCommandCenter& center = *controller->context()->commandCenter;
    const auto perform = [&](AppCommand command) { return run(center.perform(std::move(command))); };

    // The privacy switches are the process's: flipped and saved.
    EXPECT_TRUE(perform(AppCommand::SetCrashReportingEnabled{false}).isSuccess());
    EXPECT_TRUE(perform(AppCommand::SetUsageAnalyticsEnabled{true}).isSuccess());
    EXPECT_FALSE(privacy->crashReportingEnabled());
    EXPECT_TRUE(privacy->usageAnalyticsEnabled());
    // A second store on the same file reads what reached the disk, where the first could be
    // answering from memory.
    const PrivacyPreferencesStore reread(privacyFile);
    EXPECT_FALSE(reread.crashReportingEnabled());
    EXPECT_TRUE(reread.usageAnalyticsEnabled());

    // The text size is stored and every window follows it.
    perform(AppCommand::SetTextSize{AppTextSize::large});
    EXPECT_EQ(QSettings().value(textSizeKey).toString(), "large");
    EXPECT_EQ(shownTextSize.size(), "large");
    EXPECT_EQ(center.environment().textSize(), AppTextSize::large);
    perform(AppCommand::SetTextSize{AppTextSize::standard});
    // The standard size is written out as a value too; choosing it does not simply remove the key.
    EXPECT_EQ(QSettings().value(textSizeKey).toString(), "standard");
    EXPECT_EQ(shownTextSize.size(), "standard");
    QSettings().remove(textSizeKey);

    // Pages, the account page and the account folder.
    perform(AppCommand::OpenPrivacyPolicy{});
    EXPECT_TRUE(perform(AppCommand::ManageAccount{}).isSuccess());
    // The privacy policy is the first page and the account page the second, so index 1 below is
    // the account page.
    ASSERT_EQ(browser->opened.size(), 2u);
    EXPECT_TRUE(browser->opened[1].ends_with("/auth/account")) << browser->opened[1];
    perform(AppCommand::RevealDataInFinder{});
    EXPECT_EQ(shownFolders,
              (std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(controller->context()->workspace.rootURL.string()))}));
    EXPECT_TRUE(perform(AppCommand::CheckForUpdates{}).isSuccess())
        << "without an updater nothing is checked, and nothing fails";

    // Signing out ends the session; the next refresh drops the context.
    EXPECT_EQ(perform(AppCommand::SignOut{}), CommandResult::completed("Signed out."));
    EXPECT_FALSE(session.lifecycle()->currentOwner());
    refresh();
    EXPECT_FALSE(controller->context());
}

// A signed-in account whose location picker answers with a folder of the PokerStars fixtures.
class PickedFolderTest : public AccountContextControllerTest {
protected:
    // Prepares the folder and the picker first and loads the account last, so that the new
    // context's commands already have the picker. The folder lies outside the accounts root, as a
    // player's own hand histories would.
    fs::path pickedFolder(const std::string& name, const std::vector<std::string>& fixtures) {
        const fs::path folder = accountsRoot.parent_path() / name;
        fs::create_directories(folder);
        for (const std::string& fixture : fixtures)
            fs::copy_file(oxa::test::fixturesDir() / "import" / "pokerstars" / fixture, folder / fixture);
        // Captures the folder by value, because this function returns before the commands ask for
        // the picker.
        commandEnvironment = [folder] {
            AppCommandEnvironment environment;
            environment.fileSystemPicker = std::make_shared<ChosenLocationPicker>(folder);
            return environment;
        };
        signIn();
        refreshAndLoad();
        return folder;
    }
};

TEST_F(PickedFolderTest, AFolderChosenThroughTheCommandsIsImportedIntoTheAccount) {
    const fs::path folder = pickedFolder("hand-histories", {"evening.txt", "late.txt"});
    ASSERT_TRUE(controller->context());
    const AuthenticatedAppContext& context = *controller->context();

    const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "Hero"};
    context.services->pokerIdentityRepository->createIdentity(identity);
    context.settings->configurePokerIdentities(context.services->pokerIdentityRepository);
    context.settings->applyImportCommit({identity, std::nullopt, {identity.id, GameFormat::cash}});
    // The Settings screen's draft names the account, as after the player set it up there.
    context.activities->settingsScreen().viewModel().setImportSetupDraft(context.settings->importSetupDraft());

    const CommandResult result = runTask(context.commandCenter->perform(AppCommand::ChooseHandHistoryFolder{}));
    EXPECT_TRUE(result.isSuccess()) << result.text();
    EXPECT_EQ(context.settings->handHistoryDirectory(), std::optional<fs::path>(folder));
    // Both filters are left open, so every stored hand of this hero counts. Five hands less the
    // one that repeats makes 4; a 5 here would mean that the repeated hand was stored twice.
    EXPECT_EQ(context.services->handRepository->countHandsForHero("Hero", std::nullopt, std::nullopt), 4)
        << "the five hands of both files, one of them in both";
}

// A PokerStars folder added as an account while the player is on the Dashboard: the screen-name
// question is asked in Settings' import section, which is shown, not only recorded there.
TEST_F(PickedFolderTest, APokerStarsFolderAddedFromTheDashboardAsksItsScreenNameInSettings) {
    pickedFolder("second-stars", {"evening.txt"});
    ASSERT_TRUE(controller->context());
    const AuthenticatedAppContext& context = *controller->context();
    // Starts from another tab, so that finding Settings at the end shows the command moved the
    // player there.
    context.appModel->routeStore().navigate(AppRoute::forTab(AppTab::dashboard));

    const CommandResult result = runTask(context.commandCenter->perform(AppCommand::AddPokerAccount{}));
    // The command counts as completed while its question is still open: what it completed is the
    // asking. The name in the question, "Hero", was detected in the chosen folder.
    EXPECT_EQ(result, CommandResult::completed("Asked you to choose your screen name for the PokerStars account."));
    const auto& question = context.activities->settingsScreen().importSetup().pendingHeroSwitch();
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->detectedHero, "Hero");
    const AppRoute route = context.appModel->routeStore().route();
    EXPECT_EQ(route.tab, AppTab::settings);
    EXPECT_EQ(route.detail, AppRoute::Detail::settings(SettingsSection::dataImport));
}

// The messages of the in-app log's entries added while it exists.
class LoggedMessages {
public:
    size_t count(const std::string& message) const { return std::count(messages.begin(), messages.end(), message); }

private:
    Lines messages;
    Uuid lastSeen;
    // Declared last on purpose: the callback writes to the two members above, so they exist before
    // it can be called and outlive the subscription. It also captures this object's address, so
    // the object must stay where it was made.
    Subscription subscription = AppEventLog::shared().observe([this] {
        const auto& entries = AppEventLog::shared().entries();
        // A notification that brings no new entry leaves the same id at the end, and the message
        // is not counted twice. The empty check guards back().
        if (entries.empty() || entries.back().id == lastSeen) return;
        lastSeen = entries.back().id;
        messages.push_back(entries.back().message);
    });
};

TEST_F(AccountContextControllerTest, TheWindowPreparesTheAccountOnlyOnceItsContextExists) {
    // Built before the sign-in, so that it sees the session change and drives the controller on
    // its own; this test calls no refresh().
    RootContentViewModel window(session, controller.get());
    const LoggedMessages logged;

    signIn(); // the phase and the user change: the window asks for the context
    settle();
    ASSERT_EQ(curricula.count(), 1u);
    EXPECT_EQ(window.screen(), "loading");
    curricula.fail(0, std::runtime_error("HTTP 500"));
    settle();
    EXPECT_EQ(window.screen(), "startupFailure");
    EXPECT_EQ(window.startupErrorMessage().toStdString(), academyUnavailable);
    EXPECT_EQ(window.account(), nullptr);
    // A start that failed must not have begun preparing an account. After the retry both counts
    // are exactly 1, so the failed attempt left nothing behind and the preparation ran once.
    EXPECT_EQ(logged.count("prepare_startup_started"), 0u);

    window.retry();
    settle();
    ASSERT_EQ(curricula.count(), 2u);
    EXPECT_EQ(window.screen(), "loading");
    curricula.answer(1, authoredCurriculumEnvelope());
    settleLoad();
    EXPECT_EQ(window.screen(), "signedIn");
    ASSERT_NE(window.accountShell(), nullptr);
    const auto& model = window.accountShell()->context().appModel;
    EXPECT_TRUE(model->startupDestination()) << "the preparation chose where the player starts";
    EXPECT_EQ(logged.count("prepare_startup_started"), 1u);
    EXPECT_EQ(logged.count("prepare_startup_completed"), 1u);

    // The account's commands change the Settings screen the shell shows.
    const CommandResult asked = run(controller->context()->commandCenter->perform(AppCommand::DeleteLocalData{}));
    EXPECT_TRUE(asked.isSuccess()) << asked.text();
    EXPECT_TRUE(window.accountShell()->settingsScreen().isDeleteConfirmationPresented());

    // Signing out drops the account and its shell.
    run(session.signOut());
    settle();
    EXPECT_EQ(window.screen(), "signIn");
    EXPECT_FALSE(controller->context());
    EXPECT_EQ(window.account(), nullptr);
}

} // namespace
} // namespace oxa
