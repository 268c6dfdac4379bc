/*
 * Pins the JSON form of the admin records: which keys each answer needs, how its dates are read
 * and written, and what identifies a row. Bodies go through decodeServiceBody, which sets the
 * service's date strategy around the decode, and some come back through encodeServiceBody to show
 * what is written. The decodes helper turns a refusal into a bool, so the tables can list good and
 * bad bodies side by side. One bad row fails the whole list it stands in, and keys that are not
 * known are ignored.
 */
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
    // The guard needs a name: an unnamed temporary would be gone at the end of this statement,
    // before the decode below runs.
    ScopedDateDecoding dates(DateDecodingStrategy::serviceText);
    return json::decode<T>(json::parse(body));
}

// Encodes as the service's encoder does: dates as ISO 8601 text.
template <class T>
Json encodeServiceBody(const T& value) {
    ScopedDateEncoding dates(DateEncodingStrategy::iso8601);
    Json json;
    // Called unqualified, so the overload is found through the type of the value, and it must run
    // while the date strategy above is in place.
    to_json(json, value);
    return json;
}

// Tells whether a body loads as T, dropping the value. Just a JsonDecodingError counts as a
// refusal; any other exception passes through and fails the test, so it cannot be mistaken for an
// expected false.
template <class T>
bool decodes(const std::string& body) {
    try {
        decodeServiceBody<T>(body);
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

// An account with its required keys, put into larger bodies as the value of their "user" key. Its
// email is what the cases check to see that the nested account was read.
const std::string user = R"({"id":"u1","email":"p@example.com","role":"user","status":"active",)"
                         R"("created_at":"2025-01-31T18:04:05.123Z"})";

// The extra text lands just before the closing brace, so it must start with a comma or be empty.
// The category is left to the caller: without it in the extra text the body lacks a key the record
// reads.
std::string submission(const std::string& extra) {
    return R"({"id":"f1","user":)" + user + R"(,"message":"Great app","created_at":"2025-03-01T10:15:00Z")" + extra +
           "}";
}

// Works like submission(), with schema_version left to the caller so that it can be given as a
// number or as text. The date is a bare day, which the first check of the dates relies on.
std::string version(const std::string& extra) {
    return R"({"id":"v1","curriculum_version":"2025.1","locale":"en","checksum":"abc","status":"retired",)"
           R"("created_at":"2025-03-01")" + extra + "}";
}

TEST(AdminRecords, FeedbackQueue) {
    const auto queue = decodeServiceBody<FeedbackSubmissionListResponse>(
        R"({"submissions":[)" + submission(R"(,"category":"bug_report","app_version":null)") + "]}");
    // Stops the test if the list has another size, since the lines below index its first element.
    ASSERT_EQ(queue.submissions.size(), 1u);
    EXPECT_EQ(queue.submissions[0].category, FeedbackCategory::bugReport);
    EXPECT_EQ(queue.submissions[0].user.email, "p@example.com");
    // One key is null and the other is missing; both read as absent.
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
    // The submission with the unknown category sits alone in its queue, yet the queue fails to
    // load; it does not come back empty. The camelCase row fails because createdAt is ignored as
    // an unknown key and created_at is then missing.
    for (const auto& c : cases) EXPECT_EQ(decodes<FeedbackSubmissionListResponse>(c.body), c.loads) << c.reason;
}

TEST(AdminRecords, CurriculumVersionsAndDates) {
    const auto row = decodeServiceBody<CurriculumVersionRow>(version(R"(,"schema_version":1,"published_at":null)"));
    EXPECT_EQ(row.status, "retired");
    EXPECT_FALSE(row.publishedAt.has_value());
    EXPECT_FALSE(row.uploadedByEmail.has_value());
    // A bare day becomes midnight UTC, and the formatter writes milliseconds even when they are
    // zero.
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
        // Written out in full because version() already fixes created_at, and here the date is
        // what varies.
        const std::string body = R"({"id":"v1","curriculum_version":"2025.1","schema_version":1,"locale":"en",)"
                                 R"("checksum":"abc","status":"uploaded","created_at":")" +
                                 std::string(d.createdAt) + "\"}";
        // An empty expected text marks a date that must be refused; the other rows compare the
        // date after it is read and formatted again. "2025-03-01T10:15:00" has no zone and comes
        // out as the same time with Z.
        if (*d.expected == '\0') {
            EXPECT_FALSE(decodes<CurriculumVersionRow>(body)) << d.createdAt;
        } else {
            EXPECT_EQ(formatISO8601(decodeServiceBody<CurriculumVersionRow>(body).createdAt), d.expected);
        }
    }
    // The number must be a JSON number: "1" in quotes is not converted.
    EXPECT_FALSE(decodes<CurriculumVersionRow>(version(R"(,"schema_version":"1")"))) << "digits in a string";

    // Used for chapters, lessons and scenarios alike, so the upload body holds the "modified" list
    // three times.
    const std::string emptySection = R"({"added":[],"removed":[],"modified":[]})";
    const std::string upload = R"({"version":)" + version(R"(,"schema_version":1)") +
                               R"(,"diff":{"is_initial":false,"chapters":)" + emptySection + R"(,"lessons":)" +
                               emptySection + R"(,"scenarios":)" + emptySection +
                               R"(,"copy_edits":2,"ranks_changed":true}})";
    EXPECT_EQ(decodeServiceBody<CurriculumUploadResponse>(upload).diff.copyEdits, 2);
    std::string withoutModified = upload;
    // rfind picks the last of the three, the one in scenarios. The 14 characters are the whole of
    // that key with its leading comma and empty list, so the body stays valid JSON and fails just
    // for the missing key.
    withoutModified.replace(withoutModified.rfind(R"(,"modified":[])"), 14, "");
    EXPECT_FALSE(decodes<CurriculumUploadResponse>(withoutModified));
}

TEST(AdminRecords, UsageRowsReadOptionalMilestonesAndIgnoreOtherKeys) {
    // Mixes two keys the record does not use, "extra" and "lastSeenAt", with ones it does, to show
    // that the unknown ones neither fail the body nor fill a field.
    const auto usage = decodeServiceBody<AdminTelemetryUsersResponse>(
        R"({"window_days":7,"extra":1,"users":[{"user":)" + user +
        R"(,"installation_count":2,"session_count":5,"hosted_request_count":0,"lastSeenAt":"2025-03-01",)"
        R"("last_leak_opened_at":"2025-03-02T08:00:00","latest_request_id":"R9"}]})");
    ASSERT_EQ(usage.users.size(), 1u);
    const AdminTelemetryUserRow& row = usage.users[0];
    EXPECT_EQ(row.sessionCount, 5);
    EXPECT_FALSE(row.lastSeenAt.has_value()) << "camelCase is not the key";
    ASSERT_TRUE(row.lastLeakOpenedAt.has_value());
    // The milestone had no zone in the body and is read as UTC, as the other service dates are.
    EXPECT_EQ(formatISO8601(*row.lastLeakOpenedAt), "2025-03-02T08:00:00.000Z");
    EXPECT_EQ(row.latestRequestID, "R9");

    // hosted_request_count is missing here. A count of 0, as in the body above, has to be sent; it
    // is not assumed.
    EXPECT_FALSE(decodes<AdminTelemetryUsersResponse>(
        R"({"window_days":7,"users":[{"user":)" + user + R"(,"installation_count":2,"session_count":5}]})"))
        << "a missing count fails the body";
}

TEST(AdminRecords, TimelineAndAccountUpdate) {
    const auto timeline = decodeServiceBody<AdminUserTimelineResponse>(
        R"({"user_id":"u1","window_days":30,"items":[{"id":"e1","occurred_at":"2025-03-01T10:00:00.000Z",)"
        R"("kind":"hosted_request","title":"Coach","detail":"turn","error_code":"rate_limited"}]})");
    ASSERT_EQ(timeline.items.size(), 1u);
    // The error code is optional and given, the installation ID optional and left out, so one item
    // covers both.
    EXPECT_EQ(timeline.items[0].errorCode, "rate_limited");
    EXPECT_FALSE(timeline.items[0].installationID.has_value());

    // An account update is answered with a single row, of the same type as the rows in the user
    // list, and the date of the last hosted request may be missing from it.
    const auto updated = decodeServiceBody<AdminUserRow>(R"({"user":)" + user + R"(,"hosted_request_count":3})");
    EXPECT_EQ(updated.user.id, "u1");
    EXPECT_EQ(updated.hostedRequestCount, 3);
}

// Each record read from a body with every key, then written back: the same keys, dates as the
// service writes them, and optional keys only when present.
TEST(AdminRecords, TheDeclaredAnswersReadAndWriteTheirKeys) {
    // Its date already has milliseconds, so the text is the same after reading and writing. The
    // delivery failure and the friction point below start from shorter dates, which come back
    // longer.
    const std::string failure = R"({"error_code":"rate_limited","provider":"p1","model":"m1","count":4,)"
                                R"("last_seen_at":"2025-03-01T10:15:00.250Z"})";
    // The value is text made for display, with its comma, so it must come back as the same text
    // and not as a number.
    const std::string card = R"({"label":"Active users","value":"1,204"})";
    const std::string delivery = R"({"kind":"timeout","http_status":504,"error_message":"Gateway timeout",)"
                                 R"("last_seen_at":"2025-03-01T10:15:00Z"})";
    const std::string issue = R"({"label":"Import failed","count":12,"last_seen_at":"2025-03-01"})";
    // The day looks like a date but is kept as text: the written form expected below is this same
    // body, with no time added to the day.
    const std::string trend = R"({"day":"2025-03-01","active_users":40,"app_opens":95,"auth_successes":31,)"
                              R"("first_imports":6,"drills_completed":18,"academy_lessons_completed":9,)"
                              R"("play_hands_completed":210,"live_capture_starts":3})";
    // Each kind of row appears at least once, and some lists are empty on purpose, because an
    // empty list has to be written back as [] and not left out.
    const std::string overview = R"({"window_days":7,"ingestion_health":[)" + card + R"(],"activation_funnel":[],)"
                                 R"("journey_timings":[],"live_health":[],"posthog_delivery":[)" + card +
                                 R"(],"posthog_recent_failures":[)" + delivery + R"(],"friction_points":[)" + issue +
                                 R"(],"top_failures":[)" + failure + R"(],"trends":[)" + trend + "]}";

    // The expected forms are parsed into Json and compared as values, so neither spacing nor the
    // order of the keys matters.
    const Json writtenFailure = Json::parse(R"({"error_code":"rate_limited","provider":"p1","model":"m1","count":4,)"
                                            R"("last_seen_at":"2025-03-01T10:15:00.250Z"})");
    const Json writtenCard = Json::parse(card);
    // Differs from the body read above in the date alone: 10:15:00Z comes back as 10:15:00.000Z.
    const Json writtenDelivery = Json::parse(R"({"kind":"timeout","http_status":504,"error_message":"Gateway timeout",)"
                                             R"("last_seen_at":"2025-03-01T10:15:00.000Z"})");
    // The bare day comes back as midnight UTC, so what is written is not always the text that was
    // read.
    const Json writtenIssue = Json::parse(R"({"label":"Import failed","count":12,)"
                                          R"("last_seen_at":"2025-03-01T00:00:00.000Z"})");
    const Json writtenTrend = Json::parse(trend);

    // Decode and encode run in turn for each record on its own first, so when the overview below
    // fails as well, these lines show which row type is to blame.
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<HostedFailure>(failure)), writtenFailure);
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<AdminSummaryCard>(card)), writtenCard);
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<PosthogDeliveryFailureRow>(delivery)), writtenDelivery);
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<AdminTelemetryIssueRow>(issue)), writtenIssue);
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<AdminTelemetryTrendPoint>(trend)), writtenTrend);
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<AdminSummaryResponse>(R"({"cards":[)" + card + "]}")),
              Json::parse(R"({"cards":[)" + card + "]}"));
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<HostedFailureListResponse>(R"({"failures":[)" + failure + "]}")),
              (Json{{"failures", Json::array({writtenFailure})}}));
    // Compares the complete object, so a key that is lost, added or renamed in writing shows up
    // here, as does a row put into the wrong list.
    EXPECT_EQ(encodeServiceBody(decodeServiceBody<AdminTelemetryOverviewResponse>(overview)),
              (Json{{"window_days", 7},
                    {"ingestion_health", Json::array({writtenCard})},
                    {"activation_funnel", Json::array()},
                    {"journey_timings", Json::array()},
                    {"live_health", Json::array()},
                    {"posthog_delivery", Json::array({writtenCard})},
                    {"posthog_recent_failures", Json::array({writtenDelivery})},
                    {"friction_points", Json::array({writtenIssue})},
                    {"top_failures", Json::array({writtenFailure})},
                    {"trends", Json::array({writtenTrend})}}));

    // The date is null on the way in and must be absent in the record, and its key must be missing
    // on the way out, so null does not survive the round trip.
    const auto users = decodeServiceBody<AdminUserListResponse>(
        R"({"users":[{"user":)" + user + R"(,"hosted_request_count":3,"last_hosted_request_at":null}]})");
    ASSERT_EQ(users.users.size(), 1u);
    EXPECT_FALSE(users.users[0].lastHostedRequestAt.has_value());
    const Json writtenUsers = encodeServiceBody(users);
    EXPECT_EQ(writtenUsers["users"][0]["hosted_request_count"], 3);
    EXPECT_FALSE(writtenUsers["users"][0].contains("last_hosted_request_at")) << "an absent date is left out";
    EXPECT_EQ(writtenUsers["users"][0]["user"]["email"], "p@example.com");

    // Without the optional keys, or with them null, a delivery failure loads with both absent
    // and writes neither back.
    for (const std::string& body :
         {std::string(R"({"kind":"dns","last_seen_at":"2025-03-01"})"),
          std::string(R"({"kind":"dns","http_status":null,"error_message":null,"last_seen_at":"2025-03-01"})")}) {
        const auto row = decodeServiceBody<PosthogDeliveryFailureRow>(body);
        EXPECT_FALSE(row.httpStatus.has_value()) << body;
        EXPECT_FALSE(row.errorMessage.has_value()) << body;
        // Both bodies end in the same output, so a reader of the written form cannot tell a null
        // from a missing key.
        EXPECT_EQ(encodeServiceBody(row), Json::parse(R"({"kind":"dns","last_seen_at":"2025-03-01T00:00:00.000Z"})"));
    }
}

TEST(AdminRecords, TheDeclaredAnswersFailAsAWhole) {
    // Has no braces and no trends, so that a case can add trends, leave it out or append further
    // keys before closing the object.
    const std::string emptyOverview = R"("window_days":7,"ingestion_health":[],"activation_funnel":[],)"
                                      R"("journey_timings":[],"live_health":[],"posthog_delivery":[],)"
                                      R"("posthog_recent_failures":[],"friction_points":[],"top_failures":[])";
    const struct {
        const char* reason;
        // The signature of decodes does not depend on its type argument, so a plain function
        // pointer lets each row choose its own record type.
        bool (*decodesBody)(const std::string&);
        std::string body;
        bool loads;
    } cases[] = {
        {"an empty user list", decodes<AdminUserListResponse>, R"({"users":[]})", true},
        {"no users key", decodes<AdminUserListResponse>, R"({})", false},
        {"a user row whose account has no email fails the list", decodes<AdminUserListResponse>,
         R"({"users":[{"user":{"id":"u1","role":"user","status":"active","created_at":"2025-03-01"},)"
         R"("hosted_request_count":0}]})",
         false},
        {"no cards", decodes<AdminSummaryResponse>, R"({"cards":[]})", true},
        {"a card without its value", decodes<AdminSummaryResponse>, R"({"cards":[{"label":"Active users"}]})", false},
        {"a card whose value is a number", decodes<AdminSummaryResponse>,
         R"({"cards":[{"label":"Active users","value":1204}]})", false},
        {"an overview with every list empty", decodes<AdminTelemetryOverviewResponse>,
         "{" + emptyOverview + R"(,"trends":[]})", true},
        {"an overview without trends", decodes<AdminTelemetryOverviewResponse>, "{" + emptyOverview + "}", false},
        {"an overview whose one delivery failure has no date", decodes<AdminTelemetryOverviewResponse>,
         "{" + emptyOverview + R"(,"trends":[],"posthog_recent_failures":[{"kind":"timeout"}]})", false},
        {"a status of 504.0 is the integer 504", decodes<PosthogDeliveryFailureRow>,
         R"({"kind":"timeout","http_status":504.0,"last_seen_at":"2025-03-01"})", true},
        {"a status with a fraction", decodes<PosthogDeliveryFailureRow>,
         R"({"kind":"timeout","http_status":504.5,"last_seen_at":"2025-03-01"})", false},
        {"a status given as text", decodes<PosthogDeliveryFailureRow>,
         R"({"kind":"timeout","http_status":"504","last_seen_at":"2025-03-01"})", false},
        {"a delivery failure's date that is no date", decodes<PosthogDeliveryFailureRow>,
         R"({"kind":"timeout","last_seen_at":"yesterday"})", false},
        {"a friction point's camelCase date is a missing key", decodes<AdminTelemetryIssueRow>,
         R"({"label":"Import failed","count":12,"lastSeenAt":"2025-03-01"})", false},
        {"a friction point's null count", decodes<AdminTelemetryIssueRow>,
         R"({"label":"Import failed","count":null,"last_seen_at":"2025-03-01"})", false},
        {"a hosted failure's count given as text", decodes<HostedFailure>,
         R"({"error_code":"e","provider":"p","model":"m","count":"4","last_seen_at":"2025-03-01"})", false},
        {"a hosted failure without its model", decodes<HostedFailure>,
         R"({"error_code":"e","provider":"p","count":4,"last_seen_at":"2025-03-01"})", false},
        {"a trend point without its live captures", decodes<AdminTelemetryTrendPoint>,
         R"({"day":"2025-03-01","active_users":1,"app_opens":1,"auth_successes":1,"first_imports":1,)"
         R"("drills_completed":1,"academy_lessons_completed":1,"play_hands_completed":1})",
         false},
        {"an empty failure list", decodes<HostedFailureListResponse>, R"({"failures":[]})", true},
        {"no failures key", decodes<HostedFailureListResponse>, R"({"top_failures":[]})", false},
        {"keys beside the listed ones", decodes<HostedFailureListResponse>, R"({"failures":[],"next":"c2"})", true},
    };
    // The overview row with a dateless delivery failure has posthog_recent_failures twice, first
    // empty and then with the bad row, so it tests the date only if the parser keeps the later
    // one. Among the numbers, 504.0 loads because it has no fraction, while 504.5 and "504" are
    // refused; nothing is rounded or converted from text.
    for (const auto& c : cases) EXPECT_EQ(c.decodesBody(c.body), c.loads) << c.reason;
}

TEST(AdminRecords, RowsAreIdentified) {
    // Another account than the shared one, so the "u2" expected below can come from this body
    // alone.
    const std::string user2 = R"({"id":"u2","email":"q@example.com","role":"admin","status":"active",)"
                              R"("created_at":"2025-01-31"})";
    // A user row has no ID of its own and is identified by its account's, so the telemetry row
    // below gives the same "u2" for the same person.
    EXPECT_EQ(decodeServiceBody<AdminUserRow>(R"({"user":)" + user2 + R"(,"hosted_request_count":0})").identity(), "u2");
    EXPECT_EQ(decodeServiceBody<AdminTelemetryUserRow>(R"({"user":)" + user2 +
                                                       R"(,"installation_count":1,"session_count":1,)"
                                                       R"("hosted_request_count":0})")
                  .identity(),
              "u2");
    // A timeline item brings its own ID, which is used as it is.
    EXPECT_EQ(decodeServiceBody<AdminUserTimelineItem>(R"({"id":"e7","occurred_at":"2025-03-01","kind":"app_opened",)"
                                                       R"("title":"Opened","detail":"1.2"})")
                  .identity(),
              "e7");
    // The label alone is the identity, so it stays the same when the value changes; the friction
    // point below follows the same rule and ignores its count and date.
    EXPECT_EQ(decodeServiceBody<AdminSummaryCard>(R"({"label":"Active users","value":"40"})").identity(), "Active users");
    EXPECT_EQ(
        decodeServiceBody<AdminTelemetryIssueRow>(R"({"label":"Import failed","count":2,"last_seen_at":"2025-03-01"})")
            .identity(),
        "Import failed");
    // Code, provider and model are joined with hyphens in this order. The count and the date are
    // not part of it, so a failure that happens again keeps its identity.
    EXPECT_EQ(decodeServiceBody<HostedFailure>(R"({"error_code":"rate_limited","provider":"p1","model":"m1",)"
                                               R"("count":4,"last_seen_at":"2025-03-01"})")
                  .identity(),
              "rate_limited-p1-m1");

    // Kind, hyphen and the date in seconds since 1970, with at least one decimal. Midnight on that
    // day is 1740787200, and 10:15 adds 36900 seconds, which gives 1740824100. Date itself counts
    // from 2001, so its raw value cannot be used here. The half second must survive, or two
    // failures of one kind within the same second would share an identity.
    const struct {
        const char* lastSeenAt;
        const char* identity;
    } deliveries[] = {
        {"2025-03-01T10:15:00Z", "timeout-1740824100.0"},
        {"2025-03-01T10:15:00.500Z", "timeout-1740824100.5"},
        {"2025-03-01T10:15:00", "timeout-1740824100.0"}, // no zone: UTC
        {"2025-03-01", "timeout-1740787200.0"},
    };
    for (const auto& d : deliveries)
        EXPECT_EQ(decodeServiceBody<PosthogDeliveryFailureRow>(R"({"kind":"timeout","last_seen_at":")" +
                                                               std::string(d.lastSeenAt) + "\"}")
                      .identity(),
                  d.identity)
            << d.lastSeenAt;

    const std::string trend = R"({"day":"2025-03-01","active_users":0,"app_opens":0,"auth_successes":0,)"
                              R"("first_imports":0,"drills_completed":0,"academy_lessons_completed":0,)"
                              R"("play_hands_completed":0,"live_capture_starts":0})";
    // The day's text is used unchanged, so here the date is not turned into seconds as it is for a
    // delivery failure.
    EXPECT_EQ(decodeServiceBody<AdminTelemetryTrendPoint>(trend).identity(), "2025-03-01");
}

} // namespace
} // namespace oxa
