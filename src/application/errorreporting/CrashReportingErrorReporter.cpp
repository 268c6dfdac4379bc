#include "application/errorreporting/CrashReportingErrorReporter.h"

#include "application/errorreporting/ReportedError.h"
#include "application/service/APIClientError.h"
#include "application/service/ServiceErrorDetails.h"
#include "domain/account/ServiceErrorMonitoring.h"
#include "support/Clock.h"
#include "support/Log.h"
#include "support/Text.h"

#include <QUrl>

namespace oxa {

namespace {

constexpr std::size_t diagnosticLength = 200;

struct APIErrorFacts {
    std::string kind;
    std::string diagnostic;
};

// What a failed call of the service's API client tells about itself: its case and its
// diagnostic text; nothing for any other error.
std::optional<APIErrorFacts> apiErrorFacts(const std::exception& error) {
    const auto* apiError = dynamic_cast<const APIClientError*>(&error);
    if (!apiError) return std::nullopt;
    return APIErrorFacts{std::string(rawValue(apiError->sessionFailure().kind)), apiError->diagnosticDescription()};
}

// The tags every capture carries. The log's have "error_type" and a failed service call's own
// diagnostic text; the report's carry that call's kind in our words instead (ReportedError): the
// service's text may quote what the player sent.
std::map<std::string, std::string> captureTags(const std::exception& error, const ErrorReportContext& context,
                                               bool forLog) {
    auto tags = context.tags;
    tags["operation"] = context.operation;
    if (forLog) tags["error_type"] = ServiceErrorMonitoring::errorTypeName(error);
    if (context.requestID) tags["request_id"] = *context.requestID;
    if (const auto facts = apiErrorFacts(error)) {
        tags["api_error_kind"] = facts->kind;
        const std::string diagnostic = forLog ? facts->diagnostic : reportedError(error).message;
        tags["api_error_diagnostic"] = text::graphemePrefix(diagnostic, diagnosticLength);
    }
    return tags;
}

} // namespace

CrashReportingErrorReporter::CrashReportingErrorReporter(PrivacyPreferencesStore& privacy,
                                                         std::shared_ptr<CrashReportingClient> client,
                                                         CrashReportingSetup setup, Reportability isReportable,
                                                         AppEventLog& log, std::function<Date()> now)
    : privacySettings_(privacy), client_(std::move(client)), setup_(std::move(setup)),
      isReportable_(isReportable ? std::move(isReportable) : Reportability(&isReportableError)), log_(log),
      now_(now ? std::move(now) : [] { return SystemClock().now(); }) {
    crashReporting_ = privacySettings_.observeCrashReportingEnabled(
        [this, last = std::optional<bool>()](bool enabled) mutable {
            if (last == enabled) return;
            last = enabled;
            crashReportingSwitched(enabled);
        });
    startIfNeeded();
}

void CrashReportingErrorReporter::startIfNeeded() {
    if (hasConfiguredSDK_ || !privacySettings_.crashReportingEnabled()) return;
    startClient();
}

void CrashReportingErrorReporter::startClient() {
    // No connection string: the client is never started in such a build.
    if (!setup_.connectionString) return;
    CrashReportingOptions options;
    options.connectionString = *setup_.connectionString;
    options.environment = setup_.environment.value_or("production");
    options.releaseName = setup_.releaseName;
    options.sendDefaultPersonalInformation = false;
    options.tracesSampleRate = setup_.tracesSampleRate;
    options.enableAppHangTracking = true;
    options.appHangTimeout = std::chrono::seconds(5);
    options.enableCaptureFailedRequests = true;
    options.failedRequestTargets = {setup_.apiHost};
    options.beforeSend = &CrashReportingErrorReporter::filterEvent;
    client_->start(std::move(options));
    client_->setReportsAllowed(true);
    hasConfiguredSDK_ = true;
    // An application installed on Linux never runs from a mounted disk image.
    if (client_->isRunning()) client_->setTag("app.bundle_location", "installed");
    applyUser();
}

void CrashReportingErrorReporter::applyUser() {
    if (!hasConfiguredSDK_) return;
    if (currentUserID_ && !currentUserID_->empty())
        client_->setUser(currentUserID_);
    else
        client_->setUser(std::nullopt);
}

void CrashReportingErrorReporter::crashReportingSwitched(bool enabled) {
    if (enabled) {
        // The store tells its observers before it holds the new value, so the switch still reads
        // off here: the client starts at the next setUser or capture.
        if (!hasConfiguredSDK_ && privacySettings_.crashReportingEnabled()) startClient();
        if (hasConfiguredSDK_) client_->setReportsAllowed(true);
        return;
    }
    if (!hasConfiguredSDK_) return;
    client_->setUser(std::nullopt);
    // The client keeps running, but nothing more leaves the machine, its own reports included.
    client_->setReportsAllowed(false);
}

void CrashReportingErrorReporter::setUser(std::optional<std::string> userID) {
    currentUserID_ = std::move(userID);
    if (!privacySettings_.crashReportingEnabled()) return;
    startIfNeeded();
    applyUser();
}

void CrashReportingErrorReporter::capture(const std::exception& error, const ErrorReportContext& context) {
    log::category("ErrorReporting")->error("{} failed: {}", context.operation, error.what());
    log_.append({Uuid::random(), now_(), AppLogLevel::error, AppLogSource::diagnostics, "error", "captured_error",
                 captureTags(error, context, true)});
    if (!privacySettings_.crashReportingEnabled()) return;
    startIfNeeded();
    if (!hasConfiguredSDK_) return;
    if (!isReportable_(error)) return;
    std::map<std::string, std::map<std::string, std::string>> contexts;
    if (!context.diagnostics.empty()) contexts.emplace("diagnostics", context.diagnostics);
    // The report names the error by its kind; its own text stays on this machine.
    ReportedError reported = reportedError(error);
    client_->capture(std::move(reported.type), std::move(reported.message), captureTags(error, context, false),
                     std::move(contexts));
}

std::optional<CrashReportEvent> CrashReportingErrorReporter::filterEvent(CrashReportEvent event) {
    if (event.exception.mechanism == "HTTPClientError" && event.requestURL) {
        const QUrl url(QString::fromStdString(*event.requestURL), QUrl::StrictMode);
        if (url.isValid() && url.path().endsWith(QStringLiteral("/oxa/speech"))) return std::nullopt;
    }
    return event;
}

} // namespace oxa
