/*
 * Pins down the behaviour of a seated player: the id built from seat and name, equality, and the
 * JSON form. The JSON tests go both ways, from value to document and back, and then take a valid
 * document and spoil one member at a time to show which input is refused. Optional members may be
 * absent, while the required ones must be present with the right kind of value.
 */
#include "domain/hand/HandPlayer.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(HandPlayer, IdIsSeatDashName) {
    EXPECT_EQ((HandPlayer{"x", 9, Position::bb, 100, std::nullopt}).id(), "9-x");
    EXPECT_EQ((HandPlayer{"Alice", 3, Position::btn, 100, std::nullopt}).id(), "3-Alice");
}

TEST(HandPlayer, EqualityComparesEveryField) {
    const HandPlayer a{"Alice", 3, Position::btn, 100, std::vector<Card>{{Rank::ace, Suit::spades}}};
    HandPlayer b = a;
    EXPECT_EQ(a, b);
    // No cards and some cards are different values, even though all the other fields still match.
    b.holeCards = std::nullopt;
    EXPECT_NE(a, b);
    b.holeCards = std::vector<Card>{{Rank::ace, Suit::hearts}};
    EXPECT_NE(a, b);
}

TEST(HandPlayer, HoleCardsAreOptionalInJson) {
    const HandPlayer withoutCards{"x", 9, Position::sb, 12.5, std::nullopt};
    const Json written = json::encode(withoutCards);
    // Comparing whole objects also proves that the unset cards and collected amount leave no key
    // behind; a null member would make the objects unequal.
    EXPECT_EQ(written, Json::parse(R"({"username":"x","seat":9,"position":"SB","startingStack":12.5})"));
    EXPECT_EQ(json::decode<HandPlayer>(written), withoutCards);

    const HandPlayer withCards{"y", 1, Position::bb, 40, std::vector<Card>{{Rank::ten, Suit::clubs}, {Rank::two, Suit::hearts}}};
    EXPECT_EQ(json::decode<HandPlayer>(json::encode(withCards)), withCards);

    // What a winner collected is kept; rows written before it was read back without it.
    const HandPlayer winner{"z", 2, Position::btn, 40, std::nullopt, 11.7};
    EXPECT_EQ(json::encode(winner)["collected"], 11.7);
    EXPECT_EQ(json::decode<HandPlayer>(json::encode(winner)), winner);
    // Here written serves as a document that has no collected key.
    EXPECT_FALSE(json::decode<HandPlayer>(written).collected.has_value());
}

TEST(HandPlayer, ReadsRequiredFieldsStrictly) {
    // The position is in lower case and the card has no suit: both are read, as sb and as an
    // unknown suit. Strictness is about presence and kind, not about spelling.
    const Json good = Json::parse(R"({"username":"x","seat":9,"position":"sb","startingStack":10,"holeCards":[{"rank":"A"}]})");
    const HandPlayer player = json::decode<HandPlayer>(good);
    EXPECT_EQ(player.position, Position::sb);
    ASSERT_TRUE(player.holeCards);
    EXPECT_EQ(player.holeCards->front(), (Card{Rank::ace, Suit::unknown}));

    // Each pass spoils a new copy of the valid document, so the erased key is the only possible
    // cause of the exception.
    for (const char* key : {"username", "seat", "position", "startingStack"}) {
        Json missing = good;
        missing.erase(key);
        EXPECT_THROW(json::decode<HandPlayer>(missing), JsonDecodingError) << key;
    }
    Json textSeat = good;
    textSeat["seat"] = "9";
    EXPECT_THROW(json::decode<HandPlayer>(textSeat), JsonDecodingError);
    Json fractionalSeat = good;
    // A fraction is refused, not cut down to 9.
    fractionalSeat["seat"] = 9.5;
    EXPECT_THROW(json::decode<HandPlayer>(fractionalSeat), JsonDecodingError);
    Json textStack = good;
    textStack["startingStack"] = "10";
    EXPECT_THROW(json::decode<HandPlayer>(textStack), JsonDecodingError);
    Json cardAsText = good;
    // A card has to be an object with its own members; the short text form is not read.
    cardAsText["holeCards"] = Json::array({"As"});
    EXPECT_THROW(json::decode<HandPlayer>(cardAsText), JsonDecodingError);
}

} // namespace
} // namespace oxa
