#pragma once

#include "application/errorreporting/CrashReportingClient.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/eventlog/AppEventLog.h"
#include "application/privacy/PrivacyPreferencesStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// What the reporter starts the client with, read once per process by the composition root.
struct CrashReportingSetup {
    // None: the client is never started.
    std::optional<std::string> connectionString;
    // None: "production".
    std::optional<std::string> environment;
    double tracesSampleRate = 0;
    // "<identifier>@<short version>+<build>".
    std::string releaseName;
    // The host of the service's API base URL (its whole text when it has no host): the only
    // target whose failed requests are reported.
    std::string apiHost;
};

// The application's error reporter. Every capture goes to the in-app log at once; what
// reaches the crash-report service goes through the crash-reporting client, and only while the
// player's crash-reporting switch is on. Main thread.
class CrashReportingErrorReporter final : public ErrorReporting {
public:
    // Whether an error is worth a report; by default the service client's rule
    // (isReportableError).
    using Reportability = std::function<bool(const std::exception& error)>;

    // Follows the switch (its current value at once), then starts the client when allowed.
    CrashReportingErrorReporter(PrivacyPreferencesStore& privacy, std::shared_ptr<CrashReportingClient> client,
                                CrashReportingSetup setup, Reportability isReportable = {},
                                AppEventLog& log = AppEventLog::shared(), std::function<Date()> now = {});

    void setUser(std::optional<std::string> userID) override;
    void capture(const std::exception& error, const ErrorReportContext& context) override;

    // The client's event filter: failed requests to the speech endpoint are not reported.
    static std::optional<CrashReportEvent> filterEvent(CrashReportEvent event);

private:
    void startIfNeeded();
    void startClient();
    void applyUser();
    void crashReportingSwitched(bool enabled);

    PrivacyPreferencesStore& privacySettings_;
    std::shared_ptr<CrashReportingClient> client_;
    CrashReportingSetup setup_;
    Reportability isReportable_;
    AppEventLog& log_;
    std::function<Date()> now_;
    bool hasConfiguredSDK_ = false;
    std::optional<std::string> currentUserID_;
    Subscription crashReporting_;
};

} // namespace oxa
