#pragma once

#include "domain/feedback/FeedbackCategory.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/UserFacingError.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Why a submission cannot be built.
class FeedbackSubmissionValidationError : public UserFacingError {
public:
    enum class Kind { invalidMessage, invalidVersion };

    explicit FeedbackSubmissionValidationError(Kind kind);
    Kind kind() const { return kind_; }

    friend bool operator==(const FeedbackSubmissionValidationError& a, const FeedbackSubmissionValidationError& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_;
};

// One piece of feedback as it is sent: "category", "message", and "app_version" and
// "app_build" only when present. Built only by create, so the message is trimmed and holds
// 10 to 4,000 Unicode scalar values, and a version or build is trimmed, not empty and at most
// 64 scalar values long.
struct FeedbackSubmissionRequest {
    FeedbackCategory category = FeedbackCategory::general;
    std::string message;
    std::optional<std::string> appVersion;
    std::optional<std::string> appBuild;

    static constexpr size_t minimumMessageLength = 10;
    static constexpr size_t maximumMessageLength = 4000;
    static constexpr size_t maximumVersionLength = 64;

    // Throws FeedbackSubmissionValidationError; the message rule is checked first.
    static FeedbackSubmissionRequest create(FeedbackCategory category, std::string_view message,
                                            std::optional<std::string_view> appVersion,
                                            std::optional<std::string_view> appBuild);

    friend bool operator==(const FeedbackSubmissionRequest&, const FeedbackSubmissionRequest&) = default;
};

void to_json(Json& json, const FeedbackSubmissionRequest& request);

// The service's answer to a submission.
struct FeedbackSubmissionReceipt {
    std::string id;
    Date createdAt;

    friend bool operator==(const FeedbackSubmissionReceipt&, const FeedbackSubmissionReceipt&) = default;
};

// "id" and "created_at", both required.
void to_json(Json& json, const FeedbackSubmissionReceipt& receipt);
void from_json(const Json& json, FeedbackSubmissionReceipt& receipt);

// The composer's own checks before it builds a request. They count user-perceived characters,
// where create counts Unicode scalar values.
namespace FeedbackComposerRules {
inline constexpr size_t minimumCharacterCount = 10;
inline constexpr std::string_view tooShortTitle = "Feedback is too short";
inline constexpr std::string_view tooShortMessage = "Please add a little more detail before sending.";
std::string trimmedMessage(std::string_view message);
bool canSubmit(std::string_view message);
} // namespace FeedbackComposerRules

} // namespace oxa

namespace oxa {

// The value of a build information key ("CFBundleShortVersionString" for the version,
// "CFBundleVersion" for the build, as CMake writes them into this binary), trimmed; none when
// the key is unknown or nothing is left.
std::optional<std::string> bundleInfoString(std::string_view key);

struct FeedbackAppVersion {
    std::string version;
    std::string build;
};

// What the composer sends as version and build: each from the build information, "0" when it
// has none.
FeedbackAppVersion feedbackAppVersion(
    const std::function<std::optional<std::string>(std::string_view)>& infoString = bundleInfoString);

} // namespace oxa
