/*
 * Pins down how contract values become text and come back: date-times, sorted keys, token
 * estimates, JSON values and their hash, nesting depth and the length limits. A small dated record
 * carries the date tests through the whole encoder and decoder, so errors can be checked together
 * with the path of the field they arose in. Refusals are checked by kind and message where callers
 * could tell them apart, and otherwise only by exception type.
 */
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaContractLimits.h"
#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaManifest.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace oxa {
namespace {

// The smallest record with a date in it. Its one key, "at", is the coding path a failed read has
// to report.
struct DatedRecord {
    Date at;
    friend bool operator==(const DatedRecord&, const DatedRecord&) = default;
};
// This function and the next are found through the namespace of their argument, so they have to
// stay in the same namespace as the record.
void to_json(Json& json, const DatedRecord& value) { json = Json{{"at", value.at}}; }
void from_json(const Json& json, DatedRecord& value) { value.at = json::required<Date>(json, "at"); }

// 2024-05-01T12:34:56Z
const Date mayFirstNoon = dateFromCivil({2024, 5, 1, 12, 34, 56, 0});

// A whole second still gets its .000, so every written date-time has the same length and form.
TEST(OxaContractCoding, WritesDateTimesWithThreeFractionDigitsInUTC) {
    EXPECT_EQ(OxaContractCoding::encode(DatedRecord{mayFirstNoon.addingSeconds(0.789)}), R"({"at":"2024-05-01T12:34:56.789Z"})");
    EXPECT_EQ(OxaContractCoding::encode(DatedRecord{mayFirstNoon}), R"({"at":"2024-05-01T12:34:56.000Z"})");
    EXPECT_EQ(OxaContractCoding::encodeDate(mayFirstNoon), "2024-05-01T12:34:56.000Z");
}

// Offsets are taken off to reach UTC: 14:34:56+02:00 less two hours and 10:04:56-02:30 plus two
// and a half hours are both 12:34:56Z.
TEST(OxaContractCoding, ReadsRFC3339DateTimesOnly) {
    const struct {
        std::string text;
        std::optional<Date> date; // none: refused
    } cases[] = {
        {"2024-05-01T12:34:56Z", mayFirstNoon},
        {"2024-05-01T12:34:56.789Z", mayFirstNoon.addingSeconds(0.789)},
        {"2024-05-01T14:34:56+02:00", mayFirstNoon},
        {"2024-05-01T10:04:56-02:30", mayFirstNoon},
        {"2024-05-01", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-05-01T12:34:56", std::nullopt},       // no zone
        {"2024-05-01T14:34:56+0200", std::nullopt},  // an offset without its colon
        {"2024-05-01 12:34:56Z", std::nullopt},      // a space for the T
        {"2024-02-30T12:34:56Z", std::nullopt},      // no such day
    };
    for (const auto& c : cases) {
        // The text goes in unescaped, so a new case must not contain a quote or a backslash.
        const std::string document = R"({"at":")" + c.text + R"("})";
        if (c.date) {
            // Each text is read twice, once as a field of a document and once alone, so both ways
            // in accept and refuse the same texts.
            EXPECT_EQ(OxaContractCoding::decode<DatedRecord>(document).at, *c.date) << c.text;
            EXPECT_EQ(OxaContractCoding::decodeDate(c.text), *c.date) << c.text;
            continue;
        }
        try {
            OxaContractCoding::decode<DatedRecord>(document);
            ADD_FAILURE() << c.text << " was read";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted) << c.text;
            EXPECT_EQ(error.debugDescription(), "Not an RFC 3339 date-time: " + c.text);
            EXPECT_EQ(error.codingPath(), "at");
        }
        EXPECT_THROW(OxaContractCoding::decodeDate(c.text), JsonDecodingError) << c.text;
    }
    // A date-time is text in the contract; a number is refused.
    EXPECT_THROW(OxaContractCoding::decode<DatedRecord>(R"({"at":12})"), JsonDecodingError);
}

// Sorting makes the output independent of the order in which keys were added: b goes in first and
// comes out last.
TEST(OxaContractCoding, SortsKeysAndLeavesTheSlashAlone) {
    EXPECT_EQ(OxaContractCoding::encode(Json{{"b", 1}, {"a", "a/b"}}), R"({"a":"a/b","b":1})");
}

TEST(OxaContractCoding, EstimatesAQuarterTokenPerByteRoundedUp) {
    // {"a":"bc"} is 10 bytes; "abcdefg" with its quotes is 9.
    EXPECT_EQ(OxaContractCoding::estimatedTokens(std::string("abcdefg")), 3);
    // These are byte counts, passed straight in. Four bytes still make one token and the fifth
    // starts another, so 12 gives 3 and 13 gives 4.
    const std::vector<std::pair<size_t, int64_t>> cases{{1, 1}, {4, 1}, {5, 2}, {9, 3}, {10, 3}, {12, 3}, {13, 4}, {400, 100}};
    for (const auto& [bytes, tokens] : cases) EXPECT_EQ(OxaContractCoding::estimatedTokens(bytes), tokens) << bytes;
}

TEST(OxaContractCoding, TurnsRecordsIntoJSONValuesWithTheirDatesAsText) {
    EXPECT_EQ(OxaJSONValue::fromEncodable(DatedRecord{mayFirstNoon}),
              OxaJSONValue::object({{"at", "2024-05-01T12:34:56.000Z"}}));
}

// Values that compare equal must hash equal, or a hash set would fail to find them. Zero and minus
// zero are the hard pair: they are equal but differ in their bits, so hashing the raw bits would
// break the rule.
TEST(OxaJSONValue, HashesAsItCompares) {
    const std::vector<std::pair<OxaJSONValue, OxaJSONValue>> equal{
        {OxaJSONValue(0.0), OxaJSONValue(-0.0)},
        {OxaJSONValue::object({{"b", 1}, {"a", OxaJSONValue::array({true, nullptr})}}),
         OxaJSONValue::fromJSONText(R"({"a":[true,null],"b":1})")},
        {OxaJSONValue("x"), OxaJSONValue(std::string("x"))},
    };
    for (const auto& [a, b] : equal) {
        ASSERT_EQ(a, b);
        EXPECT_EQ(std::hash<OxaJSONValue>{}(a), std::hash<OxaJSONValue>{}(b));
    }
    // Distinct values land in distinct buckets of a set: the integer 1 and the number 1.0 among them.
    const std::unordered_set<OxaJSONValue> values{OxaJSONValue(1), OxaJSONValue(1.0), OxaJSONValue("1"),
                                                  OxaJSONValue(true), OxaJSONValue(), OxaJSONValue::array({1}),
                                                  OxaJSONValue::object({{"1", 1}})};
    // Seven values go in and seven stay, so no two of them compare equal, not even 1, 1.0, "1" and
    // true.
    EXPECT_EQ(values.size(), 7u);
}

TEST(OxaJSONValue, RefusesWhatIsNoJSONValue) {
    try {
        // A binary value can be held in memory by the Json type but has no form in JSON text, so
        // it can only be built in code.
        Json binary = Json::binary({1, 2});
        binary.get<OxaJSONValue>();
        ADD_FAILURE() << "a binary value was read";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.debugDescription(), "Unsupported JSON value");
    }
}

// A document the app built itself (not only text) is held to the same limit.
TEST(OxaJSONValue, ReadsArraysAndObjectsNestedToTheLimitAndNoDeeper) {
    // Builds from the inside out with a loop, so building needs no recursion even at 20000 levels.
    // A depth of 2 with arrays gives [[1]].
    const auto nestedDocument = [](size_t depth, bool objects) {
        Json value = 1;
        for (size_t level = 0; level < depth; ++level) {
            Json outer = objects ? Json::object() : Json::array();
            if (objects) outer["a"] = std::move(value);
            else outer.push_back(std::move(value));
            value = std::move(outer);
        }
        return value;
    };
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        OxaJSONValue read = nestedDocument(64, objects).get<OxaJSONValue>();
        size_t depth = 0;
        // Steps inward until it meets the integer 1 at the core, the only level with an integer
        // value. Each container passed adds one to the depth, so 64 containers give 64.
        for (const OxaJSONValue* level = &read; !level->intValue(); ++depth)
            level = objects ? level->member("a") : &level->arrayValue()->front();
        EXPECT_EQ(depth, 64u);
        // 65 is the first depth past the limit; 20000 shows that a far deeper value ends in the
        // same error.
        for (const size_t tooDeep : {65, 20000}) {
            try {
                nestedDocument(tooDeep, objects).get<OxaJSONValue>();
                ADD_FAILURE() << tooDeep << " levels read";
            } catch (const JsonDecodingError& error) {
                EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
                EXPECT_EQ(error.debugDescription(), "The value nests deeper than 64 levels.");
            }
        }
        // The brackets are never closed, so this text is malformed as well as deep; it has to end
        // in an exception and not in an exhausted stack.
        EXPECT_THROW(OxaJSONValue::fromJSONText(std::string(200000, '[')), JsonDecodingError);
    }
}

// The digest is written out, not computed, so a change in either the canonical text or the hash
// shows up here.
TEST(OxaManifestHash, OfTheEmptyObjectIsTheDigestOfItsTwoCharacters) {
    EXPECT_EQ(OxaManifestHash::compute(OxaJSONValue(OxaJSONValue::Object{})),
              "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
}

TEST(OxaContractLimits, CutsUserPerceivedCharacters) {
    // The flag takes eight bytes in UTF-8 but counts as one character, so 79 letters and a flag
    // are 87 bytes and still fit a limit of 80. In the last case below, the carriage return and
    // line feed also count as one: 78 letters, the line break and b make 80, and c is cut.
    const std::string flag = "\U0001F1FA\U0001F1F8"; // one character of two scalars
    const std::string letters79(79, 'a');
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {letters79 + flag, letters79 + flag},                  // 80 characters: kept whole
        {letters79, letters79},                                // 79
        {letters79 + flag + "b", letters79 + flag},            // 81: the last is cut
        {std::string(80, 'a') + flag, std::string(80, 'a')},   // the flag is never split
        {std::string(78, 'a') + "\r\n" + "bc", std::string(78, 'a') + "\r\n" + "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OxaContractLimits::cut(c.text, OxaContractLimits::maxElementLabelLength), c.kept) << c.text.size();
    // The transcript tail of 30 messages keeps the newest 24: 7 to 30.
    std::vector<int> messages(30);
    for (int i = 0; i < 30; ++i) messages[i] = i + 1;
    const auto tail = OxaContractLimits::last(messages, OxaContractLimits::maxTranscriptTail);
    // Fatal, because front and back need a tail that is not empty.
    ASSERT_EQ(tail.size(), 24u);
    EXPECT_EQ(tail.front(), 7);
    EXPECT_EQ(tail.back(), 30);
}

} // namespace
} // namespace oxa
