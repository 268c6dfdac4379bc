/*
 * Takes JSON from text to typed values and back, checking number limits, optional fields, dates
 * and the error a refused read reports. Sample, with its to_json and from_json, is the object sent
 * through json::encode, json::dump, json::parse and json::decode. Parsing and decoding both fail
 * with JsonDecodingError, while values that JSON cannot hold fail with JsonEncodingError. The date
 * tests change the strategy through scoped objects, so a change ends with the block that made it.
 */
#include "support/Json.h"
#include "support/JsonNesting.h"
#include "support/ScopedDateDecoding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace oxa {
namespace {

struct Sample {
    std::string name;
    int64_t count = 0;
    std::optional<double> ratio;
    std::vector<int> values;
};

void to_json(Json& json, const Sample& sample) {
    json = Json::object();
    json["name"] = sample.name;
    json["count"] = sample.count;
    // An empty optional writes no key at all, not a null.
    json::putOptional(json, "ratio", sample.ratio);
    json["values"] = sample.values;
}

void from_json(const Json& json, Sample& sample) {
    sample.name = json::required<std::string>(json, "name");
    sample.count = json::required<int64_t>(json, "count");
    // A missing key and an explicit null both give an empty optional, but a value of another type
    // still throws.
    sample.ratio = json::optional<double>(json, "ratio");
    sample.values = json::required<std::vector<int>>(json, "values");
}

// Integral is judged by value, not spelling: 1.0 reads as 1, while 1.5, a boolean and a quoted
// digit are refused. The two long numbers stand on either side of the int64_t limit, and the one
// past it must throw rather than wrap to a negative value.
TEST(Json, IntegerFieldsTakeOnlyIntegralNumbers) {
    const struct {
        const char* json;
        std::optional<int64_t> value;
    } cases[] = {
        {"1", 1},
        {"1.0", 1},
        {"-3", -3},
        {"1.5", std::nullopt},
        {"true", std::nullopt},
        {"\"1\"", std::nullopt},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const auto& c : cases) {
        const Json value = json::parse(c.json);
        if (c.value) {
            EXPECT_EQ(json::asInt(value), *c.value) << c.json;
        } else {
            EXPECT_THROW(json::asInt(value), JsonDecodingError) << c.json;
        }
    }
}

TEST(Json, NarrowIntegersRefuseOutOfRangeValues) {
    EXPECT_EQ(json::decode<int>(json::parse("2147483647")), 2147483647);
    EXPECT_EQ(json::decode<int>(json::parse("-18000")), -18000);
    EXPECT_THROW(json::decode<int>(json::parse("2147483648")), JsonDecodingError);
    EXPECT_THROW(json::decode<unsigned>(json::parse("-1")), JsonDecodingError);
    // This is the largest unsigned 64-bit value. It has to throw, since a plain cast to int64_t
    // would turn it into -1.
    EXPECT_THROW(json::asInt(json::parse("18446744073709551615")), JsonDecodingError);
}

// Text that is not JSON we can read fails as a decoding error, whatever the library calls it:
// a number beyond a double's range is reported by the library as out of range, not as a
// syntax error, and once escaped every caller that expects a decoding error.
TEST(Json, UnreadableTextIsADecodingError) {
    for (const char* text : {"{\"a\":", "1e999", "-22222e2222222222", "{\"n\":8345661e1897}", "[1,2,1E400]"})
        EXPECT_THROW(json::parse(text), JsonDecodingError) << text;
}

// Wraps inner in depth pairs of brackets, so nested(2, "[", "1", "]") gives "[[1]]". An empty
// close would leave the levels open.
std::string nested(size_t depth, std::string_view open, std::string_view inner, std::string_view close) {
    std::string text;
    for (size_t level = 0; level < depth; ++level) text += open;
    text += inner;
    for (size_t level = 0; level < depth; ++level) text += close;
    return text;
}

// Nesting is counted on brackets outside strings; a document deeper than the limit is refused
// before the library walks it, whatever the depth.
TEST(Json, DocumentsNestingDeeperThanTheLimitAreDecodingErrors) {
    struct Case {
        const char* what;
        std::string text;
        bool reads;
    };
    // Depth is the number of levels open at once, not the number of brackets. Two runs of 40
    // inside one array open 81 brackets but reach only 41, and 63 inside one array reaches exactly
    // 64. The 500 brackets in the string would break the limit if they were counted.
    const std::vector<Case> cases = {
        {"arrays at the limit", nested(64, "[", "1", "]"), true},
        {"arrays one past it", nested(65, "[", "1", "]"), false},
        {"objects at the limit", nested(64, "{\"a\":", "1", "}"), true},
        {"objects one past it", nested(65, "{\"a\":", "1", "}"), false},
        {"brackets inside a string", "[\"" + std::string(500, '[') + "\\\"{{{\"]", true},
        {"closed levels do not add up", "[" + nested(40, "[", "1", "]") + "," + nested(40, "[", "1", "]") + "]", true},
        {"siblings at the limit", "[" + nested(63, "[", "1", "]") + "," + nested(63, "{\"b\":", "1", "}") + "]", true},
        {"twenty thousand levels", nested(20000, "[", "", "]"), false},
        {"two hundred thousand unclosed", std::string(200000, '['), false},
    };
    for (const Case& c : cases) {
        if (c.reads) {
            EXPECT_NO_THROW(json::parse(c.text)) << c.what;
            continue;
        }
        try {
            json::parse(c.text);
            // ADD_FAILURE records the failure and goes on, so one bad case does not hide the ones
            // after it; FAIL would leave the test.
            ADD_FAILURE() << c.what << " read";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted) << c.what;
        }
    }
}

TEST(Json, ObjectsRoundTripAndLeaveOutAbsentOptionals) {
    const Sample sample{"a/b", 3, std::nullopt, {1, 2}};
    const std::string text = json::dump(json::encode(sample));
    // The text itself is searched because a null ratio would also decode as absent and pass the
    // check further down.
    EXPECT_EQ(text.find("ratio"), std::string::npos);
    const Sample back = json::decode<Sample>(json::parse(text));
    EXPECT_EQ(back.name, "a/b");
    EXPECT_EQ(back.count, 3);
    EXPECT_FALSE(back.ratio);
    EXPECT_EQ(back.values, (std::vector<int>{1, 2}));
}

TEST(Json, MissingRequiredKeyFailsWithItsPath) {
    try {
        json::decode<std::vector<Sample>>(json::parse(R"([{"name":"x","count":1,"values":[]},{"name":"y","values":[]}])"));
        FAIL() << "expected a decoding error";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::keyNotFound);
        // The path joins the array index, counted from zero, and the key. The first element is
        // complete, so the error must point at element 1.
        EXPECT_EQ(error.codingPath(), "1.count");
    }
}

// Null stands for absent only where the field is optional: the same null in the required count
// throws, and so does a string in ratio.
TEST(Json, NullOptionalReadsAsAbsentButWrongTypeFails) {
    EXPECT_FALSE(json::decode<Sample>(json::parse(R"({"name":"x","count":1,"ratio":null,"values":[]})")).ratio);
    EXPECT_THROW(json::decode<Sample>(json::parse(R"({"name":"x","count":1,"ratio":"1","values":[]})")),
                 JsonDecodingError);
    EXPECT_THROW(json::decode<Sample>(json::parse(R"({"name":"x","count":null,"values":[]})")), JsonDecodingError);
}

TEST(Json, UnknownKeysAreIgnored) {
    EXPECT_EQ(json::decode<Sample>(json::parse(R"({"name":"x","count":2,"values":[],"extra":{}})")).count, 2);
}

TEST(Json, NonFiniteNumbersFailToEncode) {
    // JSON has no way to write NaN or infinity. Encoding and dumping share one expression, so
    // either step may be the one that throws.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        Sample sample{"x", 1, bad, {}};
        EXPECT_THROW(json::dump(json::encode(sample)), JsonEncodingError);
    }
}

TEST(Json, MalformedTextIsADecodingError) {
    EXPECT_THROW(json::parse("{\"a\":"), JsonDecodingError);
}

TEST(Json, DatesFollowTheActiveEncodingStrategy) {
    // A Date counts seconds from the start of 2001 in UTC, so 12.5 is written as 00:00:12.500 on
    // that day.
    const Date date{12.5};
    EXPECT_EQ(json::dump(json::encode(date)), "12.5");
    {
        ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
        EXPECT_EQ(json::dump(json::encode(date)), "\"2001-01-01T00:00:12.500Z\"");
    }
    // The scoped object ended with the block, so dates are written as plain numbers again.
    EXPECT_EQ(json::dump(json::encode(date)), "12.5");
    // Reading does not depend on the encoding strategy: ISO text is accepted here although dates
    // are being written as numbers. A day without a time means its midnight, so January 2 is 86400
    // seconds.
    EXPECT_EQ(json::decode<Date>(json::parse("\"2001-01-01T00:00:12.500Z\"")), date);
    EXPECT_EQ(json::decode<Date>(json::parse("\"2001-01-02\"")), Date{86400});
    EXPECT_THROW(json::decode<Date>(json::parse("\"yesterday\"")), JsonDecodingError);
}

TEST(Json, ServiceDecodingReadsDatesOnlyFromText) {
    ScopedDateDecoding service(DateDecodingStrategy::serviceText);
    // Text without a zone is taken as UTC, which gives exactly 12 seconds.
    EXPECT_EQ(json::decode<Date>(json::parse("\"2001-01-01T00:00:12\"")), Date{12});
    EXPECT_THROW(json::decode<Date>(json::parse("12.5")), JsonDecodingError);
    try {
        json::decode<Date>(json::parse("\"12/01/2001\""));
        FAIL() << "a date text no rule reads must fail";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.debugDescription(), "Invalid date: 12/01/2001");
    }
}

TEST(Json, DoublesRoundTripExactly) {
    // Values such as 0.1 have no exact binary form, so the written text must carry enough digits
    // to lead back to the same double. The comparison is exact on purpose; a tolerance would hide
    // a lost digit.
    for (double value : {0.1, 1.0 / 3.0, 736'345'800.123456789, -1e-300}) {
        EXPECT_EQ(json::decode<double>(json::parse(json::dump(json::encode(value)))), value);
    }
}

} // namespace
} // namespace oxa
