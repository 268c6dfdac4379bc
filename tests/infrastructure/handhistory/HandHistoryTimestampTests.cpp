#include "infrastructure/handhistory/HandHistoryTimestamp.h"
#include "infrastructure/handhistory/ParseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

Date utcDate(int year, int month, int day, int hour, int minute, int second) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, second, 0});
}

std::string header(const std::string& times) {
    return "PokerStars Hand #2501: Hold'em No Limit ($0.01/$0.02 USD) - " + times;
}

TEST(PokerStarsTimestamp, ResolvesAndReconcilesThePrimaryAndBracketedTimes) {
    struct Case {
        const char* times;
        Date date;
        int offset;
        const char* abbreviation;
    };
    const std::vector<Case> cases{
        {"2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]", utcDate(2024, 1, 15, 19, 30, 0), 3600, "CET"},
        {"2024/07/15 20:30:00 CEST [2024/07/15 14:30:00 ET]", utcDate(2024, 7, 15, 18, 30, 0), 7200, "CEST"},
        {"2024/01/15 14:30:00 ET", utcDate(2024, 1, 15, 19, 30, 0), -18000, "ET"},
        {"2024/07/15 14:30:00 ET", utcDate(2024, 7, 15, 18, 30, 0), -14400, "ET"},
        {"2024/07/15 14:30:00 EST", utcDate(2024, 7, 15, 19, 30, 0), -18000, "EST"},
        // An unknown primary label stands for the offset between the two times.
        {"2024/01/15 20:30:00 XYZ [2024/01/15 14:30:00 ET]", utcDate(2024, 1, 15, 19, 30, 0), 3600, "XYZ"},
        {"2024/01/15 20:30:00 XYZ [2024/01/15 14:30:00 UTC]", utcDate(2024, 1, 15, 14, 30, 0), 21600, "XYZ"},
        // The widest offset the offset syntax writes, either side.
        {"2024/01/16 05:29:00 XYZ [2024/01/15 14:30:00 UTC]", utcDate(2024, 1, 15, 14, 30, 0), 53940, "XYZ"},
        {"2024/01/14 23:31:00 XYZ [2024/01/15 14:30:00 UTC]", utcDate(2024, 1, 15, 14, 30, 0), -53940, "XYZ"},
        // A bracketed part that does not resolve is left out.
        {"2024/01/15 20:30:00 CET [2024/01/15 14:30:00 XYZ]", utcDate(2024, 1, 15, 19, 30, 0), 3600, "CET"},
        {"2024/01/15 20:30:00 CET [2024/13/15 14:30:00 ET]", utcDate(2024, 1, 15, 19, 30, 0), 3600, "CET"},
        {"2024/01/15 9:30:00 UTC", utcDate(2024, 1, 15, 9, 30, 0), 0, "UTC"},
    };
    for (const Case& c : cases) {
        const PokerStarsParsedTimestamp parsed = parsePokerStarsTimestamp(header(c.times));
        EXPECT_EQ(parsed.date, c.date) << c.times;
        EXPECT_EQ(parsed.sourceTimeZoneOffsetSeconds, c.offset) << c.times;
        EXPECT_EQ(parsed.sourceTimeZoneAbbreviation, c.abbreviation) << c.times;
    }
}

TEST(PokerStarsTimestamp, FailsWithTheMessageOfItsCase) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases{
        {header("2024/01/15 20:30:00 XYZ"), "Unsupported timestamp zone 'XYZ'"},
        // An unknown label implies the offset between the two times; no zone is that far off
        // (a local date thousands of years away overflowed the offset).
        {header("4024/01/15 20:30:00 XYZ [2024/01/15 14:30:00 ET]"), "Unsupported timestamp zone 'XYZ'"},
        {header("2024/01/16 05:30:00 XYZ [2024/01/15 14:30:00 UTC]"), "Unsupported timestamp zone 'XYZ'"},
        {header("2024/01/15 20:30:00 CET [2024/01/15 14:31:00 ET]"),
         "Timestamp zones disagree between 'CET' and 'ET'"},
        {header("2024/13/15 20:30:00 CET [2024/01/15 14:30:00 ET]"),
         "Unparseable timestamp '2024/13/15 20:30:00'"},
        {"PokerStars Hand #2501: Hold'em No Limit ($0.01/$0.02 USD)", "Missing timestamp"},
        {header("2024/01/15 20:30:00 cet"), "Missing timestamp"},
        {header("2024/01/15 20:30:00"), "Missing timestamp"},
        // A skipped wall time in the only named zone resolves nothing.
        {header("2024/03/10 02:30:00 ET"), "Unsupported timestamp zone 'ET'"},
    };
    for (const Case& c : cases) {
        try {
            parsePokerStarsTimestamp(c.line);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const ParseError& error) {
            EXPECT_EQ(error.kind(), ParseError::Kind::invalidFormat) << c.line;
            EXPECT_EQ(error.message(), c.message) << c.line;
        }
    }
}

TEST(PokerStarsTimestamp, TwoLabelsNamingTheSameInstantAgree) {
    const auto parsed = parsePokerStarsTimestamp(header("2024/01/15 20:30:00 CET [2024/01/15 19:30:00 GMT]"));
    EXPECT_EQ(parsed.date, utcDate(2024, 1, 15, 19, 30, 0));
    EXPECT_EQ(parsed.sourceTimeZoneOffsetSeconds, 3600);
}

} // namespace
} // namespace oxa
