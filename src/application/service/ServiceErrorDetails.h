#pragma once

#include <exception>
#include <optional>
#include <string>

namespace oxa {

// The request id an APIClientError carries (any case); none for every other error.
std::optional<std::string> apiRequestID(const std::exception& error);
// The error code of an APIClientError api; none for its other cases and every other error.
std::optional<std::string> apiErrorCode(const std::exception& error);
// The player closed or cancelled the sign-in: the error code "authentication_cancelled".
bool isAuthenticationCancelled(const std::exception& error);
// Whether a captured error also goes to the crash-report service: an APIClientError when its
// session failure is worth reporting (ServiceErrorMonitoring::shouldReport); a memory
// synthesis request that failed with 403, 429 or a status from 500 to 599 is not; every other
// error is.
bool isReportableError(const std::exception& error);

} // namespace oxa
