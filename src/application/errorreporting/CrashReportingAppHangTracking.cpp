#include "application/errorreporting/CrashReportingAppHangTracking.h"

namespace oxa {

namespace {
struct PauseState {
    std::mutex lock;
    int depth = 0;
};
PauseState& state() {
    static PauseState shared;
    return shared;
}
} // namespace

// The client is told with the lock held, so its pause and resume calls never interleave.
void CrashReportingAppHangTracking::pause() {
    std::lock_guard guard(state().lock);
    if (state().depth == 0)
        if (const auto client = CrashReportingClient::shared()) client->pauseAppHangTracking();
    ++state().depth;
}

void CrashReportingAppHangTracking::resume() {
    std::lock_guard guard(state().lock);
    if (state().depth == 0) return;
    if (--state().depth == 0)
        if (const auto client = CrashReportingClient::shared()) client->resumeAppHangTracking();
}

int CrashReportingAppHangTracking::depth() {
    std::lock_guard guard(state().lock);
    return state().depth;
}

} // namespace oxa
