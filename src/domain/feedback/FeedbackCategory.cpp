/*
 * Two lookup tables drive everything here: one pairs each category with its raw text and serves
 * both directions as well as the JSON coders, the other gives the display titles, which are not
 * read back.
 */
#include "domain/feedback/FeedbackCategory.h"

#include "support/RawValues.h"

namespace oxa {
namespace {
constexpr raw::Table<FeedbackCategory, 3> feedbackCategoryRawValues{{
    {FeedbackCategory::general, "general"},
    {FeedbackCategory::featureRequest, "feature_request"},
    {FeedbackCategory::bugReport, "bug_report"},
}};
// A new category needs a row here and in the raw value table, with both sizes raised.
constexpr raw::Table<FeedbackCategory, 3> titles{{
    {FeedbackCategory::general, "General"},
    {FeedbackCategory::featureRequest, "Feature Request"},
    {FeedbackCategory::bugReport, "Bug Report"},
}};
} // namespace

std::string_view rawValue(FeedbackCategory category) { return raw::valueOf(feedbackCategoryRawValues, category); }

std::optional<FeedbackCategory> feedbackCategoryFromRaw(std::string_view text) {
    return raw::caseOf(feedbackCategoryRawValues, text);
}

std::string_view title(FeedbackCategory category) { return raw::valueOf(titles, category); }

OXA_RAW_VALUE_CODERS(FeedbackCategory, feedbackCategoryRawValues, "FeedbackCategory")

} // namespace oxa
