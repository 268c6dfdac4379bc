#pragma once

#include "support/Json.h"

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::testing {

// The keys of a JSON object, sorted.
inline std::vector<std::string> jsonKeys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace oxa::testing
