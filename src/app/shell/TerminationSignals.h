#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;

namespace oxa {

// Brings SIGTERM and SIGINT into the event loop, so that `kill` and Ctrl+C quit through the same
// two-step termination as the Quit menu: the signal handler only writes the signal's number to
// a pipe (all a handler may safely do), and the loop reads it and emits `received`.
// One instance per process; the previous handlers come back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up (the signals then keep their
    // default action).
    bool isInstalled() const { return installed_; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    void drain();

    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

} // namespace oxa
