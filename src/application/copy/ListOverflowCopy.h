#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The hint under a bounded list that shows only its first rows.
namespace oxa::ListOverflowCopy {

inline constexpr std::string_view scrollHintTemplate = "Scroll for {count} more";
inline constexpr std::string_view remainingItemsTemplate = "{count} more {item} in this list";

// Counts are plain digits: no grouping, a leading minus when negative.
std::string scrollHint(int64_t hiddenCount);
std::string remainingItems(int64_t hiddenCount, std::string_view itemNoun);

} // namespace oxa::ListOverflowCopy
