#pragma once

#include <QUrl>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// One request to the service as the API client builds it. Copying it copies its
// "X-Request-ID", which is how a retry after a 401 keeps the id of the first attempt.
struct APIRequest {
    QUrl url;
    std::string method = "GET";
    // In the order set; names compare without regard to letter case.
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    // Never answer from a local cache, and store nothing in one.
    bool ignoresLocalCache = false;
    // The whole exchange, from sending to the last byte of the answer.
    std::chrono::milliseconds timeout{60'000};

    std::optional<std::string> header(std::string_view name) const;
    // Sets a header, replacing one of the same name.
    void setHeader(std::string_view name, std::string value);
};

} // namespace oxa
