/*
 * Checks AdminRequest::make in two tables: accepted arguments must give an exact path, method,
 * query and body, and refused ones must throw AdminValidationError with an exact message. Cases go
 * through a local make wrapper whose defaults let a row name just the arguments it is about.
 * validationMessage turns the outcome of a build into text, so accepted and refused inputs share
 * one table. The remaining tests cover the upload size limit, the error for text that is not JSON,
 * and how a built request becomes a percent-encoded relative reference.
 */
#include "application/admin/AdminRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace oxa {
namespace {

using Operation = AdminRequest::Operation;
using Query = std::vector<AdminRequest::QueryItem>;

// Gives the error's description, or "built" when nothing was thrown, so a row that expects success
// compares against "built". An exception of another type is not caught here and fails the calling
// test, which is how a wrong error type shows up.
std::string validationMessage(const std::function<void()>& build) {
    try {
        build();
    } catch (const AdminValidationError& error) {
        return error.description();
    }
    return "built";
}

// The default of 7 days is one of the two accepted windows. The window is checked even for
// operations that send none, so an invalid default would make unrelated cases fail. A body is the
// last argument, so callers must spell out id, days, role and status before it.
AdminRequest make(Operation operation, std::optional<std::string> id = std::nullopt, int64_t days = 7,
                  std::optional<std::string> role = std::nullopt, std::optional<std::string> status = std::nullopt,
                  std::optional<std::string> body = std::nullopt) {
    return AdminRequest::make(operation, id, days, role, status, body);
}

TEST(AdminRequestTest, EachOperationBuildsItsPathMethodQueryAndBody) {
    // The upload row expects this same text as its body, so the request must carry the bundle
    // unchanged and not write the JSON out again.
    const std::string bundle = R"({"structure":{},"copy":{},"base_curriculum_version":"v1"})";
    // Expected requests are written in the order path, method, body, query. The telemetry rows
    // pass 30 instead of the default 7, so a window that was not forwarded would show. The
    // timeline also gains limit=100, which no argument supplies.
    const struct {
        AdminRequest built;
        AdminRequest expected;
    } cases[] = {
        {make(Operation::adminUsers, std::nullopt, 30), {"admin/telemetry/users", "GET", std::nullopt, {{"days", "30"}}}},
        {make(Operation::adminTimeline, "u-1_a", 30),
         {"admin/telemetry/users/u-1_a/timeline", "GET", std::nullopt, {{"days", "30"}, {"limit", "100"}}}},
        {make(Operation::adminUpdateUser, "u1", 7, std::nullopt, "disabled"),
         {"admin/users/u1", "PATCH", R"({"status":"disabled"})", {}}},
        {make(Operation::adminUpdateUser, "u1", 7, "admin"), {"admin/users/u1", "PATCH", R"({"role":"admin"})", {}}},
        {make(Operation::adminFeedback), {"admin/feedback", "GET", std::nullopt, {}}},
        {make(Operation::adminDeleteFeedback, "f1"), {"admin/feedback/f1", "DELETE", std::nullopt, {}}},
        {make(Operation::adminCurriculum), {"admin/curriculum/versions", "GET", std::nullopt, {}}},
        {make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt, bundle),
         {"admin/curriculum/versions", "POST", bundle, {}}},
        {make(Operation::adminExportCurriculum, "v1"), {"admin/curriculum/versions/v1", "GET", std::nullopt, {}}},
        {make(Operation::adminPublishCurriculum, "v1"),
         {"admin/curriculum/versions/v1/publish", "POST", std::nullopt, {}}},
        {make(Operation::adminDeleteCurriculum, "v1"), {"admin/curriculum/versions/v1", "DELETE", std::nullopt, {}}},
    };
    // Whole requests are compared, so a stray query item or body fails the row too; the expected
    // path and method identify it in the output.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected) << c.expected.path << " " << c.expected.method;
}

TEST(AdminRequestTest, RulesRefuseBeforeAnyRequestExists) {
    // Exactly the longest accepted identifier; the next row appends one letter to reach 129 bytes.
    const std::string letters128(128, 'a');
    const std::string threeByte43 = [] {
        std::string text;
        for (int i = 0; i < 43; ++i) text += "\xE2\x82\xAC"; // 43 euro signs: 129 bytes
        return text;
    }();
    // Two rows near the end fix the order of the checks: for the identifier "a/b", the role "root"
    // gives the account-change message, while the valid role "user" lets the check go on to the
    // identifier message. The accented row mixes an e followed by a combining mark with a single
    // precomposed letter, and both forms must pass.
    const struct {
        const char* reason;
        // Each request is built inside a callable so that it throws within validationMessage;
        // building it directly in the table would throw before the loop began.
        std::function<void()> build;
        const char* message;
    } cases[] = {
        {"window for an operation that sends none", [] { make(Operation::adminFeedback, std::nullopt, 14); },
         "Choose a 7-day or 30-day window."},
        {"128 bytes pass", [&] { make(Operation::adminDeleteFeedback, letters128); }, "built"},
        {"129 bytes fail", [&] { make(Operation::adminDeleteFeedback, letters128 + "a"); },
         "Choose a valid admin record."},
        {"43 characters of 129 bytes fail", [&] { make(Operation::adminDeleteFeedback, threeByte43); },
         "Choose a valid admin record."},
        {"accented letters and marks pass", [] { make(Operation::adminDeleteFeedback, "Jose\xCC\x81-\xC3\xA9_9"); },
         "built"},
        {"a dot", [] { make(Operation::adminDeleteFeedback, "a.b"); }, "Choose a valid admin record."},
        {"a slash", [] { make(Operation::adminDeleteCurriculum, "../x"); }, "Choose a valid admin record."},
        {"a percent sign", [] { make(Operation::adminExportCurriculum, "a%2Fb"); }, "Choose a valid admin record."},
        {"a leading space", [] { make(Operation::adminPublishCurriculum, " a"); }, "Choose a valid admin record."},
        {"an empty identifier", [] { make(Operation::adminTimeline, ""); }, "Choose a valid admin record."},
        {"no identifier", [] { make(Operation::adminTimeline); }, "Choose a valid admin record."},
        {"role with a capital", [] { make(Operation::adminUpdateUser, "u1", 7, "Admin"); },
         "Choose one valid account change."},
        {"role and status", [] { make(Operation::adminUpdateUser, "u1", 7, "admin", "active"); },
         "Choose one valid account change."},
        {"neither", [] { make(Operation::adminUpdateUser, "u1"); }, "Choose one valid account change."},
        {"bad change before bad identifier", [] { make(Operation::adminUpdateUser, "a/b", 7, "root"); },
         "Choose one valid account change."},
        {"good change, bad identifier", [] { make(Operation::adminUpdateUser, "a/b", 7, "user"); },
         "Choose a valid admin record."},
        {"no upload body", [] { make(Operation::adminUploadCurriculum); }, "Choose a valid curriculum bundle."},
        {"an array", [] { make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt, "[]"); },
         "Choose a valid curriculum bundle."},
        {"copy is an array",
         [] {
             // The structure member is a proper object here, so the array under copy is what
             // causes the refusal.
             make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt,
                  R"({"structure":{},"copy":[]})");
         },
         "Choose a valid curriculum bundle."},
    };
    for (const auto& c : cases) EXPECT_EQ(validationMessage(c.build), c.message) << c.reason;
}

TEST(AdminRequestTest, UploadSizeLimitComesBeforeParsingAndNonJSONKeepsTheReadersError) {
    std::string exact = R"({"structure":{},"copy":{}})";
    // Trailing spaces keep the JSON valid, so only the length is tested. The limit is inclusive,
    // and the body must come back with its padding untrimmed.
    exact.resize(AdminRequest::maximumUploadBytes, ' ');
    EXPECT_EQ(make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt, exact).body, exact);
    // One byte more is refused before the reader sees that the text is not JSON.
    const std::string tooLong(AdminRequest::maximumUploadBytes + 1, 'x');
    // The kind of error proves the order: had parsing come first, a JsonDecodingError would have
    // escaped validationMessage instead of giving this message.
    EXPECT_EQ(validationMessage([&] {
                  make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt, tooLong);
              }),
              "Choose a valid curriculum bundle.");
    // Text that cannot be parsed keeps the reader's error type, unlike "[]", which parses and is
    // then refused as a bundle.
    EXPECT_THROW(make(Operation::adminUploadCurriculum, std::nullopt, 7, std::nullopt, std::nullopt, "not json"),
                 JsonDecodingError);
}

TEST(AdminRequestTest, RelativeReferencePercentEncodesEachSegmentAndQueryItem) {
    // The accented letter is two bytes in UTF-8, C3 and A9, and each byte gets its own escape.
    AdminRequest request = make(Operation::adminTimeline, "Jos\xC3\xA9", 7);
    EXPECT_EQ(request.relativeReference(), "admin/telemetry/users/Jos%C3%A9/timeline?days=7&limit=100");
    // The query is replaced on the finished request, so the reference must be worked out from the
    // current fields at each call. A space becomes %20 and not a plus sign, the characters & = /
    // are escaped inside a value, and an item with no value is written without an equals sign.
    request.query = {{"q", "a b&c=d/e"}, {"flag", std::nullopt}};
    EXPECT_EQ(request.relativeReference(), "admin/telemetry/users/Jos%C3%A9/timeline?q=a%20b%26c%3Dd%2Fe&flag");
}

} // namespace
} // namespace oxa
