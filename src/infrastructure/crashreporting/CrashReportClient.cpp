/*
 * Turns captured errors, failed requests, main-thread hangs and fatal signals of earlier runs into
 * JSON reports and posts them. Reports are built on the calling thread, pass through send for
 * consent, filter and encoding, and are then queued to the thread that called start, where upload
 * posts them. The lock guards the scope and options and is not recursive, so makeEvent, send and
 * sendPendingReports must be called without it, while renderScope needs it held. Tags, user and
 * breadcrumbs may be set before start, which renders them for the signal handler.
 */
#include "infrastructure/crashreporting/CrashReportClient.h"

#include "application/errorreporting/CrashReportingErrorReporter.h"
#include "domain/account/ServiceErrorMonitoring.h"
#include "infrastructure/crashreporting/AppHangWatchdog.h"
#include "infrastructure/crashreporting/FatalSignalReport.h"
#include "support/Clock.h"
#include "support/Log.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace oxa {

namespace {

std::shared_ptr<spdlog::logger> logger() { return log::category("CrashReporting"); }

// The returned function shares ownership of one network manager, so the manager lives as long as
// any copy of the function. Qt ties the manager to the thread that creates it, so the client has
// to be built on the thread that later uploads.
CrashReportClient::Upload httpUpload() {
    auto session = std::make_shared<QNetworkAccessManager>();
    // A redirect comes back as its own status, such as 302, which upload treats as not delivered;
    // the key header is not carried on to another address.
    session->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return [session](CrashReportConnection connection, std::string body) -> QCoro::Task<std::optional<int>> {
        QNetworkRequest request(QUrl(QString::fromStdString(connection.endpoint)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("X-Crash-Report-Key", QByteArray::fromStdString(connection.key));
        QPointer<QNetworkReply> reply = session->post(request, QByteArray::fromStdString(body));
        // Aborting finishes the reply and so ends the wait below. With the reply as context, the
        // timer does nothing once the reply is gone.
        QTimer::singleShot(std::chrono::seconds(30), reply, [reply] {
            if (reply) reply->abort();
        });
        co_await reply.get();
        if (!reply) co_return std::nullopt;
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A connection that failed before an HTTP answer has no status, which callers must tell
        // apart from a refusal by the service.
        if (!status.isValid()) co_return std::nullopt;
        co_return status.toInt();
    };
}

// The report of a breadcrumb kept in a fatal-signal report.
CrashReportBreadcrumb breadcrumbFrom(const Json& json) {
    // Each field is taken only if present and of the expected type; the others keep their
    // defaults, so one damaged entry does not cost the whole report.
    CrashReportBreadcrumb breadcrumb;
    if (const Json* timestamp = json::find(json, "timestamp"); timestamp && timestamp->is_string())
        breadcrumb.timestamp = parseISO8601(timestamp->get<std::string>()).value_or(Date{});
    for (auto [key, field] : {std::pair{"level", &breadcrumb.level}, std::pair{"category", &breadcrumb.category},
                              std::pair{"type", &breadcrumb.type}, std::pair{"message", &breadcrumb.message}})
        if (const Json* value = json::find(json, key); value && value->is_string()) *field = value->get<std::string>();
    if (const Json* data = json::find(json, "data"); data && data->is_object())
        for (const auto& [key, value] : data->items()) breadcrumb.data.emplace(key, value);
    return breadcrumb;
}

// The crash report of a fatal signal of an earlier run, with the scope it had.
CrashReportEvent crashEvent(const FatalSignalReport::Pending& pending) {
    CrashReportEvent event;
    event.eventID = Uuid::random();
    // The time of the crash, not of the launch that sends it.
    event.timestamp = Date::fromUnixSeconds(static_cast<double>(pending.crashedAtUnixSeconds));
    event.kind = CrashReportEvent::Kind::crash;
    event.level = "fatal";
    event.exception = {FatalSignalReport::signalName(pending.signal),
                       FatalSignalReport::signalDescription(pending.signal), "signal"};
    // Without a usable scope the report still goes out with the signal and its time, but has no
    // release, user, tags or breadcrumbs.
    if (!pending.scope || !pending.scope->is_object()) return event;
    const Json& scope = *pending.scope;
    if (const Json* release = json::find(scope, "release"); release && release->is_string())
        event.release = release->get<std::string>();
    if (const Json* environment = json::find(scope, "environment"); environment && environment->is_string())
        event.environment = environment->get<std::string>();
    if (const Json* user = json::find(scope, "user_id"); user && user->is_string()) event.userID = user->get<std::string>();
    if (const Json* tags = json::find(scope, "tags"); tags && tags->is_object())
        for (const auto& [key, value] : tags->items())
            if (value.is_string()) event.tags.emplace(key, value.get<std::string>());
    if (const Json* breadcrumbs = json::find(scope, "breadcrumbs"); breadcrumbs && breadcrumbs->is_array())
        for (const auto& breadcrumb : *breadcrumbs) event.breadcrumbs.push_back(breadcrumbFrom(breadcrumb));
    return event;
}

} // namespace

// The constructor is private, so make_shared cannot reach it. Shared ownership is required because
// the hang report and the queued uploads rely on weak_from_this.
std::shared_ptr<CrashReportClient> CrashReportClient::create(std::filesystem::path reportsFolder, Upload upload) {
    return std::shared_ptr<CrashReportClient>(new CrashReportClient(std::move(reportsFolder), std::move(upload)));
}

CrashReportClient::CrashReportClient(std::filesystem::path reportsFolder, Upload upload)
    : reportsFolder_(std::move(reportsFolder)), upload_(upload ? std::move(upload) : httpUpload()) {}

CrashReportClient::~CrashReportClient() {
    watchdog_.reset();
    // A client that never started leaves the arming of the signal handler as it is.
    if (running_.load()) FatalSignalReport::setArmed(false);
}

// Does nothing on a client that already runs. After a connection string that does not parse,
// running_ stays false, so a later call can still succeed.
void CrashReportClient::start(CrashReportingOptions options) {
    std::unique_lock guard(lock_);
    if (running_.load()) return;
    connection_ = CrashReportConnection::parse(options.connectionString);
    if (!connection_) {
        logger()->error("Crash reporting is not started: its connection string is not an https address, or an "
                        "http address of this machine, with a key.");
        return;
    }
    options_ = std::move(options);
    // This object belongs to the calling thread, and the pings and uploads queued to it run there,
    // so start must be called on the main thread.
    mainThread_ = std::make_unique<QObject>();
    try {
        // A failed install costs only the fatal-signal reports; the rest of the client starts all
        // the same.
        FatalSignalReport::install(reportsFolder_);
    } catch (const std::exception& error) {
        logger()->error("Fatal signals will not be reported: {}", error.what());
    }
    // Must come before renderScope, which returns at once while the client is not running;
    // otherwise tags and user set before start would be missing until the next change.
    running_.store(true);
    FatalSignalReport::setArmed(reportsAllowed_.load());
    renderScope();
    if (options_.enableAppHangTracking) {
        const auto timeout = options_.appHangTimeout;
        // The callback runs on the watchdog's thread. It holds the client weakly, since the client
        // owns the watchdog and a strong pointer would keep both alive for ever. The message names
        // the time-out, not the measured wait, so with 2000 ms each hang reads "at least 2000 ms".
        watchdog_ = std::make_unique<AppHangWatchdog>(
            mainThread_.get(), timeout, [weak = weak_from_this(), timeout](std::chrono::milliseconds) {
                const auto self = weak.lock();
                if (!self || !self->reportsAllowed_.load()) return;
                self->send(self->makeEvent(CrashReportEvent::Kind::hang,
                                           {"AppHang", fmt::format("App hanging for at least {} ms.", timeout.count()),
                                            "watchdog"}));
            });
    }
    // sendPendingReports takes the lock itself, so it has to be free by now.
    guard.unlock();
    sendPendingReports();
}

void CrashReportClient::setTag(std::string key, std::string value) {
    std::lock_guard guard(lock_);
    tags_[std::move(key)] = std::move(value);
    renderScope();
}

void CrashReportClient::setUser(std::optional<std::string> userID) {
    std::lock_guard guard(lock_);
    userID_ = std::move(userID);
    renderScope();
}

void CrashReportClient::addBreadcrumb(CrashReportBreadcrumb breadcrumb) {
    std::lock_guard guard(lock_);
    // With 100 breadcrumbs held, the next one pushes out the oldest.
    breadcrumbs_.push_back(std::move(breadcrumb));
    while (breadcrumbs_.size() > maximumBreadcrumbs) breadcrumbs_.pop_front();
    renderScope();
}

// Runs after each change of the scope, so the handler's copy is up to date before a crash. The
// keys written here are the ones crashEvent reads at the next launch; rename them in both places.
void CrashReportClient::renderScope() {
    if (!running_.load()) return;
    Json scope{{"release", options_.releaseName}, {"environment", options_.environment}, {"tags", tags_}};
    if (userID_) scope["user_id"] = *userID_;
    {
        // breadcrumbFrom parses timestamps as ISO 8601, so they must be written that way.
        ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
        scope["breadcrumbs"] = json::encode(std::vector(breadcrumbs_.begin(), breadcrumbs_.end()));
    }
    try {
        FatalSignalReport::updateScope(json::dump(scope));
    } catch (const JsonEncodingError&) {
        // A breadcrumb value that cannot be written leaves the previous scope in place.
    }
}

// Copies the scope under the lock, so the event is one consistent snapshot that can be changed and
// sent without it.
CrashReportEvent CrashReportClient::makeEvent(CrashReportEvent::Kind kind, CrashReportEvent::Exception exception) const {
    std::lock_guard guard(lock_);
    CrashReportEvent event;
    event.eventID = Uuid::random();
    event.timestamp = SystemClock().now();
    event.kind = kind;
    event.level = "error";
    event.release = options_.releaseName;
    event.environment = options_.environment;
    event.userID = userID_;
    event.tags = tags_;
    event.breadcrumbs.assign(breadcrumbs_.begin(), breadcrumbs_.end());
    event.exception = std::move(exception);
    return event;
}

void CrashReportClient::capture(std::string errorType, std::string message, std::map<std::string, std::string> tags,
                                std::map<std::string, std::map<std::string, std::string>> contexts) {
    if (!running_.load()) return;
    auto event = makeEvent(CrashReportEvent::Kind::error, {std::move(errorType), std::move(message), "captured"});
    // The caller's tags replace the scope tags that makeEvent copied; the two are not merged.
    event.tags = std::move(tags);
    event.contexts = std::move(contexts);
    send(std::move(event));
}

// Only 500 to 599 count, so 404 is ignored and 503 is reported. The address must also contain one
// of the targets as a substring; with an empty list nothing is reported.
void CrashReportClient::captureFailedRequest(const std::string& url, int statusCode) {
    if (!running_.load() || statusCode < 500 || statusCode > 599) return;
    {
        std::lock_guard guard(lock_);
        if (!options_.enableCaptureFailedRequests) return;
        const bool targeted = std::any_of(options_.failedRequestTargets.begin(), options_.failedRequestTargets.end(),
                                          [&](const std::string& target) { return url.find(target) != std::string::npos; });
        if (!targeted) return;
    }
    auto event = makeEvent(CrashReportEvent::Kind::httpFailure,
                           {"HTTPClientError", fmt::format("HTTP Client Error with status code: {}", statusCode),
                            "HTTPClientError"});
    // Without its query, which may carry codes and identifiers.
    QUrl address(QString::fromStdString(url));
    // For example, /a?code=1#x is reported as /a.
    address.setQuery(QString());
    address.setFragment(QString());
    event.requestURL = address.toString().toStdString();
    send(std::move(event));
}

void CrashReportClient::pauseAppHangTracking() {
    std::lock_guard guard(lock_);
    if (watchdog_) watchdog_->pause();
}

void CrashReportClient::resumeAppHangTracking() {
    std::lock_guard guard(lock_);
    if (watchdog_) watchdog_->resume();
}

void CrashReportClient::setReportsAllowed(bool allowed) {
    // Stored even before start, which arms the signal handler from this value.
    reportsAllowed_.store(allowed);
    if (!running_.load()) return;
    FatalSignalReport::setArmed(allowed);
    // Reports left by earlier runs may have been held back at start for lack of consent; this
    // sends them, once per client.
    if (allowed) sendPendingReports();
}

// Returning here leaves reportFile on disk, so a fatal-signal report survives until reports are
// allowed.
void CrashReportClient::send(CrashReportEvent event, std::optional<std::filesystem::path> reportFile) {
    if (!reportsAllowed_.load()) return;
    std::function<std::optional<CrashReportEvent>(CrashReportEvent)> filter;
    QObject* mainThread = nullptr;
    {
        std::lock_guard guard(lock_);
        // The filter is copied and called without the lock, so it may itself call the client, for
        // example setTag. It runs on whichever thread sends, including the watchdog's.
        filter = options_.beforeSend;
        mainThread = mainThread_.get();
    }
    if (filter) {
        auto kept = filter(std::move(event));
        if (!kept) {
            // A report the filter drops is never sent, now or later.
            if (reportFile) std::filesystem::remove(*reportFile);
            return;
        }
        event = std::move(*kept);
    }
    std::string body;
    try {
        ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
        body = json::dump(Json(event));
    } catch (const JsonEncodingError& error) {
        logger()->error("A crash report could not be written: {}", error.debugDescription());
        return;
    }
    // The queued call holds the client weakly, so a waiting report does not keep it alive. Qt
    // drops the call if mainThread is destroyed first.
    QMetaObject::invokeMethod(
        mainThread,
        [weak = weak_from_this(), body = std::move(body), reportFile = std::move(reportFile)] {
            [[maybe_unused]] auto running = upload(weak, body, reportFile);
        },
        Qt::QueuedConnection);
}

QCoro::Task<void> CrashReportClient::upload(std::weak_ptr<CrashReportClient> weak, std::string body,
                                            std::optional<std::filesystem::path> reportFile) {
    // Everything needed after the wait is copied into the coroutine, and the strong pointer is
    // released before it, so the client may be destroyed while a post is under way.
    Upload upload;
    CrashReportConnection connection;
    {
        const auto self = weak.lock();
        // Consent is checked again where the report leaves: it may have been withdrawn meanwhile.
        if (!self || !self->reportsAllowed_.load()) co_return;
        std::lock_guard guard(self->lock_);
        upload = self->upload_;
        // connection_ has a value here, because reports are sent only once running_ is set, which
        // follows a successful parse.
        connection = *self->connection_;
    }
    const auto status = co_await upload(connection, std::move(body));
    // Kept for the next launch when the service could not take it now.
    const bool settled = status && ((*status >= 200 && *status < 300) || (*status >= 400 && *status < 500 && *status != 429));
    // 200 and 400 settle a report, the latter because sending the same body again would not help.
    // 302, 429, 503 or no answer leave its file in place; a report without a file is not tried
    // again.
    if (!settled) {
        logger()->error("A crash report could not be sent (status {}).", status ? fmt::format("{}", *status) : "none");
        co_return;
    }
    if (reportFile) {
        std::error_code ignored;
        std::filesystem::remove(*reportFile, ignored);
    }
}

void CrashReportClient::sendPendingReports() {
    {
        std::lock_guard guard(lock_);
        if (pendingReportsSent_ || !reportsAllowed_.load()) return;
        // Set only when reports are allowed, so a call refused for lack of consent does not use up
        // the one pass.
        pendingReportsSent_ = true;
    }
    for (const auto& file : FatalSignalReport::pendingReports(reportsFolder_)) {
        std::optional<FatalSignalReport::Pending> pending;
        try {
            pending = FatalSignalReport::read(file);
        } catch (const std::exception& error) {
            logger()->error("A fatal-signal report cannot be read: {}", error.what());
            // An unreadable file stays where it is and does not stop the ones after it.
            continue;
        }
        if (!pending) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            continue;
        }
        // The path travels with the report, so the file is removed only after the service settles
        // it or the filter drops it.
        send(crashEvent(*pending), file);
    }
}

} // namespace oxa
