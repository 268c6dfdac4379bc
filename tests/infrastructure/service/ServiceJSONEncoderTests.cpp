#include "infrastructure/service/ServiceJSONDecoder.h"
#include "infrastructure/service/ServiceJSONEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

struct Envelope {
    std::string path;
    Date sentAt;
    std::optional<double> score;
};

void to_json(Json& json, const Envelope& envelope) {
    json = Json::object();
    json["path"] = envelope.path;
    json["sentAt"] = envelope.sentAt;
    json::putOptional(json, "score", envelope.score);
}

Date date(int64_t year, int month, int day, int hour, int minute, int second, int millisecond) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, second, millisecond});
}

TEST(ServiceJSONEncoderTest, DatesAreISOTextWithMillisecondsAndSlashesAreEscaped) {
    const auto encoder = makeServiceJSONEncoder();
    const Envelope envelope{"v1/auth/me", date(2024, 5, 1, 12, 34, 56, 789), 1.5};
    const std::string text = encoder.encode(envelope);
    EXPECT_NE(text.find(R"("path":"v1\/auth\/me")"), std::string::npos) << text;
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_EQ(json::parse(text), json::parse(R"({"path":"v1/auth/me","sentAt":"2024-05-01T12:34:56.789Z","score":1.5})"));
}

TEST(ServiceJSONEncoderTest, WholeSecondsStillCarryThreeFractionDigits) {
    EXPECT_EQ(makeServiceJSONEncoder().encode(date(2024, 5, 1, 12, 34, 56, 0)), R"("2024-05-01T12:34:56.000Z")");
}

TEST(ServiceJSONEncoderTest, AbsentOptionalsAreLeftOut) {
    EXPECT_EQ(makeServiceJSONEncoder().encode(Envelope{"a", Date{0}, std::nullopt}),
              R"({"path":"a","sentAt":"2001-01-01T00:00:00.000Z"})");
}

TEST(ServiceJSONEncoderTest, NonFiniteNumbersAreRefused) {
    const auto encoder = makeServiceJSONEncoder();
    EXPECT_THROW(encoder.encode(Envelope{"a", Date{0}, std::numeric_limits<double>::quiet_NaN()}),
                 JsonEncodingError);
    EXPECT_THROW(encoder.encode(Envelope{"a", Date{0}, std::numeric_limits<double>::infinity()}),
                 JsonEncodingError);
}

// An answer is read whole or refused: a body nesting past the limit is a decoding error like
// any other text that is not JSON, however deep, and never runs the reader out of stack.
TEST(ServiceJSONDecoderTest, AnAnswerNestingPastTheLimitIsRefused) {
    for (const size_t depth : {65, 200000}) {
        SCOPED_TRACE(depth);
        try {
            makeServiceJSONDecoder().decode<std::vector<int>>(std::string(depth, '[') + std::string(depth, ']'));
            ADD_FAILURE() << "read";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.debugDescription(), "The given data was not valid JSON. It nests deeper than 64 levels.");
        }
    }
}

TEST(ServiceJSONEncoderTest, EncodersAreIndependentAndLeaveTheDatabaseDateFormAlone) {
    const auto first = makeServiceJSONEncoder();
    const auto second = makeServiceJSONEncoder();
    EXPECT_EQ(first.encode(Date{1.5}), second.encode(Date{1.5}));
    // The ISO date form holds only for the call, so a record encoded afterwards on this
    // thread still writes seconds since 2001.
    EXPECT_THROW(first.encode(Envelope{"a", Date{0}, std::numeric_limits<double>::infinity()}),
                 JsonEncodingError);
    EXPECT_EQ(json::dump(json::encode(Date{1.5})), "1.5");
}

} // namespace
} // namespace oxa
