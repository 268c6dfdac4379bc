/*
 * Looks up and replaces request headers in an ordered list, ignoring letter case, so setHeader
 * never adds a second spelling of a present name.
 */
#include "infrastructure/service/APIRequest.h"

#include <algorithm>
#include <cctype>

namespace oxa {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char may hold; hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::string> APIRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return std::nullopt;
}

void APIRequest::setHeader(std::string_view name, std::string value) {
    for (auto& [key, existing] : headers) {
        if (sameName(key, name)) {
            // The entry keeps its position and its first spelling; only the value changes.
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::string(name), std::move(value));
}

} // namespace oxa
