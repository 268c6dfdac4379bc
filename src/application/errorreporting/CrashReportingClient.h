#pragma once

#include "application/errorreporting/CrashReportEvent.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How the crash-reporting client is started.
struct CrashReportingOptions {
    std::string connectionString;
    std::string environment;
    // "<identifier>@<short version>+<build>".
    std::string releaseName;
    bool sendDefaultPersonalInformation = false;
    double tracesSampleRate = 0;
    bool enableAppHangTracking = true;
    std::chrono::milliseconds appHangTimeout{5000};
    bool enableCaptureFailedRequests = true;
    // The hosts whose failed requests are reported.
    std::vector<std::string> failedRequestTargets;
    // Called for every report before it is sent; none drops it.
    std::function<std::optional<CrashReportEvent>(CrashReportEvent)> beforeSend;
};

// The crash and error reporting client: the process-wide facility that keeps scope tags, the
// user and breadcrumbs, sends captured errors, watches the main thread for hangs and reports
// fatal signals at the next launch. Safe from any thread.
class CrashReportingClient {
public:
    virtual ~CrashReportingClient() = default;

    virtual void start(CrashReportingOptions options) = 0;
    virtual bool isRunning() const = 0;
    virtual void setTag(std::string key, std::string value) = 0;
    // The user carries only its identifier; none clears it.
    virtual void setUser(std::optional<std::string> userID) = 0;
    // Sends an error, told by its type and the message a report may carry (ReportedError), with
    // the given tags (in place of the scope's) and context blocks.
    virtual void capture(std::string errorType, std::string message, std::map<std::string, std::string> tags,
                         std::map<std::string, std::map<std::string, std::string>> contexts) = 0;
    virtual void addBreadcrumb(CrashReportBreadcrumb breadcrumb) = 0;
    virtual void pauseAppHangTracking() = 0;
    virtual void resumeAppHangTracking() = 0;
    // The player's consent: while withheld, nothing leaves the machine and a fatal signal
    // leaves no report, the client's own automatic reports included.
    virtual void setReportsAllowed(bool allowed) = 0;
    // An HTTP client's answer with an error status: reported when failed-request capture is on,
    // the address is one of the targets and the status is a server error (500 to 599).
    virtual void captureFailedRequest(const std::string& url, int statusCode) = 0;

    // The process's client, once the composition root has installed it; none before.
    static std::shared_ptr<CrashReportingClient> shared();
    static void install(std::shared_ptr<CrashReportingClient> client);
};

} // namespace oxa
