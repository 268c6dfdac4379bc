#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace oxa {

// What a captured failure was doing.
struct ErrorReportContext {
    // The failed operation's dotted name: "auth.sign_in", "drill_flow.complete_drill", ...
    std::string operation;
    // The service request of the failed call, when there was one.
    std::optional<std::string> requestID;
    // Extra searchable tags chosen by the caller ("poker_site", ...).
    std::map<std::string, std::string> tags;
    // Extra detail, sent as a context block rather than as tags.
    std::map<std::string, std::string> diagnostics;

    friend bool operator==(const ErrorReportContext&, const ErrorReportContext&) = default;
};

// The port through which failures of named operations are captured and the signed-in user is
// announced. Called on the main thread.
class ErrorReporting {
public:
    virtual ~ErrorReporting() = default;
    // The signed-in user, or none when signed out.
    virtual void setUser(std::optional<std::string> userID) = 0;
    virtual void capture(const std::exception& error, const ErrorReportContext& context) = 0;
};

// Stands in wherever no reporter is given.
class NoopErrorReporter final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext&) override {}

    static NoopErrorReporter& shared() {
        static NoopErrorReporter reporter;
        return reporter;
    }
};

} // namespace oxa
