#pragma once

#include "support/Json.h"
#include "support/Uuid.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The tone of every feedback surface: it picks the icon and the accent colour.
enum class UXFeedbackTone { info, success, warning, error };

std::string_view rawValue(UXFeedbackTone tone);
std::optional<UXFeedbackTone> uxFeedbackToneFromRaw(std::string_view raw);
void to_json(Json& json, const UXFeedbackTone& tone);
void from_json(const Json& json, UXFeedbackTone& tone);

// The sentence a player sees for a failure: our own sentence for the errors we raise (a
// blank one reads as the generic sentence), "Something went wrong. Please try again." for
// anything else, whose own text is for the log.
std::string userFacingErrorText(const std::exception& error);
std::string userFacingErrorText(const std::exception_ptr& error);

// A transient notice over the top-right corner of the window.
struct UXToastModel {
    Uuid id = Uuid::random(); // a fresh one per toast
    UXFeedbackTone tone = UXFeedbackTone::info;
    std::string title;
    std::optional<std::string> message; // shown only when present and not empty
    double duration = 3;                // seconds; 0 or below stays until dismissed

    friend bool operator==(const UXToastModel&, const UXToastModel&) = default;
};

// An error toast of the default duration.
UXToastModel errorToast(std::string title, std::optional<std::string> message);

// "id", "tone", "title", "duration", and "message" when present.
void to_json(Json& json, const UXToastModel& toast);

// An in-place panel a screen keeps among its content until it drops it.
struct UXInlineFeedbackModel {
    UXFeedbackTone tone = UXFeedbackTone::info;
    std::string title;
    std::string message;
    std::vector<std::string> details;
    bool showsProgress = false;

    friend bool operator==(const UXInlineFeedbackModel&, const UXInlineFeedbackModel&) = default;

    // The error-tone panel of a failed operation: the error's user-facing text, no progress.
    // Detail lines come only from service errors that carry them; any other error has none.
    static UXInlineFeedbackModel failure(std::string title, const std::exception& error);
};

// "tone", "title", "message", "details", "showsProgress".
void to_json(Json& json, const UXInlineFeedbackModel& model);

} // namespace oxa
