#pragma once

#include "app/coach/OxaWaveformStack.h"
#include "app/coach/OxaWaveformView.h"

#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The live waveform on screen: one painted item that builds the frame's scene (advancing its own
// energy smoother, kept for as long as the item lives) and draws it. Its frame clock runs at
// most 30 times a second, 12 with reduced motion, not at all while idle with reduced motion, and
// never while hidden; with a fixed `clockSeconds` it draws that moment and stays still.
class OxaWaveformStackItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OxaWaveformStack)
    // "idle", "listening", "thinking", "speaking" or "muted" (`state` is the item's own).
    Q_PROPERTY(QString voiceState READ voiceState WRITE setVoiceState NOTIFY inputsChanged)
    Q_PROPERTY(double inputLevel READ inputLevel WRITE setInputLevel NOTIFY inputsChanged)
    Q_PROPERTY(double outputLevel READ outputLevel WRITE setOutputLevel NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    // Seconds since 2001-01-01T00:00:00Z to draw, or negative for the running clock.
    Q_PROPERTY(double clockSeconds READ clockSeconds WRITE setClockSeconds NOTIFY inputsChanged)
    Q_PROPERTY(bool isTicking READ isTicking NOTIFY tickingChanged)
    Q_PROPERTY(int frameIntervalMs READ frameIntervalMs NOTIFY tickingChanged)
    Q_PROPERTY(double amplitude READ amplitude NOTIFY framePainted)

public:
    explicit OxaWaveformStackItem(QQuickItem* parent = nullptr);

    QString voiceState() const;
    void setVoiceState(const QString& state);
    double inputLevel() const { return view_.inputLevel; }
    void setInputLevel(double level);
    double outputLevel() const { return view_.outputLevel; }
    void setOutputLevel(double level);
    bool reduceMotion() const { return view_.reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    double clockSeconds() const { return clockSeconds_; }
    void setClockSeconds(double seconds);
    bool isTicking() const { return timer_.isActive(); }
    int frameIntervalMs() const;
    // The last frame's amplitude.
    double amplitude() const { return lastScene_.amplitude; }

    // Builds the scene of `time` and paints it; what `paint` does on each frame.
    void paintFrame(QPainter& painter, double time);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void inputsChanged();
    void tickingChanged();
    void framePainted();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void inputsDidChange();
    void updateTimer();

    OxaWaveformView view_;
    OxaWaveformEnergySmoother smoother_;
    OxaWaveformStack stack_;
    OxaWaveformScene lastScene_;
    double clockSeconds_ = -1;
    QTimer timer_;
};

} // namespace oxa
