/*
 * Checks the rules for feedback at two places: the request, which trims, validates and encodes
 * what is sent, and the composer, which decides whether the player may submit. Both ask for at
 * least 10 characters but count them differently, and fiveThumbs is the text that shows the
 * difference. The last test covers the version and build that go along with the feedback.
 */
#include "application/feedback/FeedbackSubmission.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Kind = FeedbackSubmissionValidationError::Kind;

// Counts pieces, not bytes: 4000 times "é" is 8000 bytes in UTF-8, yet it must pass a limit of
// 4000.
std::string repeated(std::string_view piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Five thumbs-up with a skin-tone modifier: 5 user-perceived characters, 10 scalar values.
const std::string fiveThumbs = repeated("\U0001F44D\U0001F3FD", 5);

TEST(FeedbackSubmissionRequestTest, TheMessageAndVersionRulesGiveTheirSentences) {
    struct Case {
        const char* reason;
        std::string message;
        std::optional<std::string> version;
        // Without a value, the case must be accepted.
        std::optional<Kind> failure;
    };
    // The limits come in pairs, one value just inside and one just outside. The last case breaks
    // both rules, which shows that the message is judged before the version.
    const std::vector<Case> cases{
        {"10 after trimming", "  0123456789 \n", "1.0", std::nullopt},
        {"9 after trimming", "\t012345678\n", "1.0", Kind::invalidMessage},
        {"4000 scalar values", repeated("é", 4000), "1.0", std::nullopt},
        {"4001 scalar values", repeated("é", 4001), "1.0", Kind::invalidMessage},
        {"scalar values, not characters", fiveThumbs, "1.0", std::nullopt},
        {"a version of 64", "long enough message", repeated("v", 64), std::nullopt},
        {"a version of 65", "long enough message", repeated("v", 65), Kind::invalidVersion},
        {"the message rule first", "short", repeated("v", 65), Kind::invalidMessage},
    };
    for (const Case& c : cases) {
        // Both outcomes are checked: returning although a failure was expected trips the check
        // after create, and throwing in a case without one fails the comparison in the handler.
        try {
            FeedbackSubmissionRequest::create(FeedbackCategory::general, c.message, c.version, "7");
            EXPECT_FALSE(c.failure) << c.reason << ": accepted";
        } catch (const FeedbackSubmissionValidationError& error) {
            EXPECT_EQ(error.kind(), c.failure) << c.reason;
        }
    }
    EXPECT_EQ(FeedbackSubmissionValidationError(Kind::invalidMessage).description(),
              "Feedback must contain between 10 and 4,000 characters.");
    EXPECT_EQ(FeedbackSubmissionValidationError(Kind::invalidVersion).description(),
              "The app version could not be included with your feedback.");
    // The build is limited too: 65 characters are refused. Only the throw is checked here, not its
    // kind.
    EXPECT_THROW(FeedbackSubmissionRequest::create(FeedbackCategory::general, "long enough message", "1.0",
                                                   repeated("b", 65)),
                 FeedbackSubmissionValidationError);
}

TEST(FeedbackSubmissionRequestTest, TrimmedFieldsAreSentAndBlankOnesLeftOut) {
    // Only the ends are trimmed, so the blank line inside the message stays. A version of nothing
    // but spaces counts as absent.
    const FeedbackSubmissionRequest request = FeedbackSubmissionRequest::create(
        FeedbackCategory::featureRequest, "   First line\n\nsecond line\n", "  ", " 42 ");
    EXPECT_EQ(request, (FeedbackSubmissionRequest{FeedbackCategory::featureRequest, "First line\n\nsecond line",
                                                  std::nullopt, "42"}));
    // The absent version leaves its key out of the JSON instead of being sent as null.
    EXPECT_EQ(json::encode(request), (Json{{"category", "feature_request"},
                                           {"message", "First line\n\nsecond line"},
                                           {"app_build", "42"}}));
    EXPECT_EQ(feedbackCategoryFromRaw("feature request"), std::nullopt);
}

TEST(FeedbackComposerRulesTest, TheComposerCountsUserPerceivedCharacters) {
    // Five visible characters are too few here, although the request above accepts the same text
    // for its 10 scalar values.
    EXPECT_FALSE(FeedbackComposerRules::canSubmit(fiveThumbs));
    EXPECT_TRUE(FeedbackComposerRules::canSubmit(" \n0123456789\n"));
    // Nine characters stay nine: trailing spaces do not help to reach the minimum.
    EXPECT_FALSE(FeedbackComposerRules::canSubmit("012345678   "));
    EXPECT_EQ(FeedbackComposerRules::trimmedMessage("\n  keep  inner \t\n"), "keep  inner");
}

TEST(FeedbackAppVersionTest, AMissingVersionOrBuildIsSentAsZero) {
    // Makes a lookup that knows a single key, so each call below has exactly one value missing.
    // Keeping the key as a view is fine because it points to a literal.
    const auto only = [](std::string_view wanted, std::string value) {
        return [wanted, value](std::string_view key) -> std::optional<std::string> {
            if (key == wanted) return value;
            return std::nullopt;
        };
    };
    const FeedbackAppVersion noVersion = feedbackAppVersion(only("CFBundleVersion", "12"));
    EXPECT_EQ(noVersion.version, "0");
    EXPECT_EQ(noVersion.build, "12");
    const FeedbackAppVersion noBuild = feedbackAppVersion(only("CFBundleShortVersionString", "1.2.3"));
    EXPECT_EQ(noBuild.version, "1.2.3");
    EXPECT_EQ(noBuild.build, "0");
    EXPECT_EQ(bundleInfoString("NSHumanReadableCopyright"), std::nullopt);
}

} // namespace
} // namespace oxa
