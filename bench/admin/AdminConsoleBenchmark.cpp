// What an administrator waits for in the admin console, in an offscreen window drawn by the
// software renderer, over an admin service that answers at once with the wire bodies of 1,000
// telemetry users (decoded by the service decoder on each answer, as the admin client does):
// - BM_AdminUsers: the tab coming on screen until the first frame that shows the user list (the
//   users and the first user's timeline decoded and presented), the first opening of the process
//   apart from a later one (the tab made anew); then the list scrolled through to its end in
//   steps of 600 points, one frame each, and the longest block of the GUI thread and the blocks
//   over 50 ms over the whole scroll; the feedback and curriculum lists opened through the
//   sidebar, each until its first frame; and the process's peak memory.
// - BM_AdminUsersPresented: the users and the first user's timeline decoded and presented by the
//   view model alone (no window): the process's first refresh apart from the mean of later ones.
// - BM_AdminBundleRead: reading the authored curriculum's bundle folder, which holds the GUI
//   thread before the upload confirmation shows: the first read of the process apart from the
//   mean of later ones.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/admin/AdminTabViewModel.h"
#include "app/design/DesignSystem.h"
#include "application/admin/AdminCurriculumBundle.h"
#include "infrastructure/service/ServiceJSONDecoder.h"
#include "support/Clock.h"
#include "support/Files.h"
#include "support/Json.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>

// Plays canned JSON into the admin tab and its view model and times what follows. The bench
// service keeps the wire bodies as strings and decodes them again on each request, so the decoding
// lands inside the measured spans. The window keeps its tab in a Loader that is active only while
// a view model is set. An opening clears that property, makes a new view model, sets it and spins
// the event loop until a swapped frame shows the named item. The other two benchmarks need no
// window: they call the view model or the bundle loader directly and keep their first run apart
// from the rest.
Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

using bench::Clock;
using bench::MainThreadWatchdog;
using bench::OpenedAccount;
using bench::millisecondsBetween;

constexpr int adminBenchUsers = 1000;
// The counter scroll_blocks_over_50ms carries this number in its name, so the two have to change
// together.
constexpr double adminBlockLimitMilliseconds = 50;

// The ids are padded to four digits, u0000 to u0999, and the window benchmark waits for the card
// of u0000. The remainders mix the rows: user 0 is a disabled admin with a failure code, user 1 an
// active plain user without one.
std::string adminBenchUsersBody() {
    Json users = Json::array();
    // The failure code wraps both branches in Json so that the missing one is written as a JSON
    // null; a bare nullptr beside a string literal would become a null char pointer instead.
    for (int i = 0; i < adminBenchUsers; ++i)
        users.push_back({{"user",
                          {{"id", fmt::format("u{:04}", i)},
                           {"email", fmt::format("player{:04}@oxapoker.test", i)},
                           {"role", i % 50 == 0 ? "admin" : "user"},
                           {"status", i % 17 == 0 ? "disabled" : "active"},
                           {"created_at", "2026-10-01T09:00:00Z"}}},
                         {"installation_count", 1 + i % 3},
                         {"session_count", i % 90},
                         {"hosted_request_count", i % 40},
                         {"last_seen_at", "2026-12-16T21:05:11.250Z"},
                         {"latest_app_version", "0.9.0"},
                         {"latest_app_build", "412"},
                         {"last_authenticated_at", "2026-12-16T20:00:00Z"},
                         {"last_onboarding_completed_at", "2026-11-02T10:00:00Z"},
                         {"last_directory_selected_at", "2026-11-02T10:01:00Z"},
                         {"last_successful_import_at", "2026-12-16T20:02:00Z"},
                         {"last_leak_opened_at", "2026-12-16T20:30:00Z"},
                         {"last_drill_completed_at", "2026-12-15T19:00:00Z"},
                         {"latest_failure_code", i % 7 == 0 ? Json("hosted_timeout") : Json(nullptr)}});
    return Json{{"window_days", 7}, {"users", users}}.dump();
}

// The answer is the same 50 events whichever user is asked for, always under the id u0000. Events
// 0, 3, 6 and so on up to 48 are hosted requests (17 of them), the other 33 opened leaks.
std::string adminBenchTimelineBody() {
    Json items = Json::array();
    for (int i = 0; i < 50; ++i)
        items.push_back({{"id", fmt::format("e{}", i)},
                         {"occurred_at", "2026-12-16T20:00:00Z"},
                         {"kind", i % 3 == 0 ? "hosted_request" : "leak_opened"},
                         {"title", "Event"},
                         {"detail", "What happened in the app."},
                         {"request_id", "req-1"}});
    return Json{{"user_id", "u0000"}, {"window_days", 7}, {"items", items}}.dump();
}

// Answers every request at once, decoding the wire bodies as the admin client does.
class AdminBenchService final : public AdminServing {
public:
    // A QCoro task starts running when it is called, and these bodies await nothing, so the
    // decoding is finished on the caller's thread before the call returns. The check straight
    // after refreshCore in BM_AdminUsersPresented relies on this.
    QCoro::Task<AdminTelemetryUsersResponse> userUsage(int64_t) override {
        co_return decoder_.decode<AdminTelemetryUsersResponse>(users_);
    }
    QCoro::Task<AdminUserTimelineResponse> userTimeline(std::string, int64_t, int64_t) override {
        co_return decoder_.decode<AdminUserTimelineResponse>(timeline_);
    }
    // Edits get an empty row back and leave the stored bodies as they are, so a later userUsage
    // answers with the same users.
    QCoro::Task<AdminUserRow> updateUser(std::string, std::optional<std::string>, std::optional<std::string>) override {
        co_return {};
    }
    // The empty list is what brings up the adminFeedbackEmpty item the sidebar timing waits for;
    // likewise the single version v1 below gives adminVersionRow_v1.
    QCoro::Task<FeedbackSubmissionListResponse> feedbackList() override {
        co_return decoder_.decode<FeedbackSubmissionListResponse>(R"({"submissions": []})");
    }
    QCoro::Task<void> deleteFeedback(std::string) override { co_return; }
    QCoro::Task<CurriculumVersionListResponse> curriculumVersions() override {
        co_return decoder_.decode<CurriculumVersionListResponse>(
            R"({"versions": [{"id": "v1", "curriculum_version": "2026.1", "schema_version": 1, "locale": "en",
                "checksum": "c", "status": "published", "created_at": "2026-12-01T09:00:00Z"}]})");
    }
    QCoro::Task<CurriculumUploadResponse> createCurriculumVersion(std::string) override { co_return {}; }
    QCoro::Task<CurriculumVersionRow> publishCurriculumVersion(std::string) override { co_return {}; }
    QCoro::Task<void> deleteCurriculumVersion(std::string) override { co_return; }
    QCoro::Task<std::string> curriculumVersion(std::string) override { co_return "{}"; }

private:
    ServiceJSONDecoder decoder_;
    // Both bodies are generated once, when the service is constructed, so making the JSON text
    // stays out of the timings.
    std::string users_ = adminBenchUsersBody();
    std::string timeline_ = adminBenchTimelineBody();
};

// Setting viewModel to null unloads the tab, and setting it again builds a new one. The inner
// binding names benchWindow because a plain viewModel there would refer to the tab's own property
// and bind it to itself.
constexpr const char* adminBenchWindowSource = R"(
import QtQuick
import OXAPoker

Window {
    id: benchWindow
    width: 1440
    height: 900
    visible: true
    color: AppTheme.background
    property QtObject viewModel: null
    Loader {
        objectName: "adminBenchLoader"
        anchors.fill: parent
        active: viewModel !== null
        sourceComponent: AdminTabView { account: null; viewModel: benchWindow.viewModel }
    }
}
)";

class AdminBenchWindow {
public:
    AdminBenchWindow() {
        installDesignSystem(engine_);
        QQmlComponent component(&engine_);
        // The source is inline, so the component can be checked for readiness at once. The URL
        // only gives it a base for relative names and error messages.
        component.setData(adminBenchWindowSource, QUrl(QStringLiteral("qrc:/AdminBenchWindow.qml")));
        if (!component.isReady()) throw std::runtime_error(component.errorString().toStdString());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) throw std::runtime_error("the window was not made");
        // The condition never holds, so the event loop runs for the whole 500 ms and the empty
        // window settles before the first opening is timed.
        OpenedAccount::runUntil(500, [] { return false; });
    }

    QQuickWindow& window() { return *window_; }

    // The tab made anew over a new view model; the time until a frame shows `shownItem`.
    double open(const QString& shownItem) {
        // The old tab must be gone before the next line but one replaces the view model it is
        // bound to. It also has to leave the screen, or its card would satisfy the wait at once
        // and the later opening would measure nothing. The 100 ms let the unloading finish,
        // outside the timed span.
        window_->setProperty("viewModel", QVariant::fromValue<QObject*>(nullptr));
        OpenedAccount::runUntil(100, [] { return false; });
        viewModel_ = std::make_unique<AdminTabViewModel>(service_, picker_, [] { return SystemClock().now(); });
        return untilShown(shownItem, [&] {
            window_->setProperty("viewModel", QVariant::fromValue<QObject*>(viewModel_.get()));
        });
    }

    // Works on the view model left by the last open(), so open() has to come first; until then the
    // pointer is null.
    double openCategory(const QString& category, const QString& shownItem) {
        return untilShown(shownItem, [&] { viewModel_->selectCategoryNamed(category); });
    }

    QQuickItem* shown(const QString& name) { return bench::findShownItem(window_->contentItem(), name); }

    // The clock starts before the action, so work the action does synchronously counts. It stops
    // at the first swapped frame in which the item is found, not when runUntil notices, so the
    // polling adds nothing to the figure.
    template <typename Action>
    double untilShown(const QString& name, const Action& action) {
        std::optional<Clock::time_point> drawn;
        const auto frames = QObject::connect(window_.get(), &QQuickWindow::frameSwapped, [&] {
            if (!drawn && shown(name)) drawn = Clock::now();
        });
        const Clock::time_point asked = Clock::now();
        action();
        OpenedAccount::runUntil(bench::showingTimeoutMilliseconds, [&] { return drawn.has_value(); });
        // The handler writes to a local variable by reference, so it is disconnected before the
        // timeout can throw or the function returns.
        QObject::disconnect(frames);
        if (!drawn) throw std::runtime_error(name.toStdString() + " was not drawn");
        return millisecondsBetween(asked, *drawn);
    }

private:
    // Members are destroyed from the bottom up: the view model goes before the service and picker
    // it was given, and the window before the engine that created it. Keep that order when adding
    // members.
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    AdminBenchService service_;
    InertFileSystemLocationPicker picker_;
    std::unique_ptr<AdminTabViewModel> viewModel_;
};

void BM_AdminUsers(benchmark::State& state) {
    // Made before the window, so the anonymous peak also covers loading the QML and both openings.
    const bench::AnonymousMemoryPeak anonymous;
    double first = 0, later = 0, feedback = 0, curriculum = 0, longest = 0;
    int overLimit = 0, frames = 0;
    try {
        AdminBenchWindow bench;
        for (auto _ : state) {
            first = bench.open(QStringLiteral("adminUserCard_u0000"));
            later = bench.open(QStringLiteral("adminUserCard_u0000"));
            // The named item is a control whose contentItem is the part that scrolls. If either is
            // missing the pointer is null, and the benchmark ends with an error.
            auto* list = bench.shown(QStringLiteral("adminUserList"));
            auto* flickable = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
            if (!flickable) throw std::runtime_error("no user list");
            // Started after both openings, so that only the scroll is watched.
            const MainThreadWatchdog watchdog;
            const Clock::time_point began = Clock::now();
            for (double y = 0;; y += 600) {
                // The end is worked out anew at each step because a list's content height can
                // change as rows are made. With a content height of 2,100 and a view height of 800
                // the end is 1,300: the positions are 0, 600, 1,200 and then 1,300 (1,800 held
                // back), four steps. A list shorter than its view has a negative end and takes one
                // step at 0.
                const double end = flickable->property("contentHeight").toDouble() - flickable->height();
                flickable->setProperty("contentY", std::min(y, std::max(0.0, end)));
                int swapped = 0;
                const auto swaps = QObject::connect(&bench.window(), &QQuickWindow::frameSwapped, [&] { ++swapped; });
                // A step waits at most a second for its frame and is counted either way, so
                // scroll_frames is the number of steps.
                OpenedAccount::runUntil(1000, [&] { return swapped > 0; });
                QObject::disconnect(swaps);
                ++frames;
                if (y >= end) break;
            }
            // Read before the other categories are opened, which keeps their blocks out of the
            // scroll's figures.
            const auto blocks = watchdog.blocksBetween(began, Clock::now(), adminBlockLimitMilliseconds);
            longest = blocks.longestMilliseconds;
            overLimit = blocks.overLimit;
            feedback = bench.openCategory(QStringLiteral("Feedback"), QStringLiteral("adminFeedbackEmpty"));
            curriculum = bench.openCategory(QStringLiteral("Curriculum"), QStringLiteral("adminVersionRow_v1"));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["first_open_ms"] = first;
    state.counters["later_open_ms"] = later;
    state.counters["scroll_frames"] = frames;
    state.counters["scroll_longest_block_ms"] = longest;
    state.counters["scroll_blocks_over_50ms"] = overLimit;
    state.counters["feedback_open_ms"] = feedback;
    state.counters["curriculum_open_ms"] = curriculum;
    state.counters["peak_resident_mb"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anonymous_mb"] = anonymous.megabytes();
}
// One iteration, because the body holds both the first and the later opening, and a process has
// only one first.
BENCHMARK(BM_AdminUsers)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AdminUsersPresented(benchmark::State& state) {
    AdminBenchService service;
    InertFileSystemLocationPicker picker;
    AdminTabViewModel viewModel(service, picker, [] { return SystemClock().now(); });
    double first = 0, total = 0;
    int refreshes = 0;
    for (auto _ : state) {
        const Clock::time_point began = Clock::now();
        viewModel.refreshCore(AdminCategory::users);
        const double took = millisecondsBetween(began, Clock::now());
        // Nothing spins the event loop here, so the refresh must have completed inside the call;
        // otherwise the time taken would not cover the decoding and presenting.
        if (viewModel.state().telemetryUsers.size() != adminBenchUsers || viewModel.state().isRefreshingCore) {
            state.SkipWithError("the users were not applied");
            return;
        }
        if (refreshes++ == 0)
            first = took;
        else
            total += took;
    }
    state.counters["first_refresh_ms"] = first;
    // With ten iterations the total covers nine refreshes. The guard avoids dividing by zero after
    // a single one.
    state.counters["later_refresh_ms"] = refreshes > 1 ? total / (refreshes - 1) : 0;
    // Of which the decoding of the users' body, and the presenting of their rows.
    const std::string body = adminBenchUsersBody();
    // Taken once, after the timed loop, so both parts are warm figures and compare with the later
    // refreshes, not with the first.
    Clock::time_point began = Clock::now();
    const auto users = ServiceJSONDecoder().decode<AdminTelemetryUsersResponse>(body).users;
    state.counters["decode_ms"] = millisecondsBetween(began, Clock::now());
    began = Clock::now();
    size_t presented = 0;
    // Adding up the line lengths gives each presented row a use, so the compiler cannot drop the
    // work.
    for (const auto& row : users) presented += AdminPresentation::userRow(row).lastSeenLine.size();
    state.counters["present_rows_ms"] = millisecondsBetween(began, Clock::now());
    benchmark::DoNotOptimize(presented);
}
BENCHMARK(BM_AdminUsersPresented)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_AdminBundleRead(benchmark::State& state) {
    // The temporary folder is deleted when this goes out of scope, so it has to outlive the
    // reading loop.
    QTemporaryDir folder;
    const std::filesystem::path bundle = folder.path().toStdString();
    const std::filesystem::path authored = OXA_AUTHORED_CURRICULUM_DIR;
    // The files are written just before they are read, so the first read usually finds them in the
    // system's file cache: it shows a fresh process, not a cold disk.
    for (const char* name : {"curriculum.v1.json", "curriculum_copy.en.v1.json"})
        writeFileAtomically(bundle / name, readWholeFile(authored / name));
    writeFileAtomically(bundle / "curriculum-source.json", R"({"base_curriculum_version": "2026.1"})");
    double first = 0, total = 0;
    int reads = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const Clock::time_point began = Clock::now();
        bytes = AdminCurriculumBundle::load(bundle, true).envelopeJSON.size();
        const double took = millisecondsBetween(began, Clock::now());
        if (reads++ == 0)
            first = took;
        else
            total += took;
    }
    state.counters["first_read_ms"] = first;
    // The mean of the nineteen reads after the first.
    state.counters["later_read_ms"] = reads > 1 ? total / (reads - 1) : 0;
    state.counters["envelope_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_AdminBundleRead)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

// A QML window needs a Qt GUI application, which the library's stock BENCHMARK_MAIN does not
// create, so the start goes through the shared window runner.
int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
