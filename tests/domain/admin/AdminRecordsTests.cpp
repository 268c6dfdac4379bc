#include "domain/admin/AdminUserRecords.h"
#include "domain/admin/CurriculumVersionRecords.h"
#include "domain/admin/FeedbackSubmission.h"
#include "support/ScopedDateDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace oxa {
namespace {

// Reads a body as the service's decoder does: dates only as text, a zone-less time as UTC.
template <class T>
T decodeServiceBody(const std::string& body) {
    ScopedDateDecoding dates(DateDecodingStrategy::serviceText);
    return json::decode<T>(json::parse(body));
}

template <class T>
bool decodes(const std::string& body) {
    try {
        decodeServiceBody<T>(body);
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

const std::string user = R"({"id":"u1","email":"p@example.com","role":"user","status":"active",)"
                         R"("created_at":"2025-01-31T18:04:05.123Z"})";

std::string submission(const std::string& extra) {
    return R"({"id":"f1","user":)" + user + R"(,"message":"Great app","created_at":"2025-03-01T10:15:00Z")" + extra +
           "}";
}

std::string version(const std::string& extra) {
    return R"({"id":"v1","curriculum_version":"2025.1","locale":"en","checksum":"abc","status":"retired",)"
           R"("created_at":"2025-03-01")" + extra + "}";
}

TEST(AdminRecords, FeedbackQueue) {
    const auto queue = decodeServiceBody<FeedbackSubmissionListResponse>(
        R"({"submissions":[)" + submission(R"(,"category":"bug_report","app_version":null)") + "]}");
    ASSERT_EQ(queue.submissions.size(), 1u);
    EXPECT_EQ(queue.submissions[0].category, FeedbackCategory::bugReport);
    EXPECT_EQ(queue.submissions[0].user.email, "p@example.com");
    EXPECT_FALSE(queue.submissions[0].appVersion.has_value());
    EXPECT_FALSE(queue.submissions[0].appBuild.has_value());

    const struct {
        const char* reason;
        std::string body;
        bool loads;
    } cases[] = {
        {"empty queue", R"({"submissions":[]})", true},
        {"no submissions key", R"({})", false},
        {"unknown category fails the whole queue",
         R"({"submissions":[)" + submission(R"(,"category":"feature request")") + "]}", false},
        {"user without email",
         R"({"submissions":[{"id":"f1","category":"general","message":"m","created_at":"2025-03-01",)"
         R"("user":{"id":"u1","role":"user","status":"active","created_at":"2025-03-01"}}]})",
         false},
        {"camelCase key is a missing key",
         R"({"submissions":[{"id":"f1","category":"general","message":"m","createdAt":"2025-03-01","user":)" + user +
             "}]}",
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(decodes<FeedbackSubmissionListResponse>(c.body), c.loads) << c.reason;
}

TEST(AdminRecords, CurriculumVersionsAndDates) {
    const auto row = decodeServiceBody<CurriculumVersionRow>(version(R"(,"schema_version":1,"published_at":null)"));
    EXPECT_EQ(row.status, "retired");
    EXPECT_FALSE(row.publishedAt.has_value());
    EXPECT_FALSE(row.uploadedByEmail.has_value());
    EXPECT_EQ(formatISO8601(row.createdAt), "2025-03-01T00:00:00.000Z");

    const struct {
        const char* createdAt;
        const char* expected; // empty: the body fails
    } dates[] = {
        {"2025-03-01T10:15:00Z", "2025-03-01T10:15:00.000Z"},
        {"2025-03-01T10:15:00.250Z", "2025-03-01T10:15:00.250Z"},
        {"2025-03-01T10:15:00", "2025-03-01T10:15:00.000Z"},
        {"yesterday", ""},
    };
    for (const auto& d : dates) {
        const std::string body = R"({"id":"v1","curriculum_version":"2025.1","schema_version":1,"locale":"en",)"
                                 R"("checksum":"abc","status":"uploaded","created_at":")" +
                                 std::string(d.createdAt) + "\"}";
        if (*d.expected == '\0') {
            EXPECT_FALSE(decodes<CurriculumVersionRow>(body)) << d.createdAt;
        } else {
            EXPECT_EQ(formatISO8601(decodeServiceBody<CurriculumVersionRow>(body).createdAt), d.expected);
        }
    }
    EXPECT_FALSE(decodes<CurriculumVersionRow>(version(R"(,"schema_version":"1")"))) << "digits in a string";

    const std::string emptySection = R"({"added":[],"removed":[],"modified":[]})";
    const std::string upload = R"({"version":)" + version(R"(,"schema_version":1)") +
                               R"(,"diff":{"is_initial":false,"chapters":)" + emptySection + R"(,"lessons":)" +
                               emptySection + R"(,"scenarios":)" + emptySection +
                               R"(,"copy_edits":2,"ranks_changed":true}})";
    EXPECT_EQ(decodeServiceBody<CurriculumUploadResponse>(upload).diff.copyEdits, 2);
    std::string withoutModified = upload;
    withoutModified.replace(withoutModified.rfind(R"(,"modified":[])"), 14, "");
    EXPECT_FALSE(decodes<CurriculumUploadResponse>(withoutModified));
}

TEST(AdminRecords, UsageRowsReadOptionalMilestonesAndIgnoreOtherKeys) {
    const auto usage = decodeServiceBody<AdminTelemetryUsersResponse>(
        R"({"window_days":7,"extra":1,"users":[{"user":)" + user +
        R"(,"installation_count":2,"session_count":5,"hosted_request_count":0,"lastSeenAt":"2025-03-01",)"
        R"("last_leak_opened_at":"2025-03-02T08:00:00","latest_request_id":"R9"}]})");
    ASSERT_EQ(usage.users.size(), 1u);
    const AdminTelemetryUserRow& row = usage.users[0];
    EXPECT_EQ(row.sessionCount, 5);
    EXPECT_FALSE(row.lastSeenAt.has_value()) << "camelCase is not the key";
    ASSERT_TRUE(row.lastLeakOpenedAt.has_value());
    EXPECT_EQ(formatISO8601(*row.lastLeakOpenedAt), "2025-03-02T08:00:00.000Z");
    EXPECT_EQ(row.latestRequestID, "R9");

    EXPECT_FALSE(decodes<AdminTelemetryUsersResponse>(
        R"({"window_days":7,"users":[{"user":)" + user + R"(,"installation_count":2,"session_count":5}]})"))
        << "a missing count fails the body";
}

TEST(AdminRecords, TimelineAndAccountUpdate) {
    const auto timeline = decodeServiceBody<AdminUserTimelineResponse>(
        R"({"user_id":"u1","window_days":30,"items":[{"id":"e1","occurred_at":"2025-03-01T10:00:00.000Z",)"
        R"("kind":"hosted_request","title":"Coach","detail":"turn","error_code":"rate_limited"}]})");
    ASSERT_EQ(timeline.items.size(), 1u);
    EXPECT_EQ(timeline.items[0].errorCode, "rate_limited");
    EXPECT_FALSE(timeline.items[0].installationID.has_value());

    const auto updated = decodeServiceBody<AdminUserRow>(R"({"user":)" + user + R"(,"hosted_request_count":3})");
    EXPECT_EQ(updated.user.id, "u1");
    EXPECT_EQ(updated.hostedRequestCount, 3);
}

} // namespace
} // namespace oxa
