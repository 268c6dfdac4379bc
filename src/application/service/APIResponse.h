#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// A successful answer of the service, as one exchange of the API client gives it.
struct APIResponse {
    int64_t statusCode = 0;
    std::string body;
    // The answer's "X-Request-ID" unless absent or "-", otherwise the id the request was sent with.
    std::optional<std::string> requestID;
};

} // namespace oxa
