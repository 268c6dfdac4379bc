#pragma once

// A large analysed account opened as the application opens it, for the benchmarks of what a
// player waits for on a screen: a signed-in session, the account context controller building
// the service container and app model, the root content model making the account shell and
// running the start-up preparation, then a QML window over the shell. Also the GUI thread's
// watchdog that times how long the thread keeps posted calls waiting.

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

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace oxa::bench {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// A showing that has not drawn its populated page by then is reported as failed.
inline constexpr int showingTimeoutMilliseconds = 120'000;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline fs::path accountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

// The analysed account of that many hands scripts/bench-accounts made; without one the
// benchmark is skipped with the command that makes it.
inline std::optional<fs::path> analysedAccountOrSkip(benchmark::State& state, int hands) {
    const fs::path analysed = accountsRoot() / fmt::format("{}", hands) / "analysed";
    if (fs::exists(analysed / "db.sqlite")) return analysed;
    state.SkipWithError(
        fmt::format("no analysed account in {}: run scripts/bench-accounts {} first", analysed.string(), hands).c_str());
    return std::nullopt;
}

// A folder of the run's own under $TMPDIR, removed with everything in it.
struct TemporaryFolder {
    fs::path path;
    TemporaryFolder() {
        const fs::path base = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::string pattern = (base / "oxa-bench-shown-account-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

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

class NoSessionSnapshots final : public SessionSnapshotCaching {
public:
    std::optional<SessionSnapshot> load() const override { return std::nullopt; }
    void save(const SessionSnapshot&) override {}
    void clear() override {}
};

// A captured error is printed: the run is then not what it claims to measure.
class PrintingErrorReporter final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        fmt::print(stderr, "error in {}: {}\n", context.operation, error.what());
    }
};

inline void detach(QCoro::Task<void> task) {
    [](QCoro::Task<void> running) -> QCoro::Task<void> { co_await std::move(running); }(std::move(task));
}

// How long the GUI thread keeps a posted call waiting. One call is in flight at a time; the
// next is posted a couple of milliseconds after the previous one ran, so each long block is
// seen by one call whose wait is the block's length, less at most that spacing.
class MainThreadWatchdog {
public:
    struct Wait {
        Clock::time_point posted;
        double milliseconds;
    };

    MainThreadWatchdog() : thread_([this] { watch(); }) {}
    ~MainThreadWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        answered_.notify_all();
        thread_.join();
        delete receiver_; // drops a call still queued
    }
    MainThreadWatchdog(const MainThreadWatchdog&) = delete;
    MainThreadWatchdog& operator=(const MainThreadWatchdog&) = delete;

    // The waits of the calls posted between the two moments.
    std::vector<Wait> waitsBetween(Clock::time_point from, Clock::time_point to) const {
        const std::lock_guard lock(mutex_);
        std::vector<Wait> chosen;
        for (const Wait& wait : waits_)
            if (wait.posted >= from && wait.posted <= to) chosen.push_back(wait);
        return chosen;
    }

    // The longest wait between the two moments, and how many waits passed the limit.
    struct Blocks {
        double longestMilliseconds = 0;
        int overLimit = 0;
    };
    Blocks blocksBetween(Clock::time_point from, Clock::time_point to, double limitMilliseconds) const {
        Blocks blocks;
        for (const Wait& wait : waitsBetween(from, to)) {
            blocks.longestMilliseconds = std::max(blocks.longestMilliseconds, wait.milliseconds);
            if (wait.milliseconds > limitMilliseconds) ++blocks.overLimit;
        }
        return blocks;
    }

private:
    void watch() {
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
            answered_.wait(lock, [this] { return answeredCall_ || stopping_; });
            answered_.wait_for(lock, std::chrono::milliseconds(2), [this] { return stopping_; });
        }
    }

    // Lives on the GUI thread: the calls run there.
    QObject* receiver_ = new QObject;
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    bool answeredCall_ = false;
    bool stopping_ = false;
    std::vector<Wait> waits_;
    std::thread thread_;
};

inline QQuickItem* findShownItem(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findShownItem(child, name)) return found;
    }
    return nullptr;
}

// Whether a shown loader under the item is still making its content a slice per frame.
inline bool isStillMaking(QQuickItem* under) {
    constexpr int loaderLoading = 2;
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->inherits("QQuickLoader") && child->property("status").toInt() == loaderLoading) return true;
        if (isStillMaking(child)) return true;
    }
    return false;
}

// The account opened as the application opens it, and the window over its shell.
class OpenedAccount {
public:
    // The account's watched folder is `watchedFolder` when given, else an empty folder of the
    // run's own, so that the start-up's launch scan reads nothing.
    explicit OpenedAccount(const fs::path& analysedState, std::optional<fs::path> watchedFolder = std::nullopt) {
        const fs::path accounts = folder_.path / "accounts";
        const AccountWorkspace workspace = AccountWorkspaceFactory(accounts).workspace(SignedInAuthService::userID);
        accountFolder_ = workspace.rootURL;
        for (const auto& entry : fs::directory_iterator(analysedState)) {
            const fs::path copy = workspace.rootURL / entry.path().filename();
            fs::copy(entry.path(), copy);
            // On disk before the account opens: the copy's write-back (gigabytes at a million
            // hands) would otherwise run beside what is measured, which an account a player has
            // on disk does not have.
            if (entry.is_regular_file()) {
                const int file = ::open(copy.c_str(), O_RDONLY);
                if (file >= 0) {
                    ::fdatasync(file);
                    ::close(file);
                }
            }
        }
        watchedFolder_ = watchedFolder ? *watchedFolder : folder_.path / "hands";
        fs::create_directories(watchedFolder_);
        chooseHeroAccount(workspace);

        session_.configure(std::make_shared<SignedInAuthService>(), {}, errors_);
        AccountContextController::Collaborators collaborators;
        collaborators.workspaceLocator = std::make_shared<AccountWorkspaceFactory>(accounts);
        // The envelope the local service publishes: the curriculum we author, read from the source
        // tree. The account is built only once its curriculum reads.
        std::string envelope = testing::authoredCurriculumEnvelope(OXA_AUTHORED_CURRICULUM_DIR);
        collaborators.curriculumLoader = [envelope = std::move(envelope)]() -> QCoro::Task<std::string> {
            co_return envelope;
        };
        collaborators.addBreadcrumb = [](const std::string&, const std::string&, const std::map<std::string, Json>&) {};
        controller_ = std::make_unique<AccountContextController>(session_, std::make_shared<NoopTelemetryReporter>(),
                                                                 errors_, std::move(collaborators));
        root_ = std::make_unique<RootContentViewModel>(session_, controller_.get());
    }

    ~OpenedAccount() {
        window_.reset();
        engine_.reset();
        controller_->tearDown();
        QThreadPool::globalInstance()->waitForDone();
        root_.reset();
        controller_.reset();
        QCoreApplication::processEvents();
        if (keepAccountIn_) {
            // Closed now: the account's files are copied whole.
            fs::remove_all(*keepAccountIn_);
            fs::create_directories(*keepAccountIn_);
            for (const auto& entry : fs::directory_iterator(accountFolder_))
                if (entry.is_regular_file()) fs::copy(entry.path(), *keepAccountIn_ / entry.path().filename());
        }
    }

    // Copies the account's files into `folder` once the account is closed.
    void keepAccountIn(const fs::path& folder) { keepAccountIn_ = folder; }

    // Signs in and waits for the start-up preparation (the launch scans included) to choose where
    // the player starts.
    void waitForStartup() {
        detach(session_.signIn());
        const bool started = runUntil(showingTimeoutMilliseconds, [&] {
            return shell() && shell()->context().appModel->hasStartupDestination();
        });
        if (!started) throw std::runtime_error("the account did not finish its start-up");
        if (shell()->context().appModel->hasStartupError())
            throw std::runtime_error(shell()->context().appModel->startupErrorMessage()->c_str());
    }

    // Signs in, waits for the start-up preparation to choose where the player starts, and shows
    // the window of `windowSource`, whose `account` property is set to the shell.
    void start(const char* windowSource) {
        waitForStartup();

        installDesignSystem(engine_.emplace());
        QQmlComponent component(&*engine_);
        component.setData(windowSource, QUrl::fromLocalFile(QString::fromStdString((folder_.path / "BenchWindow.qml").string())));
        if (!component.isReady()) throw std::runtime_error(component.errorString().toStdString());
        QObject* created = component.createWithInitialProperties(
            {{QStringLiteral("account"), QVariant::fromValue<QObject*>(shell())}});
        window_.reset(qobject_cast<QQuickWindow*>(created));
        if (!window_) throw std::runtime_error(component.errorString().toStdString());
        // As the application does: asynchronous loaders make their items between frames.
        if (!engine_->incubationController()) engine_->setIncubationController(window_->incubationController());
        // The window's own first frames are drawn before any showing.
        runUntil(1000, [] { return false; });
    }

    AccountShell* shell() const { return root_ ? root_->accountShell() : nullptr; }
    QQuickWindow& window() const { return *window_; }

    // Runs the event loop until `done` answers true or the time is up; answers `done`.
    template <typename Done>
    static bool runUntil(int milliseconds, const Done& done) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        check.start();
        if (!done()) loop.exec();
        return done();
    }

private:
    // The hero's poker account made the active one, with the watched folder, as a finished
    // import setup leaves it.
    void chooseHeroAccount(const AccountWorkspace& workspace) const {
        const AppDatabase database = AppDatabase::open(workspace.rootURL / "db.sqlite");
        auto identities = std::make_shared<SQLitePokerIdentityRepository>(database.writer);
        const std::vector<PokerIdentity> stored = identities->fetchIdentities();
        if (stored.size() != 1) throw std::runtime_error("the account should hold exactly one poker account");
        AppSettings settings(workspace.rootURL, std::make_shared<FileAccountPreferencesStore>(
                                                    workspace.rootURL / FileAccountPreferencesStore::fileName));
        settings.configurePokerIdentities(identities);
        settings.applyImportCommit(ImportCommit{stored.front(), watchedFolder_, {stored.front().id, GameFormat::cash}});
    }

    TemporaryFolder folder_;
    fs::path accountFolder_;
    fs::path watchedFolder_;
    std::optional<fs::path> keepAccountIn_;
    std::shared_ptr<PrintingErrorReporter> errors_ = std::make_shared<PrintingErrorReporter>();
    SessionStore session_{std::make_shared<InMemoryRefreshToken>(), std::make_shared<NoSessionSnapshots>(),
                          [] { return SystemClock().now(); }};
    std::unique_ptr<AccountContextController> controller_;
    std::unique_ptr<RootContentViewModel> root_;
    std::optional<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};

// Runs the task on the event loop until it has finished.
template <typename T>
T awaitOnLoop(QCoro::Task<T> task, int milliseconds = 3'600'000) {
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    [](QCoro::Task<T> running, std::optional<T>& into, std::exception_ptr& failed, bool& finished) -> QCoro::Task<void> {
        try {
            into.emplace(co_await std::move(running));
        } catch (...) {
            failed = std::current_exception();
        }
        finished = true;
    }(std::move(task), result, failure, done);
    if (!OpenedAccount::runUntil(milliseconds, [&] { return done; })) throw std::runtime_error("timed out");
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

// The process of a benchmark that shows the app's windows: the heap the application runs with,
// offscreen and drawn by the software renderer on the GUI thread (so a frame's drawing counts in
// the GUI thread's blocks), and the player's own settings left untouched.
inline int runWindowBenchmarks(int argc, char** argv) {
    restartWithHugePageHeap(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    benchmark::Initialize(&argc, argv);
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
