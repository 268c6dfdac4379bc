// The conversation panel as the player waits for it, over a coach layer whose transcript holds
// 500 messages, the coach's in inline markdown (the layer on in-memory ports: the application
// does not build the coach for an account yet).
//
// Measured, in one fresh process per run:
// - opening the panel: from the panel being asked for to the first frame that shows the
//   transcript's bottom (the last message laid out and the view at its end), the first opening
//   of the process apart from later ones (closed and opened again);
// - a reply streaming in through the turn channel at 30 deltas a second for three seconds: the
//   longest wait of a main-thread watchdog while it streams (a block of the GUI thread), the
//   number of waits over 16 ms, and that the bubble ends holding the whole reply;
// - the same for a long reply, 48,000 characters in 480 deltas at 60 a second, whose stars
//   never close (the goal: no wait over 16 ms); for both, the window thread's time spent on each
//   piece from the transcript's change to the bubble's new text (the longest and the mean);
// - the process's peak resident and anonymous memory.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/coach/OxaCoachStage.h"
#include "app/design/DesignSystem.h"
#include "support/Text.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

using Clock = std::chrono::steady_clock;
using bench::AnonymousMemoryPeak;
using bench::MainThreadWatchdog;
using bench::millisecondsBetween;

constexpr int transcriptMessages = 500;
constexpr int laterOpenings = 5;
constexpr int deltasPerSecond = 30;
constexpr int streamedDeltas = 90;
constexpr double frameBudgetMilliseconds = 16;

constexpr const char* windowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 1100
    height: 820
    visible: true
    color: AppTheme.background
    property QtObject coachModel: null

    Loader {
        x: 40
        y: 40
        active: !!coachModel && coachModel.isPanelPresented
        sourceComponent: Component { OxaConversationPanel { objectName: "panel"; coach: coachModel } }
    }
}
)";

// The window over the stage's coach, built by the application's QML module.
class PanelWindow {
public:
    explicit PanelWindow(testing::OxaCoachStage& stage) : stage_(stage) {
        installDesignSystem(engine_);
        QQmlComponent component(&engine_);
        component.setData(windowSource, QUrl(QStringLiteral("qrc:/bench/ConversationPanel.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) throw std::runtime_error(component.errorString().toStdString());
        window_->setProperty("coachModel", QVariant::fromValue<QObject*>(stage.coach.get()));
    }

    QQuickWindow& window() { return *window_; }

    // The last message is laid out and the list is at its end.
    bool showsBottom() {
        QQuickItem* list = bench::findShownItem(window_->contentItem(), QStringLiteral("conversationList"));
        if (!list || list->property("count").toInt() != transcriptMessages + extraMessages) return false;
        QQuickItem* view = list->parentItem();
        return view && view->property("distanceFromBottom").toDouble() <= 1 && !list->property("moving").toBool();
    }

    int extraMessages = 0;

private:
    testing::OxaCoachStage& stage_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

struct Opening {
    double bottomShownMilliseconds = 0;
    bool shown = false;
};

Opening openPanel(testing::OxaCoachStage& stage, PanelWindow& window) {
    Opening opening;
    std::optional<Clock::time_point> bottom;
    const QMetaObject::Connection frames = QObject::connect(&window.window(), &QQuickWindow::frameSwapped, [&] {
        if (!bottom && window.showsBottom()) bottom = Clock::now();
    });
    const Clock::time_point asked = Clock::now();
    stage.layer->presentPanel();
    bench::OpenedAccount::runUntil(5000, [&] { return bottom.has_value(); });
    QObject::disconnect(frames);
    opening.shown = bottom.has_value();
    opening.bottomShownMilliseconds = millisecondsBetween(asked, bottom.value_or(Clock::now()));
    return opening;
}

void BM_OpenConversationPanel(benchmark::State& state) {
    const AnonymousMemoryPeak anonymous;
    testing::OxaCoachStage stage;
    stage.fillTranscript(transcriptMessages);
    std::optional<PanelWindow> window;
    try {
        window.emplace(stage);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    bench::OpenedAccount::runUntil(300, [] { return false; });
    std::vector<Opening> openings;
    for (auto _ : state) {
        openings.push_back(openPanel(stage, *window));
        for (int later = 0; later < laterOpenings && openings.back().shown; ++later) {
            stage.layer->dismissPanel();
            bench::OpenedAccount::runUntil(200, [] { return false; });
            openings.push_back(openPanel(stage, *window));
        }
    }
    if (std::any_of(openings.begin(), openings.end(), [](const Opening& opening) { return !opening.shown; })) {
        state.SkipWithError("an opening did not show the transcript's bottom in time");
        return;
    }
    const double laterMean =
        std::accumulate(openings.begin() + 1, openings.end(), 0.0,
                        [](double sum, const Opening& opening) { return sum + opening.bottomShownMilliseconds; }) /
        static_cast<double>(openings.size() - 1);
    state.counters["first_bottom_ms"] = openings.front().bottomShownMilliseconds;
    state.counters["later_bottom_ms"] = laterMean;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_OpenConversationPanel)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Streams `deltaCount` pieces at `perSecond` into the open panel and reports the GUI thread's
// blocks meanwhile.
void streamReplyIntoPanel(benchmark::State& state, int deltaCount, int perSecond,
                          const std::function<std::string(int)>& pieceOf) {
    const AnonymousMemoryPeak anonymous;
    testing::OxaCoachStage stage;
    stage.fillTranscript(transcriptMessages);
    std::optional<PanelWindow> window;
    try {
        window.emplace(stage);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (!openPanel(stage, *window).shown) {
        state.SkipWithError("the panel did not open");
        return;
    }
    // The window thread's time on each piece: from the transcript's change through every view
    // that hears it, the bubble's text included.
    std::vector<double> perDelta;
    size_t streamedChanges = 0;
    stage.layer->transcript().onChange = [previous = stage.layer->transcript().onChange, &perDelta] {
        const Clock::time_point began = Clock::now();
        if (previous) previous();
        perDelta.push_back(millisecondsBetween(began, Clock::now()));
    };
    const MainThreadWatchdog watchdog;
    double longest = 0;
    int overBudget = 0;
    bool complete = false;
    for (auto _ : state) {
        stage.layer->sendText("Walk me through the river.");
        if (!bench::OpenedAccount::runUntil(3000, [&] {
                return !stage.transport->connections.empty() &&
                       !stage.transport->connections.back()->sentOf("turn").empty();
            })) {
            state.SkipWithError("no turn was sent");
            return;
        }
        testing::ScriptedConnection& connection = *stage.transport->connections.back();
        const std::string turnID = connection.turnID();
        int sent = 0;
        std::string expected;
        QTimer deltas;
        deltas.setInterval(1000 / perSecond);
        QObject::connect(&deltas, &QTimer::timeout, [&] {
            const std::string piece = pieceOf(sent);
            expected += piece;
            connection.push(Json{{"type", "reply_delta"}, {"turnID", turnID}, {"messageID", "streamed"}, {"text", piece}}
                                .dump());
            if (++sent == deltaCount) deltas.stop();
        });
        const Clock::time_point started = Clock::now();
        perDelta.clear();
        deltas.start();
        bench::OpenedAccount::runUntil(2 * 1000 * deltaCount / perSecond + 5000, [&] { return sent == deltaCount; });
        // What follows is the end of the turn: the whole reply rendered once.
        bench::OpenedAccount::runUntil(500, [] { return false; });
        streamedChanges = perDelta.size();
        connection.push(Json{{"type", "reply_done"}, {"turnID", turnID}, {"messageID", "streamed"}, {"interrupted", false}}
                            .dump());
        bench::OpenedAccount::runUntil(2000, [&] { return !stage.layer->activeTurn(); });
        const Clock::time_point ended = Clock::now();
        const auto blocks = watchdog.blocksBetween(started, ended, frameBudgetMilliseconds);
        longest = blocks.longestMilliseconds;
        overBudget = blocks.overLimit;
        const OxaTranscriptMessage* reply = stage.layer->transcript().message("streamed");
        complete = reply && text::trimWhitespaceNewlines(reply->text) == text::trimWhitespaceNewlines(expected);
        if (!complete)
            fmt::print(stderr, "streamed {} of {} deltas; the reply holds {} of {} characters\n", sent, deltaCount,
                       reply ? reply->text.size() : 0, expected.size());
    }
    if (!complete) {
        state.SkipWithError("the streamed reply did not arrive whole");
        return;
    }
    const auto streamedEnd = perDelta.begin() + static_cast<std::ptrdiff_t>(std::min(streamedChanges, perDelta.size()));
    state.counters["delta_max_ms"] = streamedEnd == perDelta.begin() ? 0 : *std::max_element(perDelta.begin(), streamedEnd);
    state.counters["delta_mean_ms"] =
        streamedEnd == perDelta.begin()
            ? 0
            : std::accumulate(perDelta.begin(), streamedEnd, 0.0) / static_cast<double>(streamedEnd - perDelta.begin());
    state.counters["end_render_ms"] = streamedEnd == perDelta.end() ? 0 : *std::max_element(streamedEnd, perDelta.end());
    state.counters["longest_block_ms"] = longest;
    state.counters["blocks_over_16ms"] = overBudget;
    state.counters["deltas"] = deltaCount;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}

void BM_StreamReplyIntoPanel(benchmark::State& state) {
    streamReplyIntoPanel(state, streamedDeltas, deltasPerSecond, [](int step) {
        return fmt::format("**Step {}:** the *pot* grows and `villain` checks again. ", step);
    });
}
BENCHMARK(BM_StreamReplyIntoPanel)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StreamLongReplyWithUnclosedStars(benchmark::State& state) {
    streamReplyIntoPanel(state, 480, 60, [](int step) {
        // A hundred characters, each piece opening a star that nothing closes.
        std::string piece = fmt::format("Step {:03}: a *loose star, and the pot grows by two big blinds on the turn ", step);
        piece.resize(99, '.');
        return piece + " ";
    });
}
BENCHMARK(BM_StreamLongReplyWithUnclosedStars)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
