/*
 * Connects the waveform's inputs to painting in a Qt Quick scene. A changed input is stored in the
 * view, announced, and followed by a fresh look at the timer and a repaint request. The timer does
 * no drawing: it asks for a repaint, and the paint call builds the scene, advances the smoother
 * and hands the result to the stack.
 */
#include "app/coach/OxaWaveformStackItem.h"

#include "support/Date.h"

#include <QDateTime>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace oxa {

OxaWaveformStackItem::OxaWaveformStackItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Coarse timers may drift by some percent of the interval, which would show as uneven motion.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
}

QString OxaWaveformStackItem::voiceState() const { return QString::fromUtf8(rawValue(view_.state)); }

void OxaWaveformStackItem::setVoiceState(const QString& state) {
    // An unknown name counts as idle, so setting one while already idle changes nothing and emits
    // nothing.
    const auto parsed = oxaVoiceVisualStateFromRaw(state.toStdString()).value_or(OxaVoiceVisualState::idle);
    if (parsed == view_.state) return;
    view_.state = parsed;
    inputsDidChange();
}

void OxaWaveformStackItem::setInputLevel(double level) {
    if (level == view_.inputLevel) return;
    view_.inputLevel = level;
    inputsDidChange();
}

void OxaWaveformStackItem::setOutputLevel(double level) {
    if (level == view_.outputLevel) return;
    view_.outputLevel = level;
    inputsDidChange();
}

void OxaWaveformStackItem::setReduceMotion(bool reduceMotion) {
    if (reduceMotion == view_.reduceMotion) return;
    view_.reduceMotion = reduceMotion;
    inputsDidChange();
}

void OxaWaveformStackItem::setClockSeconds(double seconds) {
    if (seconds == clockSeconds_) return;
    clockSeconds_ = seconds;
    inputsDidChange();
}

int OxaWaveformStackItem::frameIntervalMs() const {
    const auto interval = view_.frameInterval();
    // Whole milliseconds: 1/30 s becomes 33 and 1/12 s becomes 83. Zero stands for no frame clock.
    return interval ? static_cast<int>(std::lround(*interval * 1000)) : 0;
}

void OxaWaveformStackItem::inputsDidChange() {
    Q_EMIT inputsChanged();
    updateTimer();
    // A still picture changes only when the state or the levels do.
    update();
}

void OxaWaveformStackItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    // Visibility and the window both decide whether the timer may run, so a change of either
    // checks it again.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateTimer();
}

void OxaWaveformStackItem::updateTimer() {
    const bool wasTicking = timer_.isActive();
    const int interval = frameIntervalMs();
    const bool ticks = interval > 0 && clockSeconds_ < 0 && isVisible() && window();
    if (ticks) {
        // A running timer with the right interval is left alone: the level setters come through
        // here too, and restarting on each call would keep pushing the next frame back.
        if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
    } else {
        timer_.stop();
    }
    if (wasTicking != timer_.isActive()) Q_EMIT tickingChanged();
}

void OxaWaveformStackItem::paintFrame(QPainter& painter, double time) {
    // Read on every frame, since the window's pixel ratio can change.
    view_.displayScale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Kept so that the amplitude property reports the frame just drawn; `paint` emits its signal
    // after this.
    lastScene_ = view_.makeScene(smoother_, time, width(), height());
    stack_.paint(painter, lastScene_, QRectF(0, 0, width(), height()));
}

void OxaWaveformStackItem::paint(QPainter* painter) {
    // Zero is already a fixed moment; only negative values select the running clock, converted
    // from Unix time to seconds since 2001.
    const double time = clockSeconds_ >= 0
                            ? clockSeconds_
                            : Date::fromUnixSeconds(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0)
                                  .secondsSinceReferenceDate;
    paintFrame(*painter, time);
    Q_EMIT framePainted();
}

} // namespace oxa
