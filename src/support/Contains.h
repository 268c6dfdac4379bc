#pragma once

#include <algorithm>

namespace oxa {

// Whether a sequence holds a value; std::ranges::contains arrives only with C++23.
template <typename Items, typename Item>
bool contains(const Items& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace oxa
