/*
 * Checks how parsed hands are divided into sessions and how a session gets its values from its
 * hands. The table feeds hand lists to ImportService::groupIntoSessions and compares the hand
 * numbers of the groups, while the last test calls makeSession directly. Both work on hands built
 * by cash and tournament, which fill in matching defaults so that a case spells out just what sets
 * its hands apart.
 */
#include "application/import/ImportService.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// All times fall on one fixed day, so the gap between two hands can be read off the hours and
// minutes.
Date at(int hour, int minute) { return dateFromCivil(CivilDateTime{2024, 3, 1, hour, minute, 0, 0}); }

// With the defaults, two hands differ in number and time alone and so belong to one session unless
// the gap splits them. A row overrides currency, stakes or table to test that one property.
ParsedHand cash(std::string number, Date time, std::optional<std::string> currency = "USD", double small = 0.5,
                double big = 1, std::string table = "A") {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.site = "PokerStars";
    hand.handNumber = std::move(number);
    hand.timestamp = time;
    hand.tableName = std::move(table);
    hand.currencyCode = std::move(currency);
    hand.gameFormat = GameFormat::cash;
    hand.blinds = Blinds{small, big};
    hand.heroUsername = "Joe";
    return hand;
}

ParsedHand tournament(std::string number, Date time, std::string tournamentId) {
    ParsedHand hand = cash(std::move(number), time, std::nullopt, 10, 20);
    // The context must exist before its tournamentId is written, since the assignment below goes
    // through the optional.
    hand.gameFormat = GameFormat::tournament;
    hand.tournamentContext = TournamentContext{};
    hand.tournamentContext->tournamentId = std::move(tournamentId);
    return hand;
}

// Each group as the hand numbers it holds, in group order.
std::vector<std::vector<std::string>> numbersOf(const std::vector<ImportService::SessionGroup>& groups) {
    // The hand ids are random, so the numbers are what an expected result can name.
    std::vector<std::vector<std::string>> numbers;
    for (const auto& group : groups) {
        numbers.emplace_back();
        for (const auto& hand : group.hands) numbers.back().push_back(hand.handNumber);
    }
    return numbers;
}

struct GroupingCase {
    std::string name;
    std::vector<ParsedHand> hands;
    std::vector<std::vector<std::string>> groups;
};

class SessionGroupingCases : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(SessionGroupingCases, GroupsHandsIntoSessions) {
    // From 11:59 to 14:00 is 2 hours 1 minute and cuts; 10:00 to 12:00 is exactly 2 hours and does
    // not. Tournament hands ten hours apart stay together. Groups are ordered by first hand even
    // when split from one currency: EUR at 11:00, USD at 12:00, EUR at 15:00. Two hands at 10:30
    // keep the order they came in.
    EXPECT_EQ(numbersOf(ImportService::groupIntoSessions(GetParam().hands)), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, SessionGroupingCases,
    ::testing::Values(
        GroupingCase{"GapOfMoreThanTwoHoursCuts",
                     {cash("1", at(10, 0)), cash("2", at(11, 59)), cash("3", at(14, 0))},
                     {{"1", "2"}, {"3"}}},
        GroupingCase{"ExactlyTwoHoursStays", {cash("1", at(10, 0)), cash("2", at(12, 0))}, {{"1", "2"}}},
        GroupingCase{"TwoCurrenciesTwoSessions",
                     {cash("1", at(10, 0), "USD"), cash("2", at(10, 5), "EUR")},
                     {{"1"}, {"2"}}},
        GroupingCase{"TwoTablesOneSession",
                     {cash("1", at(10, 0), "USD", 0.5, 1, "A"), cash("2", at(10, 5), "USD", 0.5, 1, "B")},
                     {{"1", "2"}}},
        GroupingCase{"OtherStakesOtherSession",
                     {cash("1", at(10, 0), "USD", 0.5, 1), cash("2", at(10, 5), "USD", 1, 2)},
                     {{"1"}, {"2"}}},
        GroupingCase{"TournamentStaysTogether",
                     {tournament("1", at(8, 0), "T1"), tournament("2", at(18, 0), "T1")},
                     {{"1", "2"}}},
        GroupingCase{"OrderedByFirstHandWhateverTheFileOrder",
                     {cash("late", at(15, 0), "EUR"), tournament("t", at(9, 0), "T9"), cash("early", at(12, 0), "USD"),
                      cash("earliest", at(11, 0), "EUR")},
                     {{"t"}, {"earliest"}, {"early"}, {"late"}}},
        GroupingCase{"TimesSortedWithinAGroup",
                     {cash("b", at(10, 30)), cash("a", at(10, 0)), cash("c", at(10, 30))},
                     {{"a", "b", "c"}}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

TEST(ImportServiceSessionTest, SessionTakesItsValuesFromTheHands) {
    const PokerIdentityID owner = PokerIdentityID::generate();
    ParsedHand first = cash("1", at(10, 0), "USD", 0.5, 1);
    first.pokerIdentityID = owner;
    // Passed second but played an hour earlier, so the start date and the stakes show that time
    // decides and not argument order.
    ParsedHand second = cash("2", at(9, 0), std::nullopt, 0.25, 0.5);
    second.pokerIdentityID = owner;
    const Uuid id = Uuid::random();

    const Session session = ImportService::makeSession({first, second}, "PokerStars", SessionSource::imported, id);
    EXPECT_EQ(session.id, id);
    EXPECT_EQ(session.startDate, at(9, 0));
    EXPECT_EQ(session.endDate, at(10, 0));
    EXPECT_EQ(session.currencyCode, "USD"); // the one code among the hands that have one
    EXPECT_EQ(session.stakes, "$0.25/$0.50"); // the first hand in time
    EXPECT_EQ(session.pokerIdentityID, owner);
    EXPECT_EQ(session.gameFormat, GameFormat::cash);
    EXPECT_EQ(session.tournamentContext, std::nullopt);

    // Two different codes, USD and EUR, leave the session without a currency instead of picking
    // one.
    ParsedHand euro = cash("3", at(11, 0), "EUR");
    EXPECT_EQ(ImportService::makeSession({first, euro}, "PokerStars", SessionSource::imported, id).currencyCode,
              std::nullopt);

    const Session tourney = ImportService::makeSession({tournament("4", at(8, 0), "T4")}, "PokerStars",
                                                       SessionSource::imported, id);
    EXPECT_EQ(tourney.gameFormat, GameFormat::tournament);
    // Stops the test here if there is no context, because the next line dereferences it.
    ASSERT_TRUE(tourney.tournamentContext);
    EXPECT_EQ(tourney.tournamentContext->tournamentId, "T4");
}

} // namespace
} // namespace oxa
