#pragma once

#include <exception>
#include <string>

namespace oxa {

// The sentence every screen shows for a failure, of the service or not; the first rule that
// applies gives it:
// 1. an APIClientError: network and api give their message unchanged (even when empty),
//    invalidResponse "Something went wrong. Please try again.";
// 2. a NetworkTransportError (any code): "Could not reach the OXAPoker service.";
// 3. a UserFacingError whose description, trimmed of white space and line breaks, is not
//    empty: that text;
// 4. any other exception's what(), trimmed, unless empty or the platform placeholder
//    "The operation couldn’t be completed.";
// 5. otherwise "Something went wrong. Please try again.".
std::string userFacingServiceErrorMessage(const std::exception& error);
// The same for a captured error; an exception that is no std::exception gives the generic text.
std::string userFacingServiceErrorMessage(const std::exception_ptr& error);

// Whether a failure passed for a network reason that may not last: an APIClientError network,
// or a NetworkTransportError timed out, host not found, cannot connect, connection lost, DNS
// failure, not connected, roaming off, call active or data not allowed. Cancellation and every
// other error are not transient.
bool isTransientNetworkError(const std::exception& error);
bool isTransientNetworkError(const std::exception_ptr& error);

} // namespace oxa
