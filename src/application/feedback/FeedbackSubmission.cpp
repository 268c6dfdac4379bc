/*
 * Builds feedback requests that meet the length rules, maps them to and from JSON, and supplies
 * the composer's checks and version strings. The composer's check is the looser gate for the user
 * interface, while create has the last word and throws. Version and build come from the build
 * information, with "0" as the fallback, and pass through create like the message does.
 */
#include "application/feedback/FeedbackSubmission.h"

#include "support/BuildInfo.h"
#include "support/JsonFields.h"
#include "support/Text.h"

namespace oxa {
namespace {

// Unicode scalar values of well-formed UTF-8: every byte that does not continue a sequence.
size_t scalarCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, so "é" (C3 A9) counts once: C3 is counted and A9
    // is skipped. Malformed text is not detected.
    size_t count = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    return count;
}

std::string_view sentenceOf(FeedbackSubmissionValidationError::Kind kind) {
    switch (kind) {
    case FeedbackSubmissionValidationError::Kind::invalidMessage:
        return "Feedback must contain between 10 and 4,000 characters.";
    case FeedbackSubmissionValidationError::Kind::invalidVersion:
        return "The app version could not be included with your feedback.";
    }
    return {};
}

// None stays none, but blank text becomes an empty string, which nonEmpty turns into none later.
std::optional<std::string> trimmedOptional(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return text::trimWhitespaceNewlines(*text);
}

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

} // namespace

FeedbackSubmissionValidationError::FeedbackSubmissionValidationError(Kind kind)
    : UserFacingError(std::string(sentenceOf(kind))), kind_(kind) {}

FeedbackSubmissionRequest FeedbackSubmissionRequest::create(FeedbackCategory category, std::string_view message,
                                                            std::optional<std::string_view> appVersion,
                                                            std::optional<std::string_view> appBuild) {
    // Trimming comes before counting, so padding cannot help a message reach the minimum: "  too
    // short  " leaves 9 scalar values and is refused.
    std::string trimmed = text::trimWhitespaceNewlines(message);
    const size_t length = scalarCount(trimmed);
    if (length < minimumMessageLength || length > maximumMessageLength)
        throw FeedbackSubmissionValidationError(FeedbackSubmissionValidationError::Kind::invalidMessage);

    std::optional<std::string> version = trimmedOptional(appVersion);
    std::optional<std::string> build = trimmedOptional(appBuild);
    // A value of 64 scalar values passes and one of 65 throws. An empty one passes too and is
    // dropped when the request is built.
    for (const auto* value : {&version, &build})
        if (*value && scalarCount(**value) > maximumVersionLength)
            throw FeedbackSubmissionValidationError(FeedbackSubmissionValidationError::Kind::invalidVersion);

    return {category, std::move(trimmed), nonEmpty(std::move(version)), nonEmpty(std::move(build))};
}

OXA_JSON_SNAKE_CASE(FeedbackSubmissionRequest)
OXA_JSON_ENCODER(FeedbackSubmissionRequest, category, message, appVersion, appBuild)

OXA_JSON_SNAKE_CASE(FeedbackSubmissionReceipt)
OXA_JSON_CODERS(FeedbackSubmissionReceipt, id, createdAt)

namespace FeedbackComposerRules {

std::string trimmedMessage(std::string_view message) { return text::trimWhitespaceNewlines(message); }

bool canSubmit(std::string_view message) {
    // A user-perceived character holds at least one scalar value, so text that passes here also
    // meets create's minimum. The reverse fails: five flag emoji are 10 scalar values but only 5
    // characters. The maximum is not checked here, so create can still throw.
    return text::graphemeCount(trimmedMessage(message)) >= minimumCharacterCount;
}

} // namespace FeedbackComposerRules

std::optional<std::string> bundleInfoString(std::string_view key) {
    std::string_view value;
    if (key == "CFBundleShortVersionString")
        value = buildinfo::shortVersion;
    else if (key == "CFBundleVersion")
        value = buildinfo::build;
    else
        return std::nullopt;
    return nonEmpty(text::trimWhitespaceNewlines(value));
}

// The function must hold a target, since calling an empty std::function throws.
FeedbackAppVersion feedbackAppVersion(const std::function<std::optional<std::string>(std::string_view)>& infoString) {
    return {infoString("CFBundleShortVersionString").value_or("0"), infoString("CFBundleVersion").value_or("0")};
}

} // namespace oxa
