/*
 * Checks the telemetry value types and the delivery rules directly, with no pipeline, store or
 * event loop. The JSON tests fix the written form of scalars and queued events and require that
 * reading it back gives an equal value. The policy tests fix how an answer becomes an outcome, how
 * the retry delay grows, how a queue is cut down and which events may share a batch.
 */
#include "application/telemetry/TelemetryDeliveryPolicy.h"
#include "application/telemetry/TelemetryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using N = TelemetryEventName;

// Takes a missing account even for the authenticated scope, which the policy tests need. Each call
// makes a random id, so equality checks have to compare an event with its own copy or decoded
// form.
QueuedTelemetryEvent queued(TelemetryEventScope scope, std::optional<std::string> account, int index = 0) {
    return {Uuid::random(), TelemetrySchema::version, scope, std::move(account), N::appOpened,
            Date{static_cast<double>(index)}, testing::sampleMetadata(), std::nullopt, {}};
}

TEST(TelemetryScalar, ReadsEachJSONKindAsItsOwnCase) {
    // The JSON kind decides the case: 7 is an integer, 7.5 a number and "7" stays a string. A
    // double from the document model remains a number even when whole, as 7.0 shows below.
    EXPECT_EQ(json::decode<TelemetryScalar>(json::parse("7")), TelemetryScalar::integer(7));
    EXPECT_EQ(json::decode<TelemetryScalar>(json::parse("7.5")), TelemetryScalar::number(7.5));
    EXPECT_EQ(json::decode<TelemetryScalar>(json::parse("true")), TelemetryScalar::boolean(true));
    EXPECT_EQ(json::decode<TelemetryScalar>(json::parse("\"7\"")), TelemetryScalar::string("7"));
    EXPECT_THROW(json::decode<TelemetryScalar>(json::parse("[7]")), JsonDecodingError);
    EXPECT_THROW(json::decode<TelemetryScalar>(json::parse("null")), JsonDecodingError);
    // The JSON document model's own values.
    EXPECT_EQ(TelemetryScalar::fromJSONValue(OxaJSONValue(7.0)), TelemetryScalar::number(7.0));
    // Unsupported kinds give an empty result here, whereas decode throws for an array or null.
    EXPECT_FALSE(TelemetryScalar::fromJSONValue(OxaJSONValue::array({})));
    EXPECT_FALSE(TelemetryScalar::fromJSONValue(OxaJSONValue(nullptr)));
}

TEST(TelemetryScalar, WritesBareValues) {
    const TelemetryPayload payload{{"a", TelemetryScalar::string("x")},
                                   {"b", TelemetryScalar::integer(-3)},
                                   {"c", TelemetryScalar::number(0.25)},
                                   {"d", TelemetryScalar::boolean(false)}};
    EXPECT_EQ(json::dump(Json(payload)), R"({"a":"x","b":-3,"c":0.25,"d":false})");
    // An empty payload must be written as an object and not left out, because reading an event
    // back requires the payload key.
    EXPECT_EQ(json::dump(Json(TelemetryPayload{})), "{}");
}

TEST(QueuedTelemetryEvent, LeavesOutAbsentIdentifiersAndReadsBack) {
    ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
    auto event = queued(TelemetryEventScope::publicScope, std::nullopt);
    // Dates count seconds from the start of 2001 in UTC. 86400 seconds is one day, giving 2
    // January, and .123 becomes the milliseconds; they have to survive for the decoded event to
    // equal the original.
    event.occurredAt = Date{86400.123};
    const Json written(event);
    // Absent identifiers leave no key at all, not a null value.
    EXPECT_FALSE(written.contains("accountID"));
    EXPECT_FALSE(written.contains("requestID"));
    EXPECT_EQ(written["occurredAt"], "2001-01-02T00:00:00.123Z");
    EXPECT_EQ(written["scope"], "public");
    EXPECT_EQ(json::decode<QueuedTelemetryEvent>(written), event);

    auto withIdentifiers = event;
    withIdentifiers.scope = TelemetryEventScope::authenticated;
    withIdentifiers.accountID = "user-1";
    withIdentifiers.requestID = "REQ-9";
    EXPECT_EQ(json::decode<QueuedTelemetryEvent>(Json(withIdentifiers)), withIdentifiers);
}

TEST(QueuedTelemetryEvent, RefusesIncompleteOrUnknownText) {
    const Json good = Json(queued(TelemetryEventScope::publicScope, std::nullopt));
    for (const char* key : {"metadata", "payload", "id", "occurredAt", "schemaVersion"}) {
        // A fresh copy each round, so exactly one key is missing when decoding is tried.
        Json missing = good;
        missing.erase(key);
        EXPECT_THROW(json::decode<QueuedTelemetryEvent>(missing), JsonDecodingError) << key;
    }
    Json unknownEvent = good;
    unknownEvent["eventName"] = "app_exploded";
    EXPECT_THROW(json::decode<QueuedTelemetryEvent>(unknownEvent), JsonDecodingError);
    Json unknownScope = good;
    // Scope text is case-sensitive: the written form is "public", so "Public" is refused and not
    // mapped to a default.
    unknownScope["scope"] = "Public";
    EXPECT_THROW(json::decode<QueuedTelemetryEvent>(unknownScope), JsonDecodingError);
}

TEST(TelemetryDeliveryPolicy, OutcomeOfEachAnswer) {
    using O = TelemetrySendOutcome;
    // The rows sit on the edges of the ranges: 200 to 299 count as sent, and 199 and 500 fall to a
    // later retry. Among the 4xx codes, 401 and 403 blame the token and 429 asks for a later try,
    // while the others tested reject the batch.
    const struct {
        TelemetryHTTPResult result;
        O outcome;
    } cases[] = {
        {TelemetryHTTPResult::answered(200), O::sent},          {TelemetryHTTPResult::answered(204), O::sent},
        {TelemetryHTTPResult::answered(299), O::sent},          {TelemetryHTTPResult::answered(401), O::unauthorized},
        {TelemetryHTTPResult::answered(403), O::unauthorized},  {TelemetryHTTPResult::answered(429), O::retryLater},
        {TelemetryHTTPResult::answered(400), O::rejected},      {TelemetryHTTPResult::answered(404), O::rejected},
        {TelemetryHTTPResult::answered(422), O::rejected},      {TelemetryHTTPResult::answered(499), O::rejected},
        {TelemetryHTTPResult::answered(302), O::retryLater},    {TelemetryHTTPResult::answered(199), O::retryLater},
        {TelemetryHTTPResult::answered(500), O::retryLater},    {TelemetryHTTPResult::answered(503), O::retryLater},
        {TelemetryHTTPResult::unanswered(), O::retryLater},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TelemetryDeliveryPolicy::outcome(c.result), c.outcome) << c.result.text();
    EXPECT_EQ(TelemetryHTTPResult::answered(422).text(), "status(422)");
    EXPECT_EQ(TelemetryHTTPResult::unanswered().text(), "unanswered");
}

TEST(TelemetryDeliveryPolicy, RetryDelayDoublesUpToAMinute) {
    // A failure doubles the delay, but never below 2 or above 60: 0 and 1 both give 2, and 32
    // gives 60 instead of 64. After a delivery the result is 1, whatever the delay was.
    const struct {
        int current;
        bool delivered;
        int next;
    } cases[] = {{0, false, 2}, {1, false, 2}, {2, false, 4}, {16, false, 32}, {32, false, 60},
                 {60, false, 60}, {8, true, 1}, {60, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TelemetryDeliveryPolicy::nextRetryDelay(c.current, c.delivered), c.next) << c.current;
}

TEST(TelemetryDeliveryPolicy, SanitizedQueueDropsEventsWithoutTheirAccountThenKeepsTheNewest500) {
    std::vector<QueuedTelemetryEvent> events;
    for (int index = 0; index < 600; ++index)
        events.push_back(index % 12 == 0 ? queued(TelemetryEventScope::authenticated, std::nullopt, index)
                                         : queued(TelemetryEventScope::publicScope, std::nullopt, index));
    // The order of the two steps shows in the size. Cutting first would keep 100 to 599, and
    // dropping the 41 events without an account among them would leave 459 instead of 500.
    const auto sanitized = TelemetryDeliveryPolicy::sanitizedQueue(events);
    ASSERT_EQ(sanitized.size(), 500u);
    // 50 were dropped for want of an account; the oldest 50 of the remaining 550 go too, the
    // last of them event 54.
    EXPECT_EQ(sanitized.front().occurredAt, Date{55});
    EXPECT_EQ(sanitized.back().occurredAt, Date{599});
    for (const auto& event : sanitized) EXPECT_EQ(event.scope, TelemetryEventScope::publicScope);
}

TEST(TelemetryDeliveryPolicy, BatchesHoldOneScopeAndOneAccount) {
    using TelemetryDeliveryPolicy::belongsToBatch;
    const auto publicEvent = queued(TelemetryEventScope::publicScope, std::nullopt);
    const auto alices = queued(TelemetryEventScope::authenticated, "alice");
    const auto orphan = queued(TelemetryEventScope::authenticated, std::nullopt);
    const auto authenticated = TelemetryEventScope::authenticated;
    // The account is ignored for the public scope, so a public event fits even when an account is
    // given.
    EXPECT_TRUE(belongsToBatch(publicEvent, TelemetryEventScope::publicScope, "alice"));
    EXPECT_FALSE(belongsToBatch(publicEvent, authenticated, "alice"));
    EXPECT_TRUE(belongsToBatch(alices, authenticated, "alice"));
    EXPECT_FALSE(belongsToBatch(alices, authenticated, "bob"));
    EXPECT_FALSE(belongsToBatch(alices, authenticated, std::nullopt));
    // Both sides lack an account here, so a plain comparison would call them equal. An
    // authenticated event without an account must still not enter a batch.
    EXPECT_FALSE(belongsToBatch(orphan, authenticated, std::nullopt));
}

} // namespace
} // namespace oxa
