#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The controls of an inline feedback message.
namespace oxa::InlineFeedbackCopy {

inline constexpr std::string_view showDetails = "Show details";
inline constexpr std::string_view hideDetails = "Hide details";
inline constexpr std::string_view dismiss = "Dismiss";
inline constexpr std::string_view moreTemplate = "+ {count} more";

// "+ 2 more": the count in plain digits, no grouping.
std::string more(int64_t count);

} // namespace oxa::InlineFeedbackCopy
