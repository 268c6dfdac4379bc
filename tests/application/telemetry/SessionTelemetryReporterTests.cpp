/*
 * Checks that the session-facing reporter passes its calls on unchanged to the reporter it wraps.
 * Each session call is made through the adapter and also directly on a second recording reporter,
 * and the two recordings must be equal. Flushing and the delivery for an ended account are checked
 * separately, because they track no event.
 */
#include "application/telemetry/SessionTelemetryReporter.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::RecordingTelemetryReporter;

// Both functions of a row must pass the same arguments, since the direct call supplies the
// expected result. The event names themselves are therefore not pinned here.
struct Row {
    const char* call;
    std::function<void(SessionTelemetry&)> session;
    std::function<void(TelemetryReporting&)> direct;
};

// Each session event reaches the reporter as the event its own track function makes.
TEST(SessionTelemetryReporter, EverySessionEventIsTrackedByItsTrackFunction) {
    const std::vector<Row> rows{
        {"submit", [](auto& s) { s.trackAuthSubmit(); }, [](auto& r) { r.trackAuthSubmit(); }},
        {"success", [](auto& s) { s.trackAuthSuccess(); }, [](auto& r) { r.trackAuthSuccess(); }},
        {"failure", [](auto& s) { s.trackAuthFailure("invalid_auth_state", "REQ-1"); },
         [](auto& r) { r.trackAuthFailure("invalid_auth_state", "REQ-1"); }},
        {"failure bare", [](auto& s) { s.trackAuthFailure({}, {}); }, [](auto& r) { r.trackAuthFailure({}, {}); }},
        {"restore", [](auto& s) { s.trackSessionRestoreFailed("network", "REQ-2"); },
         [](auto& r) { r.trackSessionRestoreFailed("network", "REQ-2"); }},
        {"refresh", [](auto& s) { s.trackSessionRefreshFailed({}, "REQ-3"); },
         [](auto& r) { r.trackSessionRefreshFailed({}, "REQ-3"); }},
        {"authenticated", [](auto& s) { s.trackSessionAuthenticated(SessionAuthenticationOrigin::restore); },
         [](auto& r) { r.trackSessionAuthenticated(SessionAuthenticationOrigin::restore); }},
        {"signed out", [](auto& s) { s.trackSignedOut(); }, [](auto& r) { r.trackSignedOut(); }},
    };
    for (const Row& row : rows) {
        // New recorders for each row keep events of an earlier row out of the comparison.
        auto through = std::make_shared<RecordingTelemetryReporter>();
        SessionTelemetryReporter session(through);
        row.session(session);
        RecordingTelemetryReporter direct;
        row.direct(direct);
        // Without this check two empty recordings would compare equal and a call that tracks
        // nothing would pass. A failure here ends the whole test, so later rows are not tried.
        ASSERT_EQ(direct.tracked.size(), 1u) << row.call;
        EXPECT_EQ(through->tracked, direct.tracked) << row.call;
    }
}

TEST(SessionTelemetryReporter, FlushAndTheEndedAccountsDeliveryReachTheReporter) {
    auto reporter = std::make_shared<RecordingTelemetryReporter>();
    auto session = std::make_unique<SessionTelemetryReporter>(reporter);
    session->flush();
    EXPECT_EQ(reporter->flushes, 1);

    auto delivery = session->deliverPending("user-1", "A1");
    // The adapter is destroyed while the delivery task is still held, and the task is then run to
    // its end. What remains of the delivery must therefore not depend on the adapter being alive.
    session.reset();
    testing::run(std::move(delivery));
    EXPECT_EQ(reporter->delivered,
              (std::vector<std::pair<std::string, std::optional<std::string>>>{{"user-1", "A1"}}));
    EXPECT_TRUE(reporter->tracked.empty());
}

} // namespace
} // namespace oxa
