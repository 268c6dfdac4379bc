#pragma once

#include "support/UserFacingError.h"

#include <cstdint>
#include <utility>
#include <variant>

namespace oxa {

// A failed memory synthesis request of the coach: the service answered with an error status,
// or its answer held no usable output.
class MemorySynthesisError : public UserFacingError {
public:
    struct RequestFailed {
        int64_t statusCode;
        friend bool operator==(const RequestFailed&, const RequestFailed&) = default;
    };
    struct NoOutput {
        friend bool operator==(const NoOutput&, const NoOutput&) = default;
    };
    using Case = std::variant<RequestFailed, NoOutput>;

    // "Memory synthesis request failed (status 503)."
    static MemorySynthesisError requestFailed(int64_t statusCode);
    // "Memory synthesis returned no usable output."
    static MemorySynthesisError noOutput();

    const Case& value() const { return value_; }
    // A busy or failing service (429, or 500 to 599): expected now and then, never reported.
    bool isTransientProviderFailure() const;
    // Output the coach could not use, and every request failure that is not transient.
    bool shouldReportToErrorMonitoring() const { return !isTransientProviderFailure(); }

private:
    MemorySynthesisError(Case value, std::string description)
        : UserFacingError(std::move(description)), value_(std::move(value)) {}

    Case value_;
};

} // namespace oxa
