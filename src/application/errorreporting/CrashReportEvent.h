#pragma once

#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// A short record of what the application was doing, kept by the crash-reporting client and
// sent with every report.
struct CrashReportBreadcrumb {
    Date timestamp;
    std::string level = "info";
    std::string category;
    std::string type = "default";
    std::string message;
    // Values of any kind, whole.
    std::map<std::string, Json> data;

    friend bool operator==(const CrashReportBreadcrumb&, const CrashReportBreadcrumb&) = default;
};

// One report to the crash-report service: a captured error, a crash written at a fatal signal,
// a main thread that stopped answering, or a failed request to the service.
struct CrashReportEvent {
    enum class Kind { error, crash, hang, httpFailure };

    struct Exception {
        // The error's type ("APIClientError", "SIGSEGV", "AppHang").
        std::string type;
        std::string value;
        // How it was caught: "captured", "signal", "watchdog" or "HTTPClientError".
        std::string mechanism;
        friend bool operator==(const Exception&, const Exception&) = default;
    };

    Uuid eventID;
    Date timestamp;
    Kind kind = Kind::error;
    std::string level = "error";
    std::string release;
    std::string environment;
    std::optional<std::string> userID;
    std::map<std::string, std::string> tags;
    std::map<std::string, std::map<std::string, std::string>> contexts;
    std::vector<CrashReportBreadcrumb> breadcrumbs;
    Exception exception;
    // The failed request's address, for a failed request.
    std::optional<std::string> requestURL;

    friend bool operator==(const CrashReportEvent&, const CrashReportEvent&) = default;
};

// "error", "crash", "hang", "http_failure".
std::string_view rawValue(CrashReportEvent::Kind kind);

// Written with snake_case keys, dates by the writer's rule; reports are only ever sent.
void to_json(Json& json, const CrashReportBreadcrumb& value);
void to_json(Json& json, const CrashReportEvent::Exception& value);
void to_json(Json& json, const CrashReportEvent::Kind& value);
void to_json(Json& json, const CrashReportEvent& value);

} // namespace oxa
