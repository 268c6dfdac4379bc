#pragma once

#include <string_view>

// Texts of the help centre and of the information tooltips.
namespace oxa::HelpCenterCopy {

inline constexpr std::string_view title = "Help Center";
inline constexpr std::string_view close = "Close";
inline constexpr std::string_view searchPlaceholder = "Search help";
inline constexpr std::string_view clearSearch = "Clear search";
inline constexpr std::string_view noResultsTitle = "No Results";
inline constexpr std::string_view noResultsMessage =
    "Try a different word or clear the search to browse all help topics.";
inline constexpr std::string_view unavailableMessage = "Help content is unavailable.";
// The article pane while a search finds nothing; {query} is the search as typed, trimmed.
inline constexpr std::string_view noArticlesMatch = "No articles match \u201C{query}\u201D.";
inline constexpr std::string_view relatedTopicsTitle = "Related Topics";
// What assistive technologies add to a section's name: whether its topics are shown.
inline constexpr std::string_view sectionExpanded = "Expanded";
inline constexpr std::string_view sectionCollapsed = "Collapsed";
// The tooltip popover's button: closes the popover and opens its topic in the help centre.
inline constexpr std::string_view learnMore = "Learn more";
// Accessibility labels of an information-tooltip button, popover closed and open.
inline constexpr std::string_view showHelp = "Show help";
inline constexpr std::string_view hideHelp = "Hide help";

} // namespace oxa::HelpCenterCopy
