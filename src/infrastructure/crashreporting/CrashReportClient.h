#pragma once

#include "application/errorreporting/CrashReportingClient.h"
#include "infrastructure/crashreporting/CrashReportConnection.h"

#include <QCoro/QCoroTask>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QObject;

namespace oxa {

class AppHangWatchdog;

// Our own small crash and error reporting client. It keeps scope tags, the user and the newest
// 100 breadcrumbs; posts captured errors, hangs of the main thread and failed service requests
// as JSON reports to the connection string's address; and, from its start, writes a report
// at a fatal signal (see FatalSignalReport) that the next launch sends. While reports are not
// allowed (the player's crash-reporting switch is off) nothing leaves the machine.
class CrashReportClient final : public CrashReportingClient, public std::enable_shared_from_this<CrashReportClient> {
public:
    // Posts one report body; answers the HTTP status, or none when no answer came. Runs on the
    // main thread.
    using Upload = std::function<QCoro::Task<std::optional<int>>(CrashReportConnection connection, std::string body)>;

    // `reportsFolder` keeps the fatal-signal reports between launches. Without `upload` reports
    // go over HTTP (redirects not followed, 30 s at most).
    static std::shared_ptr<CrashReportClient> create(std::filesystem::path reportsFolder, Upload upload = {});
    ~CrashReportClient() override;

    void start(CrashReportingOptions options) override;
    bool isRunning() const override { return running_.load(); }
    void setTag(std::string key, std::string value) override;
    void setUser(std::optional<std::string> userID) override;
    void capture(std::string errorType, std::string message, std::map<std::string, std::string> tags,
                 std::map<std::string, std::map<std::string, std::string>> contexts) override;
    void addBreadcrumb(CrashReportBreadcrumb breadcrumb) override;
    void pauseAppHangTracking() override;
    void resumeAppHangTracking() override;
    void setReportsAllowed(bool allowed) override;
    void captureFailedRequest(const std::string& url, int statusCode) override;

    static constexpr std::size_t maximumBreadcrumbs = 100;

private:
    CrashReportClient(std::filesystem::path reportsFolder, Upload upload);

    // A report carrying the current scope. Takes the lock.
    CrashReportEvent makeEvent(CrashReportEvent::Kind kind, CrashReportEvent::Exception exception) const;
    // Renders the scope for the fatal-signal handler. Called with the lock held.
    void renderScope();
    // Filters the report and hands it to the main thread for upload; any thread.
    void send(CrashReportEvent event, std::optional<std::filesystem::path> reportFile = {});
    void sendPendingReports();
    static QCoro::Task<void> upload(std::weak_ptr<CrashReportClient> weak, std::string body,
                                    std::optional<std::filesystem::path> reportFile);

    const std::filesystem::path reportsFolder_;
    const Upload upload_;
    mutable std::mutex lock_;
    CrashReportingOptions options_;
    std::optional<CrashReportConnection> connection_;
    std::atomic<bool> running_{false};
    std::atomic<bool> reportsAllowed_{true};
    bool pendingReportsSent_ = false;
    std::map<std::string, std::string> tags_;
    std::optional<std::string> userID_;
    std::deque<CrashReportBreadcrumb> breadcrumbs_;
    std::unique_ptr<QObject> mainThread_;
    std::unique_ptr<AppHangWatchdog> watchdog_;
};

} // namespace oxa
