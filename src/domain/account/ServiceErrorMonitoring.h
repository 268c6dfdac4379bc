#pragma once

#include "domain/account/SessionErrorReport.h"
#include "domain/account/SessionFailure.h"

#include <exception>
#include <optional>
#include <set>
#include <string>

namespace oxa::ServiceErrorMonitoring {

// Error codes of ordinary authentication traffic, never worth a crash report when the service
// answered them with a status below 500 other than 429.
const std::set<std::string>& expectedAuthErrorCodes();

// False only for such an expected authentication failure; every other failure (any kind but
// `api`, no status, 429, 500 and above, no code or an unexpected one) is reported.
bool shouldReport(const SessionFailure& failure);

// The report of a failed refresh (`isBackgroundRefresh`) or start-up restore, or none: a
// background refresh that failed for a passing network reason and an expected authentication
// failure give none. The error's dynamic type names the report's error type.
std::optional<SessionErrorReport> report(const std::exception& error, const SessionFailure& failure,
                                         bool isBackgroundRefresh);

// The unqualified name of the error's dynamic type ("APIClientError").
std::string errorTypeName(const std::exception& error);

} // namespace oxa::ServiceErrorMonitoring
