// The coach pill as the player sees it (the layer on in-memory ports, its live session
// scripted: the application runs no live session on one machine).
//
// Measured, in one fresh process per run:
// - the live waveform: the pill in a live session in an offscreen window, its frame clock running
//   for three seconds while the levels move; each frame's GUI-thread time (from the frame's start
//   to its end, the whole pill drawn) as median and 95th percentile, and the frames drawn;
// - the waveform's own drawing: one frame's scene and paint into the item's buffer, median over
//   300 frames, at display scale 1 and 2;
// - the highlight rings recomputed after a window resize: 60 highlighted elements among 200
//   frames as the overlay hands them over (a QML map of rectangles), to the rings the overlay
//   lays out.

#include "../common/OpenedAccount.h"
#include "app/coach/OxaCoachStage.h"
#include "app/coach/OxaHighlightOverlay.h"
#include "app/coach/OxaHighlightOverlayViewModel.h"
#include "app/coach/OxaScriptedPill.h"
#include "app/coach/OxaWaveformStack.h"
#include "app/design/DesignSystem.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace oxa {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[index];
}

constexpr const char* windowSource = R"(
import QtQuick
import OXAPoker

Window {
    width: 420
    height: 80
    visible: true
    color: AppTheme.background
    property QtObject coachModel: null
    OxaPillView { x: 20; y: 18; coach: coachModel; screenContextLabel: "Dashboard" }
}
)";

void BM_LiveWaveformFrames(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        testing::OxaCoachStage stage;
        testing::OxaScriptedPill script(stage);
        script.install();
        script.liveStatus = OxaLiveStatus::listening;
        script.voiceVisualState = OxaVoiceVisualState::listening;
        script.changed();

        QQmlEngine engine;
        installDesignSystem(engine);
        QQmlComponent component(&engine);
        component.setData(windowSource, QUrl(QStringLiteral("qrc:/bench/CoachPill.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        window->setProperty("coachModel", QVariant::fromValue<QObject*>(stage.coach.get()));
        Clock::time_point frameStart;
        bool measuring = false;
        QObject::connect(window.get(), &QQuickWindow::beforeFrameBegin, window.get(), [&] { frameStart = Clock::now(); },
                         Qt::DirectConnection);
        QObject::connect(window.get(), &QQuickWindow::afterFrameEnd, window.get(), [&] {
            if (measuring) frames.push_back(millisecondsSince(frameStart));
        }, Qt::DirectConnection);
        bench::OpenedAccount::runUntil(2000, [&] { return window->isExposed(); });

        // The player talks: the input level moves ten times a second, as the live call reports it.
        measuring = true;
        const Clock::time_point started = Clock::now();
        int step = 0;
        while (millisecondsSince(started) < 3000) {
            script.inputLevel = 0.5 + 0.45 * std::sin(step++ * 0.9);
            script.changed();
            bench::OpenedAccount::runUntil(100, [] { return false; });
        }
        measuring = false;
    }
    state.counters["median_frame_ms"] = percentile(frames, 0.5);
    state.counters["p95_frame_ms"] = percentile(frames, 0.95);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_LiveWaveformFrames)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WaveformPaint(benchmark::State& state) {
    const auto scale = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        const OxaWaveformView view{OxaVoiceVisualState::speaking, 0.2, 0.7, false, static_cast<double>(scale)};
        OxaWaveformEnergySmoother smoother;
        OxaWaveformStack stack;
        QImage target(scale * 144, scale * 44, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(scale);
        for (int frame = 0; frame < 300; ++frame) {
            target.fill(Qt::transparent);
            const Clock::time_point start = Clock::now();
            QPainter painter(&target);
            stack.paint(painter, view.makeScene(smoother, 800'000'000 + frame / 30.0, 144, 44), QRectF(0, 0, 144, 44));
            painter.end();
            frames.push_back(millisecondsSince(start));
        }
    }
    state.counters["median_frame_ms"] = percentile(frames, 0.5);
    state.counters["p95_frame_ms"] = percentile(frames, 0.95);
}
BENCHMARK(BM_WaveformPaint)->ArgName("scale")->Arg(1)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RingsAfterResize(benchmark::State& state) {
    // The controller shows at most six elements; the overlay's work is measured at ten times that.
    OxaHighlight highlight;
    for (int index = 0; index < 60; ++index) highlight.elementIDs.push_back(fmt::format("dashboard.card_{}", index * 3));
    std::optional<OxaHighlight> current = highlight;
    double width = 1200;
    for (auto _ : state) {
        // A resize moves every registered element.
        width += 1;
        QVariantMap frames;
        for (int index = 0; index < 200; ++index)
            frames.insert(QString::fromStdString(fmt::format("dashboard.card_{}", index)),
                          QVariantMap{{QStringLiteral("x"), (index % 4) * width / 4},
                                      {QStringLiteral("y"), (index / 4) * 140.0},
                                      {QStringLiteral("width"), width / 4 - 24},
                                      {QStringLiteral("height"), 120.0}});
        const Clock::time_point start = Clock::now();
        const auto rings = OxaHighlightOverlay::rings(current, OxaHighlightOverlayViewModel::frameMap(frames));
        benchmark::DoNotOptimize(rings);
        state.SetIterationTime(millisecondsSince(start) / 1000);
        if (rings.size() != 60) state.SkipWithError("not every highlighted element got its ring");
    }
}
BENCHMARK(BM_RingsAfterResize)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
