/*
 * Checks how a table seat is turned into the values the screen shows: amount texts, status badges,
 * sizes, offsets, opacities, card order and chip colours. Most tests start from one shared helper
 * that builds a Player, change the fields under test, and pass it to TableSeatStatus::of or
 * TableSeatPresentation::make. The results are compared as plain values, with no drawing involved.
 * Two tests also convert a presentation to Json, so the serialized form is pinned along with the
 * members. Tests share no mutable state and can run in any order.
 */
#include "application/table/TableSeatPresentation.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

// Cards, position, last action and the all-in and folded flags stay at Player's defaults, so a
// test sets just what it is about. The stack of 150 is what later appears as "$150.00".
Player presentedPlayer(int64_t seat) {
    Player player;
    player.seat = seat;
    player.username = "Nadia";
    player.stack = 150;
    return player;
}

TEST(TableSeatPresentationTests, AmountTexts) {
    // The second argument chooses between chips (true) and money (false). Thousands are shortened
    // with two decimals in both: 12500 becomes 12.50K and 1200 becomes $1.20K. Below a thousand
    // they differ: chips print 850 bare, while money keeps its cents, as in $12.50.
    EXPECT_EQ(TableAmountText::text(12500, true), "12.50K");
    EXPECT_EQ(TableAmountText::text(850, true), "850");
    EXPECT_EQ(TableAmountText::text(12.5, false), "$12.50");
    EXPECT_EQ(TableAmountText::text(1200, false), "$1.20K");
    // Leaving out the currency gives dollars, as above. Passing one swaps the symbol and leaves
    // the scaling as it was.
    EXPECT_EQ(TableAmountText::text(12.5, false, "EUR"), "€12.50");
    EXPECT_EQ(TableAmountText::text(1200, false, "GBP"), "£1.20K");
    EXPECT_EQ(TableAmountText::text(850, true, "EUR"), "850") << "chips never carry a currency";
}

TEST(TableSeatPresentationTests, StatusOfAPlayer) {
    // An empty status in a row means that no badge is expected for that player. The name is
    // printed on failure, since the loop gives no other hint of which row broke.
    struct Case {
        const char* name;
        bool allIn;
        bool folded;
        std::optional<ActionType> lastAction;
        std::optional<Position> position;
        std::optional<TableSeatStatus> status;
    };
    using S = TableSeatStatusStyle;
    using T = TableSeatStatusTone;
    // The rows fix an order of precedence: all-in beats folded, folded beats the last action, and
    // a known action beats the blind badge. An unknown action counts as no action, so a big blind
    // still shows its badge while a cutoff shows nothing. The ante is an action but is drawn in
    // the badge style with the blind tone.
    const std::vector<Case> cases{
        {"all in and folded", true, true, ActionType::fold, Position::sb, TableSeatStatus{"ALL-IN", S::action, T::allIn}},
        {"folded", false, true, ActionType::call, std::nullopt, TableSeatStatus{"FOLD", S::action, T::fold}},
        {"small blind, no action", false, false, std::nullopt, Position::sb,
         TableSeatStatus{"SMALL BLIND", S::positionBadge, T::blind}},
        {"small blind who checked", false, false, ActionType::check, Position::sb, TableSeatStatus{"CHECK", S::action, T::check}},
        {"button, no action", false, false, std::nullopt, Position::btn, std::nullopt},
        {"big blind, unknown action", false, false, ActionType::unknown, Position::bb,
         TableSeatStatus{"BIG BLIND", S::positionBadge, T::blind}},
        {"cutoff, unknown action", false, false, ActionType::unknown, Position::co, std::nullopt},
        {"raise", false, false, ActionType::raise, std::nullopt, TableSeatStatus{"RAISE", S::action, T::aggressive}},
        {"call", false, false, ActionType::call, std::nullopt, TableSeatStatus{"CALL", S::action, T::call}},
        {"ante", false, false, ActionType::postAnte, std::nullopt, TableSeatStatus{"ANTE", S::positionBadge, T::blind}},
    };
    for (const Case& row : cases) {
        Player player = presentedPlayer(2);
        player.isAllIn = row.allIn;
        player.isFolded = row.folded;
        player.lastAction = row.lastAction;
        player.position = row.position;
        EXPECT_EQ(TableSeatStatus::of(player), row.status) << row.name;
    }
    // With an action alone there is no position to fall back on, so an unknown action gives "?"
    // here instead of an empty status. The outer parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(TableSeatStatus::of(ActionType::unknown), (TableSeatStatus{"?", S::action, T::fold}));
}

TEST(TableSeatPresentationTests, SizesOffsetsAndOpacities) {
    Player hero = presentedPlayer(1);
    hero.holeCards = std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::king, Suit::spades}};
    const auto full = TableSeatPresentation::make(hero, true, false, false, TableSeatDetailLevel::full,
                                                  TableSeatEmphasis::standard, TableLayoutProfile::roomy);
    EXPECT_EQ(full.visibleCardSize, PlayingCardSize::tableHero);
    EXPECT_EQ(full.backCardSize, PlayingCardSize::tableSeat);
    EXPECT_EQ(full.cardCount, 2);
    EXPECT_EQ(full.holeCardsWidth(), 118);
    // This offset has a fractional part and is compared with a tolerance; the whole-number sizes
    // around it are compared exactly.
    EXPECT_NEAR(full.panelOffsetY(), 88.122, 1e-9);
    EXPECT_EQ(full.stackText, "$150.00");
    // Only the detail level differs from the call above, so the drop of the panel offset from
    // 88.122 to 0 comes from that level alone.
    const auto minimal = TableSeatPresentation::make(hero, true, false, false, TableSeatDetailLevel::minimal,
                                                     TableSeatEmphasis::standard, TableLayoutProfile::roomy);
    EXPECT_EQ(minimal.panelOffsetY(), 0);

    // A seat with neither name nor stack: the name falls back to the seat number, "Seat 3", and
    // the stack text is empty, not "$0.00". No hole cards are set either, yet the card count is 2,
    // so the count does not depend on known cards.
    Player stranger = presentedPlayer(3);
    stranger.username = "";
    stranger.stack.reset();
    const auto dense = TableSeatPresentation::make(stranger, false, true, false, TableSeatDetailLevel::full,
                                                   TableSeatEmphasis::standard, TableLayoutProfile::dense);
    EXPECT_EQ(dense.displayName, "Seat 3");
    EXPECT_EQ(dense.stackText, "");
    EXPECT_EQ(dense.cardCount, 2);
    EXPECT_EQ(dense.panelOffsetY(), 24);
    EXPECT_EQ(dense.holeCardsWidth(), 80);

    // A list that is present but empty must come out as no hole cards at all. Folding, detail
    // level, emphasis and the last flag all change together here, so the expectations describe the
    // combination and do not show which input causes which value.
    stranger.holeCards = std::vector<Card>{};
    stranger.isFolded = true;
    const auto foldedStale = TableSeatPresentation::make(stranger, false, true, true, TableSeatDetailLevel::compact,
                                                         TableSeatEmphasis::primary, TableLayoutProfile::dense);
    EXPECT_FALSE(foldedStale.holeCards.has_value());
    EXPECT_EQ(foldedStale.cardCount, 1);
    EXPECT_EQ(foldedStale.cardOpacity(), 0.22);
    EXPECT_EQ(foldedStale.seatOpacity(), 0.78);
    EXPECT_EQ(foldedStale.visibleCardSize, PlayingCardSize::tableDenseHero);

    // Position and status are empty for this seat and are left out of the object instead of being
    // written as null. The exact key count makes any added or dropped key fail here, so it has to
    // change together with the serialized fields.
    const Json json = dense;
    EXPECT_EQ(json.size(), 21u);
    EXPECT_FALSE(json.contains("profile"));
    EXPECT_FALSE(json.contains("position"));
    EXPECT_FALSE(json.contains("status"));
}

// A seat draws its cards high card first, as the words beside the table write them ("T♠ 2♠"
// is never drawn 2 then 10), whatever order the hand history dealt them in.
TEST(TableSeatPresentationTests, HoleCardsAreDrawnHighCardFirst) {
    struct Case {
        const char* name;
        std::vector<Card> dealt;
        std::vector<std::string> drawn; // left to right
    };
    // The second row is already in order and must stay so, which rules out a plain reversal. Equal
    // ranks keep the dealt order: nine of hearts, then nine of clubs.
    const Case cases[] = {
        {"low card dealt first", {{Rank::two, Suit::spades}, {Rank::ten, Suit::spades}}, {"T\u2660", "2\u2660"}},
        {"high card dealt first", {{Rank::ace, Suit::diamonds}, {Rank::queen, Suit::spades}}, {"A\u2666", "Q\u2660"}},
        {"a pair as dealt", {{Rank::nine, Suit::hearts}, {Rank::nine, Suit::clubs}}, {"9\u2665", "9\u2663"}},
    };
    for (const Case& c : cases) {
        Player hero = presentedPlayer(1);
        hero.holeCards = c.dealt;
        // The order is read from the Json form, where a card is a text of rank and suit symbol,
        // with ten written as T.
        const Json seat = TableSeatPresentation::make(hero, true, false, false, TableSeatDetailLevel::full,
                                                      TableSeatEmphasis::standard, TableLayoutProfile::roomy);
        std::vector<std::string> drawn;
        for (const Json& card : seat.at("holeCards")) drawn.push_back(card.get<std::string>());
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

TEST(TableSeatPresentationTests, ChipPalettes) {
    using C = TableChipColor;
    // Vector equality makes the order of the colours count as well as the choice. A missing action
    // gets the same orange as a raise.
    EXPECT_EQ(palette(ActionType::check), std::vector<C>{C::blue});
    EXPECT_EQ(palette(ActionType::call), (std::vector<C>{C::railGreen, C::orange}));
    EXPECT_EQ(palette(ActionType::allIn), (std::vector<C>{C::blue, C::orange}));
    EXPECT_EQ(palette(ActionType::raise), std::vector<C>{C::orange});
    EXPECT_EQ(palette(std::nullopt), std::vector<C>{C::orange});
}

} // namespace
} // namespace oxa
