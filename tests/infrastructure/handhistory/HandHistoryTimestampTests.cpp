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
        // Either side of the hour Europe skipped on 2024-03-31 (02:00 CET became 03:00 CEST).
        {"2024/03/31 1:59:59 CET", utcDate(2024, 3, 31, 0, 59, 59), 3600, "CET"},
        {"2024/03/31 3:00:00 CET", utcDate(2024, 3, 31, 1, 0, 0), 7200, "CET"},
        // A time its zone skipped is read by the bracketed time, as an unknown label is: the
        // primary label then stands for the offset between the two.
        {"2024/03/31 2:30:00 CET [2024/03/30 21:30:00 ET]", utcDate(2024, 3, 31, 1, 30, 0), 3600, "CET"},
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
        // A time its zone skipped, with no bracketed time that resolves, says so.
        {header("2024/03/10 02:30:00 ET"),
         "Timestamp '2024/03/10 02:30:00' does not exist in zone 'ET' (the clocks went forward over it)"},
        {header("2024/03/31 2:15:00 CET"),
         "Timestamp '2024/03/31 2:15:00' does not exist in zone 'CET' (the clocks went forward over it)"},
        {header("2024/03/31 2:15:00 CET [2024/03/30 21:15:00 XYZ]"),
         "Timestamp '2024/03/31 2:15:00' does not exist in zone 'CET' (the clocks went forward over it)"},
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

// What the player reads of such a hand, after the prefix every parse error has.
TEST(PokerStarsTimestamp, ATimeItsZoneSkippedIsToldAsSuch) {
    try {
        parsePokerStarsTimestamp(header("2024/03/31 2:15:00 CEST"));
        FAIL();
    } catch (const ParseError& error) {
        EXPECT_EQ(error.description(), "This hand history couldn't be parsed. Timestamp '2024/03/31 2:15:00' does not "
                                       "exist in zone 'CEST' (the clocks went forward over it)");
    }
    EXPECT_FALSE(HandHistoryTimeZone::fixedOffset(3600).makeFormatter().skips("2024/03/31 2:15:00"));
    EXPECT_FALSE(HandHistoryTimeZone::identifier("Europe/Berlin").makeFormatter().skips("2024/03/31 3:15:00"));
    EXPECT_FALSE(HandHistoryTimeZone::identifier("Europe/Berlin").makeFormatter().skips("2024/02/30 2:15:00"));
    // Going back repeats an hour; it skips none.
    EXPECT_FALSE(HandHistoryTimeZone::identifier("Europe/Berlin").makeFormatter().skips("2024/10/27 2:15:00"));
}

TEST(PokerStarsTimestamp, TwoLabelsNamingTheSameInstantAgree) {
    const auto parsed = parsePokerStarsTimestamp(header("2024/01/15 20:30:00 CET [2024/01/15 19:30:00 GMT]"));
    EXPECT_EQ(parsed.date, utcDate(2024, 1, 15, 19, 30, 0));
    EXPECT_EQ(parsed.sourceTimeZoneOffsetSeconds, 3600);
}

} // namespace
} // namespace oxa
