// The dashboard tab as a player sees it over a large account: the analysed 100,000-hand account
// of scripts/bench-accounts opened as the application opens it (a signed-in session, the account
// context controller building the service container and app model, the root content model
// making the account shell and running the start-up preparation), then the real
// DashboardTabView over the shell's DashboardTabViewModel shown in an offscreen window, the way
// the main view's tab loader shows it.
//
// Measured, in one fresh process per run:
// - the time from the tab being shown to the first frame drawn, and to the first frame that
//   draws the populated home page of this showing's refresh (the hero card, the other leaks,
//   no card still loading, no loader still making its content), for the first showing of the
//   process apart from later showings (the tab switched away and back);
// - how long the GUI thread kept a main-thread watchdog waiting while each showing ran: a
//   thread of its own posts one call at a time to the GUI thread and times its wait, so a wait
//   is (within a couple of milliseconds) the length of a block; the longest and the number over
//   50 ms are reported;
// - the process's peak resident and anonymous memory.
//
// The analysed state is read from $OXA_BENCH_ACCOUNTS (default build/bench-accounts), as
// scripts/bench-accounts leaves it, and copied into a temporary folder of the run's own, removed
// at exit; the cached state is never written. The account's watched folder is an empty folder
// there, so the start-up's launch scan reads nothing.

#include "../common/ProcessMemory.h"
#include "app/context/AccountContextController.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/design/DesignSystem.h"
#include "app/shell/AccountShell.h"
#include "app/shell/RootContentViewModel.h"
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

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::AnonymousMemoryPeak;

constexpr int laterShowings = 5;
constexpr double blockLimitMilliseconds = 50;
// A showing that has not drawn its populated page by then is reported as failed.
constexpr int showingTimeoutMilliseconds = 120'000;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

fs::path accountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

// A folder of the run's own under $TMPDIR, removed with everything in it.
struct TemporaryFolder {
    fs::path path;
    TemporaryFolder() {
        const fs::path base = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::string pattern = (base / "oxa-bench-dashboard-tab-XXXXXX").string();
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

void detach(QCoro::Task<void> task) {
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

// The window: the dashboard tab in a loader, as the main view's tab loader holds it, or an empty
// tab while another is selected.
constexpr const char* windowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 1000
    height: 700
    visible: true
    color: AppTheme.background
    property QtObject account: null
    property bool dashboardShown: false

    Loader {
        anchors.fill: parent
        sourceComponent: dashboardShown ? dashboardTab : otherTab
    }
    Component {
        id: dashboardTab
        DashboardTabView { viewModel: account ? account.dashboardTab : null }
    }
    Component {
        id: otherTab
        Item {}
    }
}
)";

QQuickItem* findShownItem(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findShownItem(child, name)) return found;
    }
    return nullptr;
}

// Whether a shown loader under the item is still making its content a slice per frame.
bool isStillMaking(QQuickItem* under) {
    constexpr int loaderLoading = 2;
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->inherits("QQuickLoader") && child->property("status").toInt() == loaderLoading) return true;
        if (isStillMaking(child)) return true;
    }
    return false;
}

// The home page's model has every card past loading and a priority leak, and the window shows
// the hero card with its title and the other leaks, with no loader still making its content.
bool showsPopulatedHomePage(const DashboardTabViewModel& tab, QQuickWindow& window) {
    if (tab.page() != QStringLiteral("home")) return false;
    const QVariantMap home = tab.home().toMap();
    const QVariantMap model = home.value(QStringLiteral("model")).toMap();
    for (const char* card : {"priorityEvidence", "academy", "play", "progress", "style", "streak", "otherActiveLeaks",
                             "footer"}) {
        const QString kind = model.value(QString::fromLatin1(card)).toMap().value(QStringLiteral("kind")).toString();
        if (kind.isEmpty() || kind == QStringLiteral("loading")) return false;
    }
    if (home.value(QStringLiteral("priority")).toMap().value(QStringLiteral("form")).toString() != QStringLiteral("hero"))
        return false;
    QQuickItem* root = window.contentItem();
    QQuickItem* hero = findShownItem(root, QStringLiteral("dashboard.priority_leak.card"));
    QQuickItem* title = hero ? findShownItem(hero, QStringLiteral("heroTitle")) : nullptr;
    return title && !title->property("text").toString().isEmpty() &&
           findShownItem(root, QStringLiteral("dashboardOtherLeaks")) && !isStillMaking(root);
}

struct Showing {
    double firstFrameMilliseconds = 0;
    double populatedMilliseconds = 0;
    double longestBlockMilliseconds = 0;
    int blocksOverLimit = 0;
    bool populated = false;
};

// The account opened as the application opens it, and the window over its shell.
class OpenedAccount {
public:
    explicit OpenedAccount(const fs::path& analysedState) {
        const fs::path accounts = folder_.path / "accounts";
        const AccountWorkspace workspace = AccountWorkspaceFactory(accounts).workspace(SignedInAuthService::userID);
        for (const auto& entry : fs::directory_iterator(analysedState))
            fs::copy(entry.path(), workspace.rootURL / entry.path().filename());
        watchedFolder_ = folder_.path / "hands";
        fs::create_directories(watchedFolder_);
        chooseHeroAccount(workspace);

        session_.configure(std::make_shared<SignedInAuthService>(), {}, errors_);
        AccountContextController::Collaborators collaborators;
        collaborators.workspaceLocator = std::make_shared<AccountWorkspaceFactory>(accounts);
        collaborators.curriculumLoader = []() -> QCoro::Task<std::string> { co_return "{\"curriculum\":{}}"; };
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
    }

    // Signs in and waits for the start-up preparation to choose where the player starts.
    void start() {
        detach(session_.signIn());
        const bool started = runUntil(showingTimeoutMilliseconds, [&] {
            return shell() && shell()->context().appModel->hasStartupDestination();
        });
        if (!started) throw std::runtime_error("the account did not finish its start-up");
        if (shell()->context().appModel->hasStartupError())
            throw std::runtime_error(shell()->context().appModel->startupErrorMessage()->c_str());

        installDesignSystem(engine_.emplace());
        QQmlComponent component(&*engine_);
        component.setData(windowSource, QUrl::fromLocalFile(QString::fromStdString((folder_.path / "DashboardTabWindow.qml").string())));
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

    Showing show(const MainThreadWatchdog& watchdog) {
        DashboardStore& store = *shell()->context().dashboardStore;
        const auto& tab = *qobject_cast<DashboardTabViewModel*>(shell()->dashboardTabObject());
        Showing showing;
        bool refreshStarted = false;
        bool refreshPublished = false;
        std::optional<Clock::time_point> firstFrame;
        std::optional<Clock::time_point> populated;
        const QMetaObject::Connection storeChanges = QObject::connect(&store, &DashboardStore::changed, [&] {
            if (store.isLoading()) refreshStarted = true;
            else if (refreshStarted) refreshPublished = true;
        });
        const QMetaObject::Connection frames = QObject::connect(window_.get(), &QQuickWindow::frameSwapped, [&] {
            const Clock::time_point now = Clock::now();
            if (!firstFrame) firstFrame = now;
            if (!populated && refreshPublished && showsPopulatedHomePage(tab, *window_)) populated = now;
        });

        const Clock::time_point shown = Clock::now();
        window_->setProperty("dashboardShown", true);
        runUntil(showingTimeoutMilliseconds, [&] { return populated.has_value(); });
        const Clock::time_point ended = populated.value_or(Clock::now());
        QObject::disconnect(storeChanges);
        QObject::disconnect(frames);

        showing.populated = populated.has_value();
        showing.firstFrameMilliseconds = firstFrame ? millisecondsBetween(shown, *firstFrame) : 0;
        showing.populatedMilliseconds = millisecondsBetween(shown, ended);
        for (const auto& wait : watchdog.waitsBetween(shown, ended)) {
            showing.longestBlockMilliseconds = std::max(showing.longestBlockMilliseconds, wait.milliseconds);
            if (wait.milliseconds > blockLimitMilliseconds) ++showing.blocksOverLimit;
        }
        return showing;
    }

    // Another tab is selected, and the account's work the showing began is let finish.
    void switchAway() {
        window_->setProperty("dashboardShown", false);
        runUntil(500, [] { return false; });
    }

    const DashboardSnapshot* snapshot() const {
        const auto& snapshot = shell()->context().dashboardStore->snapshot();
        return snapshot ? &*snapshot : nullptr;
    }

private:
    AccountShell* shell() const { return root_ ? root_->accountShell() : nullptr; }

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

    TemporaryFolder folder_;
    fs::path watchedFolder_;
    std::shared_ptr<PrintingErrorReporter> errors_ = std::make_shared<PrintingErrorReporter>();
    SessionStore session_{std::make_shared<InMemoryRefreshToken>(), std::make_shared<NoSessionSnapshots>(),
                          [] { return SystemClock().now(); }};
    std::unique_ptr<AccountContextController> controller_;
    std::unique_ptr<RootContentViewModel> root_;
    std::optional<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};

void BM_DashboardTab(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const fs::path analysed = accountsRoot() / fmt::format("{}", hands) / "analysed";
    if (!fs::exists(analysed / "db.sqlite")) {
        state.SkipWithError(fmt::format("no analysed account in {}: run scripts/bench-accounts {} first",
                                        analysed.string(), hands)
                                .c_str());
        return;
    }
    const AnonymousMemoryPeak anonymous;
    std::optional<OpenedAccount> account;
    try {
        account.emplace(analysed);
        account->start();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const MainThreadWatchdog watchdog;
    std::vector<Showing> showings;
    for (auto _ : state) {
        showings.push_back(account->show(watchdog));
        for (int later = 0; later < laterShowings && showings.back().populated; ++later) {
            account->switchAway();
            showings.push_back(account->show(watchdog));
        }
    }
    if (std::any_of(showings.begin(), showings.end(), [](const Showing& showing) { return !showing.populated; })) {
        state.SkipWithError("a showing did not draw the populated home page in time");
        return;
    }
    const DashboardSnapshot* snapshot = account->snapshot();
    if (!snapshot || snapshot->totalHands != hands) {
        state.SkipWithError("the dashboard did not count every hand");
        return;
    }

    const Showing& first = showings.front();
    const std::vector<Showing> later(showings.begin() + 1, showings.end());
    const auto laterMean = [&](double Showing::*field) {
        return std::accumulate(later.begin(), later.end(), 0.0,
                               [&](double sum, const Showing& showing) { return sum + showing.*field; }) /
               static_cast<double>(later.size());
    };
    state.counters["first_frame_ms"] = first.firstFrameMilliseconds;
    state.counters["first_populated_ms"] = first.populatedMilliseconds;
    state.counters["first_longest_block_ms"] = first.longestBlockMilliseconds;
    state.counters["later_frame_ms"] = laterMean(&Showing::firstFrameMilliseconds);
    state.counters["later_populated_ms"] = laterMean(&Showing::populatedMilliseconds);
    double longest = 0;
    int overLimit = 0;
    for (const Showing& showing : showings) {
        longest = std::max(longest, showing.longestBlockMilliseconds);
        overLimit += showing.blocksOverLimit;
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["blocks_over_50ms"] = overLimit;
    state.counters["active_leaks"] = snapshot->prioritizedLeakCount();
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_DashboardTab)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    // The heap the application runs with.
    oxa::restartWithHugePageHeap(argv);
    // Offscreen, drawn by the software renderer on the GUI thread, so a frame's drawing counts
    // in the GUI thread's blocks.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The player's own settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPokerBench"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
