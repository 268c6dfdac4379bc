#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace oxa::testing {

// Turns the event loop until `condition` holds or `milliseconds` have passed. True as soon as
// the condition is seen to hold: a condition on a moment's value (a sound level, a playing
// state) is not asked a second time, where it could catch a pause.
template <class Condition>
bool waitFor(Condition condition, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (condition()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

} // namespace oxa::testing
