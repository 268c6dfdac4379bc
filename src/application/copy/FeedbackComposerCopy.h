#pragma once

#include <string_view>

// Texts of the feedback composer and of its card in the help centre. The typographic
// apostrophes (U+2019) and the plain one in entryMessage are as the product writes them;
// "Submitting..." ends in three full stops.
namespace oxa::FeedbackComposerCopy {

inline constexpr std::string_view title = "Send Feedback";
inline constexpr std::string_view close = "Close";
inline constexpr std::string_view categoryLabel = "Category";
inline constexpr std::string_view messageLabel = "Message";
inline constexpr std::string_view messagePlaceholder =
    "Describe what happened, what you expected, or what you’d like us to add.";
inline constexpr std::string_view privacyNote =
    "We’ll include your app version automatically. Don’t include passwords or other sensitive information.";
inline constexpr std::string_view submit = "Submit Feedback";
inline constexpr std::string_view submitting = "Submitting...";
inline constexpr std::string_view successTitle = "Feedback submitted";
inline constexpr std::string_view successMessage = "Thanks. Your feedback has been sent.";
inline constexpr std::string_view failureTitle = "Feedback submission failed";
inline constexpr std::string_view entryTitle = "Share Feedback";
inline constexpr std::string_view entryMessage =
    "Report a bug, rough edge, or feature request. We'll include your app version automatically.";
inline constexpr std::string_view entryAction = "Send Feedback";

} // namespace oxa::FeedbackComposerCopy
