#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What a piece of player feedback is about, in the order every list shows the categories.
enum class FeedbackCategory { general, featureRequest, bugReport };

inline constexpr std::array<FeedbackCategory, 3> allFeedbackCategories{
    FeedbackCategory::general, FeedbackCategory::featureRequest, FeedbackCategory::bugReport};

// "general", "feature_request", "bug_report": the JSON form and the identity.
std::string_view rawValue(FeedbackCategory category);
std::optional<FeedbackCategory> feedbackCategoryFromRaw(std::string_view raw);
// "General", "Feature Request", "Bug Report".
std::string_view title(FeedbackCategory category);
void to_json(Json& json, const FeedbackCategory& category);
// Any text but the three raw values fails.
void from_json(const Json& json, FeedbackCategory& category);

} // namespace oxa
