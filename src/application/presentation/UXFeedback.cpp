#include "application/presentation/UXFeedback.h"

#include "support/RawValues.h"
#include "support/UserFacingError.h"

namespace oxa {

namespace {
constexpr raw::Table<UXFeedbackTone, 4> toneTable{{
    {UXFeedbackTone::info, "info"},
    {UXFeedbackTone::success, "success"},
    {UXFeedbackTone::warning, "warning"},
    {UXFeedbackTone::error, "error"},
}};

// The text a player sees for an error: our own sentence for the errors we raise, a generic
// one for anything else, whose own text is for the log.
std::string userFacingText(const std::exception& error) {
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error)) return userFacing->description();
    return "Something went wrong. Please try again.";
}
} // namespace

std::string_view rawValue(UXFeedbackTone tone) { return raw::valueOf(toneTable, tone); }
std::optional<UXFeedbackTone> uxFeedbackToneFromRaw(std::string_view raw) { return raw::caseOf(toneTable, raw); }
void to_json(Json& json, const UXFeedbackTone& tone) { json = std::string(rawValue(tone)); }
void from_json(const Json& json, UXFeedbackTone& tone) { tone = raw::decode(toneTable, json, "UXFeedbackTone"); }

void to_json(Json& json, const UXToastModel& toast) {
    json = Json{{"id", toast.id}, {"tone", toast.tone}, {"title", toast.title}, {"duration", toast.duration}};
    json::putOptional(json, "message", toast.message);
}

UXInlineFeedbackModel UXInlineFeedbackModel::failure(std::string title, const std::exception& error) {
    return UXInlineFeedbackModel{UXFeedbackTone::error, std::move(title), userFacingText(error), {}, false};
}

void to_json(Json& json, const UXInlineFeedbackModel& model) {
    json = Json{{"tone", model.tone},
                {"title", model.title},
                {"message", model.message},
                {"details", model.details},
                {"showsProgress", model.showsProgress}};
}

} // namespace oxa
