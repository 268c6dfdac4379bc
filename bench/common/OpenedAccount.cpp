/*
 * Opens a copy of a prepared account for a player who is signed in within this process, shows it
 * in a window, and measures how long calls queued to a thread wait to run. The constructor copies
 * the account into a temporary folder, chooses its poker account and wires session, controller and
 * root model. start() then waits for the account's start-up and builds the QML window around its
 * shell. The destructor takes these apart in a set order and can keep a copy of the account before
 * the temporary folder goes.
 */
#include "OpenedAccount.h"
#include "StateCopies.h"
#include "LoopTasks.h"
#include "PrintingErrorReporter.h"

#include "app/context/AccountContextController.h"
#include "app/design/DesignSystem.h"
#include "app/shell/AccountShell.h"
#include "app/shell/RootContentViewModel.h"
#include "application/academy/AuthoredCurriculum.h"
#include "application/importsetup/ImportCommit.h"
#include "application/session/AuthServicing.h"
#include "application/session/SessionRefreshTokenStoring.h"
#include "application/session/SessionSnapshotCaching.h"
#include "application/session/SessionStore.h"
#include "application/settings/AppSettings.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/workspace/AccountWorkspaceFactory.h"
#include "support/Clock.h"
#include "support/HugePageHeap.h"
#include "support/Json.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace oxa::bench {

namespace {

// The session's ports for a player who is signed in at once and whose credentials live only in
// this process.
class SignedInAuthService final : public AuthServicing {
public:
    QCoro::Task<AuthSessionPayload> signIn() override { co_return payload(); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        throw std::logic_error("the benchmark changes no display name");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return payload(); }
    QCoro::Task<void> logout(std::string) override { co_return; }

    // Also names the workspace that the OpenedAccount constructor fills, so the signed-in user
    // gets the copied account.
    static constexpr const char* userID = "bench-player";

private:
    static AuthSessionPayload payload() {
        return AuthSessionPayload{"access", "refresh", "Bearer",
                                  SessionUser{userID, "bench-player@example.com", std::nullopt, std::nullopt, "user",
                                              "active", Date{0}, std::nullopt}};
    }
};

class InMemoryRefreshToken final : public SessionRefreshTokenStoring {
public:
    QCoro::Task<std::optional<std::string>> refreshToken() override { co_return std::optional<std::string>(token_); }
    QCoro::Task<bool> saveRefreshToken(std::string token) override {
        token_ = std::move(token);
        co_return true;
    }
    QCoro::Task<void> clearRefreshToken() override {
        token_.reset();
        co_return;
    }

private:
    std::optional<std::string> token_;
};

// Loading gives nothing and saving keeps nothing, so no earlier session comes back from here and
// waitForStartup() signs in afresh.
class NoSessionSnapshots final : public SessionSnapshotCaching {
public:
    std::optional<SessionSnapshot> load() const override { return std::nullopt; }
    void save(const SessionSnapshot&) override {}
    void clear() override {}
};

// The hero's poker account made the active one, with the watched folder, as a finished import
// setup leaves it.
void chooseHeroAccount(const AccountWorkspace& workspace, const fs::path& watchedFolder) {
    const AppDatabase database = AppDatabase::open(workspace.rootURL / "db.sqlite");
    auto identities = std::make_shared<SQLitePokerIdentityRepository>(database.writer);
    const std::vector<PokerIdentity> stored = identities->fetchIdentities();
    // front() below needs a stored identity, and with two the choice would be arbitrary; either
    // case makes the OpenedAccount constructor throw.
    if (stored.size() != 1) throw std::runtime_error("the account should hold exactly one poker account");
    AppSettings settings(workspace.rootURL, std::make_shared<FileAccountPreferencesStore>(
                                                workspace.rootURL / FileAccountPreferencesStore::fileName));
    settings.configurePokerIdentities(identities);
    settings.applyImportCommit(ImportCommit{stored.front(), watchedFolder, {stored.front().id, GameFormat::cash}});
}

} // namespace

fs::path accountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

// For 1000 hands this looks for 1000/analysed/db.sqlite under the root. An empty result means the
// state is already marked as skipped, so the caller has only to return.
std::optional<fs::path> analysedAccountOrSkip(benchmark::State& state, int hands) {
    const fs::path analysed = accountsRoot() / fmt::format("{}", hands) / "analysed";
    if (fs::exists(analysed / "db.sqlite")) return analysed;
    state.SkipWithError(
        fmt::format("no analysed account in {}: run scripts/bench-accounts {} first", analysed.string(), hands).c_str());
    return std::nullopt;
}

TemporaryFolder::TemporaryFolder() {
    const fs::path base = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = (base / "oxa-bench-shown-account-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// The thread starts inside the initialiser, so the members that watch() uses must be declared
// before thread_.
MainThreadWatchdog::MainThreadWatchdog() : thread_([this] { watch(); }) {}

// The flag is set under the mutex so that watch() cannot miss it between its test and its wait.
// The join comes before the delete because watch() posts to receiver_, and a queued call refers
// back to this object.
MainThreadWatchdog::~MainThreadWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    answered_.notify_all();
    thread_.join();
    delete receiver_; // drops a call still queued
}

// A wait belongs to the span by its posting time, both ends included. One posted at 95 and
// answered at 140 is left out of a span from 100, and a call not yet answered is not listed at
// all.
std::vector<MainThreadWatchdog::Wait> MainThreadWatchdog::waitsBetween(Clock::time_point from,
                                                                       Clock::time_point to) const {
    const std::lock_guard lock(mutex_);
    std::vector<Wait> chosen;
    for (const Wait& wait : waits_)
        if (wait.posted >= from && wait.posted <= to) chosen.push_back(wait);
    return chosen;
}

MainThreadWatchdog::Blocks MainThreadWatchdog::blocksBetween(Clock::time_point from, Clock::time_point to,
                                                             double limitMilliseconds) const {
    Blocks blocks;
    for (const Wait& wait : waitsBetween(from, to)) {
        blocks.longestMilliseconds = std::max(blocks.longestMilliseconds, wait.milliseconds);
        if (wait.milliseconds > limitMilliseconds) ++blocks.overLimit;
    }
    return blocks;
}

// Posts one call at a time to receiver_'s thread and records how long it took to run, so a block
// of 50 ms shows up as one long wait, not as many. The mutex is held except inside the two waits,
// which is when the posted call can take it and store its result.
void MainThreadWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const Clock::time_point posted = Clock::now();
        answeredCall_ = false;
        QMetaObject::invokeMethod(
            receiver_,
            [this, posted] {
                const double waited = millisecondsBetween(posted, Clock::now());
                {
                    const std::lock_guard inner(mutex_);
                    waits_.push_back({posted, waited});
                    answeredCall_ = true;
                }
                answered_.notify_all();
            },
            Qt::QueuedConnection);
        // Stopping must end this wait too: the destructor may be blocking the very thread that
        // would answer.
        answered_.wait(lock, [this] { return answeredCall_ || stopping_; });
        answered_.wait_for(lock, std::chrono::milliseconds(2), [this] { return stopping_; });
    }
}

// Searches depth first below the given item, which is not itself tested. A hidden child is skipped
// with its whole subtree, so a loader still loading inside an invisible page does not count.
bool isStillMaking(QQuickItem* under) {
    constexpr int loaderLoading = 2;
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->inherits("QQuickLoader") && child->property("status").toInt() == loaderLoading) return true;
        if (isStillMaking(child)) return true;
    }
    return false;
}

// What the opened account holds, in the order it is made and released in.
struct OpenedAccount::Wiring {
    // Declared first and so destroyed last: the files outlive the other members.
    TemporaryFolder folder;
    fs::path accountFolder;
    fs::path watchedFolder;
    std::optional<fs::path> keepAccountIn;
    std::shared_ptr<PrintingErrorReporter> errors = std::make_shared<PrintingErrorReporter>();
    SessionStore session{std::make_shared<InMemoryRefreshToken>(), std::make_shared<NoSessionSnapshots>(),
                         [] { return SystemClock().now(); }};
    std::unique_ptr<AccountContextController> controller;
    std::unique_ptr<RootContentViewModel> root;
    std::optional<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

OpenedAccount::OpenedAccount(const fs::path& analysedState, std::optional<fs::path> watchedFolder)
    : wiring_(std::make_unique<Wiring>()) {
    Wiring& wiring = *wiring_;
    const fs::path accounts = wiring.folder.path / "accounts";
    const AccountWorkspace workspace = AccountWorkspaceFactory(accounts).workspace(SignedInAuthService::userID);
    wiring.accountFolder = workspace.rootURL;
    for (const auto& entry : fs::directory_iterator(analysedState)) {
        const fs::path copy = workspace.rootURL / entry.path().filename();
        copyBenchState(entry.path(), copy);
        // On disk before the account opens: the copy's write-back (gigabytes at a million hands)
        // would otherwise run beside what is measured, which an account a player has on disk
        // does not have.
        if (entry.is_regular_file()) {
            const int file = ::open(copy.c_str(), O_RDONLY);
            if (file >= 0) {
                ::fdatasync(file);
                ::close(file);
            }
        }
    }
    // The default folder goes with the temporary one; a folder passed in is left in place.
    wiring.watchedFolder = watchedFolder ? *watchedFolder : wiring.folder.path / "hands";
    fs::create_directories(wiring.watchedFolder);
    // Needs the copied database, and runs before the controller exists so that the start-up finds
    // the poker account and folder already chosen.
    chooseHeroAccount(workspace, wiring.watchedFolder);

    wiring.session.configure(std::make_shared<SignedInAuthService>(), {}, wiring.errors);
    AccountContextController::Collaborators collaborators;
    // Uses the same root as the workspace above, so that the user's id leads to the folder just
    // filled.
    collaborators.workspaceLocator = std::make_shared<AccountWorkspaceFactory>(accounts);
    // The envelope the local service publishes: the curriculum we author, read from the source
    // tree. The account is built only once its curriculum reads.
    std::string envelope = testing::authoredCurriculumEnvelope(OXA_AUTHORED_CURRICULUM_DIR);
    // The coroutine reads the string from the closure, so the stored callable must outlive a
    // running task. The capture is const here, so each call returns a copy.
    collaborators.curriculumLoader = [envelope = std::move(envelope)]() -> QCoro::Task<std::string> {
        co_return envelope;
    };
    collaborators.addBreadcrumb = [](const std::string&, const std::string&, const std::map<std::string, Json>&) {};
    wiring.controller = std::make_unique<AccountContextController>(
        wiring.session, std::make_shared<NoopTelemetryReporter>(), wiring.errors, std::move(collaborators));
    wiring.root = std::make_unique<RootContentViewModel>(wiring.session, wiring.controller.get());
}

// The window goes before the engine that runs its items, and both go before the shell they show.
// Tearing down and then waiting for the global pool lets its work end before the objects are
// released. The root model goes before the controller it points to, and the last round of events
// delivers what was queued meanwhile.
OpenedAccount::~OpenedAccount() {
    Wiring& wiring = *wiring_;
    wiring.window.reset();
    wiring.engine.reset();
    wiring.controller->tearDown();
    QThreadPool::globalInstance()->waitForDone();
    wiring.root.reset();
    wiring.controller.reset();
    QCoreApplication::processEvents();
    if (wiring.keepAccountIn) {
        // Closed now: the account's files are copied whole.
        fs::remove_all(*wiring.keepAccountIn);
        fs::create_directories(*wiring.keepAccountIn);
        // The account folder still exists here, since the temporary folder is removed only after
        // this body. Subfolders are not copied.
        for (const auto& entry : fs::directory_iterator(wiring.accountFolder))
            if (entry.is_regular_file()) fs::copy(entry.path(), *wiring.keepAccountIn / entry.path().filename());
    }
}

void OpenedAccount::keepAccountIn(const fs::path& folder) { wiring_->keepAccountIn = folder; }

void OpenedAccount::waitForStartup() {
    detach(wiring_->session.signIn());
    // Nothing awaits the sign-in; progress is read from the shell, which is null until the account
    // is built. A start-up that ends in an error counts as finished here and throws below.
    const bool started = runUntil(showingTimeoutMilliseconds, [&] {
        return shell() && shell()->context().appModel->hasStartupDestination();
    });
    if (!started) throw std::runtime_error("the account did not finish its start-up");
    if (shell()->context().appModel->hasStartupError())
        throw std::runtime_error(shell()->context().appModel->startupErrorMessage()->c_str());
}

void OpenedAccount::start(const char* windowSource) {
    waitForStartup();

    Wiring& wiring = *wiring_;
    installDesignSystem(wiring.engine.emplace());
    QQmlComponent component(&*wiring.engine);
    // The source is given as text: the file URL serves as its base for relative paths and error
    // messages, and no file is written.
    component.setData(windowSource,
                      QUrl::fromLocalFile(QString::fromStdString((wiring.folder.path / "BenchWindow.qml").string())));
    if (!component.isReady()) throw std::runtime_error(component.errorString().toStdString());
    // The shell is handed over as an initial property, so bindings that read account find it set
    // when they are first evaluated.
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("account"), QVariant::fromValue<QObject*>(shell())}});
    wiring.window.reset(qobject_cast<QQuickWindow*>(created));
    if (!wiring.window) throw std::runtime_error(component.errorString().toStdString());
    // As the application does: asynchronous loaders make their items between frames.
    if (!wiring.engine->incubationController())
        wiring.engine->setIncubationController(wiring.window->incubationController());
    // The window's own first frames are drawn before any showing.
    runUntil(1000, [] { return false; });
}

AccountShell* OpenedAccount::shell() const { return wiring_->root ? wiring_->root->accountShell() : nullptr; }

// Valid only after start() has succeeded; before that there is no window to dereference.
QQuickWindow& OpenedAccount::window() const { return *wiring_->window; }

int runWindowBenchmarks(int argc, char** argv) {
    setUpApplicationHeap(argv);
    // Qt reads these when the application or its first window is made, so they are set ahead of
    // both. Values already in the environment win, so a run can still use a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, and whatever is left ends the run with 1. This
    // comes before QGuiApplication, so Qt's own command-line options are rejected as well.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPokerBench"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Screens let go in the last turn (a left drill's view) go while the application can still
    // measure their text; left to the application's own end, they abort the process.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace oxa::bench
