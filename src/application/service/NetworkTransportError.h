#pragma once

#include <stdexcept>
#include <string>

namespace oxa {

// A transfer that failed below HTTP (no connection, time-out, cancellation), outside the API
// client, which turns its own into APIClientError network. The codes follow the URL loading
// system's numbering, so the rules on which failures pass are written once for every
// transport.
class NetworkTransportError : public std::runtime_error {
public:
    enum class Code {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        dnsLookupFailed = -1006,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        internationalRoamingOff = -1018,
        callIsActive = -1019,
        dataNotAllowed = -1020,
        secureConnectionFailed = -1200,
    };

    NetworkTransportError(Code code, const std::string& description) : std::runtime_error(description), code_(code) {}

    Code code() const { return code_; }

private:
    Code code_;
};

} // namespace oxa
