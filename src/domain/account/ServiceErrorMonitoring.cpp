/*
 * Decides which session failures are worth reporting and builds the report for them. Both entry
 * points drop expected sign-in failures; report() also drops transient network failures of a
 * background refresh, which shouldReport() alone lets through.
 */
#include "domain/account/ServiceErrorMonitoring.h"

#include "support/Text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace oxa::ServiceErrorMonitoring {
namespace {

constexpr std::size_t diagnosticLength = 200;

// All conditions must hold, so a missing status or error code makes the failure reportable. A 401
// with "user_disabled" is expected; the same code with a 503 or 429 is not.
bool isExpectedAuthFailure(const SessionFailure& failure) {
    return failure.kind == SessionFailure::Kind::api && failure.statusCode && *failure.statusCode < 500 &&
           *failure.statusCode != 429 && failure.errorCode && expectedAuthErrorCodes().contains(*failure.errorCode);
}

} // namespace

const std::set<std::string>& expectedAuthErrorCodes() {
    static const std::set<std::string> codes{
        "access_missing",        "expired_refresh_token",
        "invalid_access_token",  "invalid_app_grant",
        "invalid_auth_state",    "invalid_refresh_token",
        "identity_conflict",     "identity_provider_unavailable",
        "missing_access_token",  "provider_reauthentication_required",
        "authentication_failed", "authentication_cancelled",
        "authentication_in_progress", "unknown_user",
        "user_disabled",         "user_not_found",
    };
    return codes;
}

bool shouldReport(const SessionFailure& failure) { return !isExpectedAuthFailure(failure); }

std::optional<SessionErrorReport> report(const std::exception& error, const SessionFailure& failure,
                                         bool isBackgroundRefresh) {
    if (isBackgroundRefresh && failure.isTransientNetworkFailure) return std::nullopt;
    if (isExpectedAuthFailure(failure)) return std::nullopt;
    // A failure of kind other still yields a report, but without kind or diagnostic text.
    const bool described = failure.kind != SessionFailure::Kind::other;
    return SessionErrorReport{
        isBackgroundRefresh ? "auth.session_refresh" : "auth.session_restore",
        errorTypeName(error),
        failure.requestID,
        described ? std::optional<std::string>(rawValue(failure.kind)) : std::nullopt,
        described ? std::optional<std::string>(text::graphemePrefix(failure.diagnostic, diagnosticLength))
                  : std::nullopt,
    };
}

std::string errorTypeName(const std::exception& error) {
    // typeid on a reference to a polymorphic class names the thrown object's dynamic type, not
    // std::exception.
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. If it
    // fails, the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "oxa::Sample" becomes "Sample".
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

} // namespace oxa::ServiceErrorMonitoring
