/*
 * Builds the models that tell a player how an operation went, and writes them as JSON. A caught
 * error passes through `userFacingErrorText`, which picks either the error's own sentence or the
 * generic one, and `failure` puts that sentence into an inline panel. `errorToast` takes its texts
 * ready-made from the caller and does not look at an error.
 */
#include "application/presentation/UXFeedback.h"

#include "application/service/APIClientError.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Text.h"
#include "support/UserFacingError.h"

namespace oxa {

namespace {
constexpr raw::Table<UXFeedbackTone, 4> uXFeedbackToneTable{{
    {UXFeedbackTone::info, "info"},
    {UXFeedbackTone::success, "success"},
    {UXFeedbackTone::warning, "warning"},
    {UXFeedbackTone::error, "error"},
}};

constexpr const char* genericFailure = "Something went wrong. Please try again.";
} // namespace

std::string userFacingErrorText(const std::exception& error) {
    // The check uses the dynamic type, so the error must arrive by reference to the original
    // object; a copy made as `std::exception` would lose its sentence.
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error)) {
        std::string text = text::trimWhitespaceNewlines(userFacing->description());
        // Tested after trimming, so a description of " \n" counts as blank and falls through to
        // the generic sentence.
        if (!text.empty()) return text;
    }
    return genericFailure;
}

std::string userFacingErrorText(const std::exception_ptr& error) {
    try {
        // Rethrowing a null pointer is undefined behaviour, so null skips to the generic sentence.
        // Something thrown that is not a `std::exception`, such as an int, ends there too.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return userFacingErrorText(failure);
    } catch (...) {
    }
    return genericFailure;
}

std::string_view rawValue(UXFeedbackTone tone) { return raw::valueOf(uXFeedbackToneTable, tone); }
std::optional<UXFeedbackTone> uxFeedbackToneFromRaw(std::string_view raw) { return raw::caseOf(uXFeedbackToneTable, raw); }
OXA_RAW_VALUE_CODERS(UXFeedbackTone, uXFeedbackToneTable, "UXFeedbackTone")

UXToastModel errorToast(std::string title, std::optional<std::string> message) {
    // Default construction draws the new random id and sets the duration to 3 seconds.
    UXToastModel toast;
    toast.tone = UXFeedbackTone::error;
    toast.title = std::move(title);
    toast.message = std::move(message);
    return toast;
}

OXA_JSON_ENCODER(UXToastModel, id, tone, title, message, duration)

UXInlineFeedbackModel UXInlineFeedbackModel::failure(std::string title, const std::exception& error) {
    // The service's own detail lines (a refused form's other problems) go under the message.
    std::vector<std::string> details;
    // Other kinds of service error keep the list empty, even though the cast succeeds.
    if (const auto* service = dynamic_cast<const APIClientError*>(&error);
        service && service->kind() == APIClientError::Kind::api)
        details = service->details();
    // The values are positional and must follow the order in which the struct declares its fields.
    return UXInlineFeedbackModel{UXFeedbackTone::error, std::move(title), userFacingErrorText(error),
                                 std::move(details), false};
}

OXA_JSON_ENCODER(UXInlineFeedbackModel, tone, title, message, details, showsProgress)

} // namespace oxa
