/*
 * Checks the tournament details attached to a session: the total buy-in, field-by-field equality
 * and the JSON form. The tournament id is the one required field, and the others are optional,
 * with absent kept distinct from zero throughout. The total is calculated from buy-in, bounty and
 * fee, and is itself absent when all three are.
 */
#include "domain/session/TournamentContext.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(TournamentContext, TotalBuyInAddsThePresentPartsOnly) {
    const struct {
        std::optional<double> buyIn, bounty, fee;
        std::optional<double> total;
    } cases[] = {
        {10, 5, 1, 16.0},
        {std::nullopt, std::nullopt, 0.5, 0.5},
        {0, std::nullopt, std::nullopt, 0.0}, // a present zero counts
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each row also carries an ante of 25. The first total is 16 and not 41, so the ante stays
        // out of the sum.
        TournamentContext context{"1", "III", 25, c.buyIn, c.bounty, c.fee, "USD"};
        EXPECT_EQ(context.totalBuyIn(), c.total);
    }
}

TEST(TournamentContext, AnteAloneGivesNoTotal) {
    TournamentContext context{"42", std::nullopt, 50, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(context.totalBuyIn(), std::nullopt);
}

TEST(TournamentContext, EqualityComparesEveryField) {
    TournamentContext a{"7", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    TournamentContext b = a;
    EXPECT_EQ(a, b);
    b.level = "II";
    EXPECT_NE(a, b);
    // Resetting b undoes the level change, so the next inequality can come from the fee alone. It
    // shows that a fee of 0 differs from no fee.
    b = a;
    b.fee = 0;
    EXPECT_NE(a, b);
}

TEST(TournamentContext, JsonLeavesOutAbsentFieldsAndRoundTrips) {
    TournamentContext minimal{"3712345", std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(json::encode(minimal), Json::parse(R"({"tournamentId":"3712345"})"));
    EXPECT_EQ(json::decode<TournamentContext>(json::encode(minimal)), minimal);

    // 4.4 and 0.6 have no exact binary form, but the literal and the parsed text yield the same
    // double, so exact comparison works.
    TournamentContext full{"3712345", "IV", 10, 4.4, 5, 0.6, "USD"};
    const Json encoded = json::encode(full);
    EXPECT_EQ(encoded, Json::parse(R"({"tournamentId":"3712345","level":"IV","ante":10,"buyIn":4.4,
                                       "bounty":5,"fee":0.6,"currencyCode":"USD"})"));
    EXPECT_EQ(json::decode<TournamentContext>(encoded), full);
}

TEST(TournamentContext, DecodingNeedsOnlyTheTournamentId) {
    // A null level reads as absent and the unknown key is skipped.
    auto decoded = json::decode<TournamentContext>(
        Json::parse(R"({"tournamentId":"9","level":null,"extra":true})"));
    EXPECT_EQ(decoded.tournamentId, "9");
    EXPECT_EQ(decoded.level, std::nullopt);
    try {
        json::decode<TournamentContext>(Json::parse(R"({"level":"I"})"));
        // Reached if decoding did not throw, which would otherwise let the test pass without
        // checking anything.
        FAIL();
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::keyNotFound);
        EXPECT_EQ(error.codingPath(), "tournamentId");
    }
    // The id is text, and a JSON number is not converted to it.
    EXPECT_THROW(json::decode<TournamentContext>(Json::parse(R"({"tournamentId":9})")), JsonDecodingError);
}

} // namespace
} // namespace oxa
