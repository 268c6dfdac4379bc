#pragma once

#include <string_view>

// Texts of the help centre that other screens show: the help button beside a title and the
// link from its explanation to the whole topic.
namespace oxa::HelpCenterCopy {

inline constexpr std::string_view showHelp = "Show help";
inline constexpr std::string_view hideHelp = "Hide help";
inline constexpr std::string_view learnMore = "Learn more";

} // namespace oxa::HelpCenterCopy
