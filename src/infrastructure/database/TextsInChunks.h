#pragma once

#include "infrastructure/database/DatabaseValue.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace oxa {

// Hands `each` the texts a stretch at a time, as a list of placeholders ("?, ?, ?") and the
// texts bound to them, for a statement "... IN (<placeholders>)": a list of any length looked up
// by value, a few hundred to a statement, no text ever written into the SQL itself.
template <class Each>
void forEachChunkOfTexts(const std::vector<std::string>& texts, Each&& each) {
    constexpr size_t perStatement = 400;
    for (size_t start = 0; start < texts.size(); start += perStatement) {
        const size_t end = std::min(texts.size(), start + perStatement);
        std::string placeholders;
        placeholders.reserve(3 * (end - start));
        DatabaseArguments arguments;
        arguments.reserve(end - start);
        for (size_t index = start; index < end; ++index) {
            placeholders += index == start ? "?" : ", ?";
            arguments.emplace_back(texts[index]);
        }
        each(placeholders, arguments);
    }
}

} // namespace oxa
