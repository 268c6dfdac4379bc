#pragma once

#include "application/errorreporting/CrashReportingClient.h"

#include <mutex>
#include <utility>

namespace oxa {

// Pauses the client's detection of a hung main thread while modal work blocks that thread (file
// panels, the update check). Nested or overlapping pauses pause once and resume once, when the
// last one ends. Safe from any thread.
class CrashReportingAppHangTracking {
public:
    // One pause for as long as it lives; for modal work that waits across event-loop turns.
    class ScopedPause {
    public:
        ScopedPause() { pause(); }
        ~ScopedPause() { resume(); }
        ScopedPause(const ScopedPause&) = delete;
        ScopedPause& operator=(const ScopedPause&) = delete;
    };

    template <class Body>
    static auto withTrackingPaused(Body&& body) -> decltype(body()) {
        ScopedPause pause;
        return std::forward<Body>(body)();
    }

    // The number of open pauses.
    static int depth();

private:
    static void pause();
    static void resume();
};

} // namespace oxa
