/*
 * Pins down how a set of evidence spots is built, shared and stored, and the exact sentences
 * written to describe one spot. The set tests go from construction through copying and moving to
 * the JSON form. The summary tests alter fields of a freshly built spot and compare the whole
 * string, so a change in wording, rounding or card order fails them. Spots built from the same
 * number are equal, and the comparisons between separately built sets rely on that.
 */
#include "domain/leak/LeakEvidencePresentation.h"
#include "domain/leak/LeakEvidenceSet.h"
#include "domain/leak/LeakTestValues.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::spot;
using testing::uuid;

// The constructor does the refusing, so FAIL() is reached only if it returns normally. The
// hand-written try block is there because both the error case and its description are checked, not
// just the exception type.
TEST(LeakEvidenceSet, RefusesAnEmptyArray) {
    try {
        LeakEvidenceSet set({});
        FAIL() << "an empty set was built";
    } catch (const LeakEvidenceSetError& error) {
        EXPECT_EQ(error.errorCase(), LeakEvidenceSetError::Case::empty);
        EXPECT_EQ(error.description(), "Leaks must store at least one evidence spot.");
    }
}

TEST(LeakEvidenceSet, KeepsOrderAndDuplicates) {
    const auto a = spot(uuid(1));
    const auto b = spot(uuid(2));
    // The repeated spot shows that nothing is sorted or merged: the count stays 3, index 1 is b
    // and the last spot is a again.
    const LeakEvidenceSet set({a, b, a});
    ASSERT_EQ(set.count(), 3u);
    EXPECT_EQ(set[1], b);
    EXPECT_EQ(set.lastSpot(), a);
    EXPECT_EQ(set.endIndex(), 3u);
    EXPECT_FALSE(set.isEmpty());
    EXPECT_EQ(set.storage(), (std::vector<LeakEvidenceSpot>{a, b, a}));
    // Holds the same spots, each as many times, so the inequality can only come from their order.
    EXPECT_NE(set, LeakEvidenceSet({b, a, a}));
}

// Copies share their spots; a set that was moved from or assigned over still holds its own.
TEST(LeakEvidenceSet, CopiesAndMovesLeaveEverySetWhole) {
    const auto a = spot(uuid(1));
    const auto b = spot(uuid(2));
    LeakEvidenceSet original({a, b});
    LeakEvidenceSet copy = original;
    // Compares addresses, not contents: both sets must hand out the very same vector, so copying a
    // set does not copy its spots.
    EXPECT_EQ(&copy.storage(), &original.storage());
    const LeakEvidenceSet moved = std::move(original);
    // Reading the source after the move is intended. A set may not be empty, so a move has to
    // leave the source with its spots, just as a copy would.
    EXPECT_EQ(original.storage(), (std::vector<LeakEvidenceSpot>{a, b})); // NOLINT(bugprone-use-after-move)
    // Assignment gives this set other storage and must not write into the shared one, or the moved
    // set checked below would change too.
    copy = LeakEvidenceSet({b});
    EXPECT_EQ(copy.storage(), std::vector<LeakEvidenceSpot>{b});
    EXPECT_EQ(moved, LeakEvidenceSet({a, b})); // equal by content, not by sharing
    EXPECT_NE(copy, moved);
}

TEST(LeakEvidenceSet, JsonIsABareArray) {
    const LeakEvidenceSet single({spot(uuid(1))});
    const Json json = json::encode(single);
    ASSERT_TRUE(json.is_array());
    EXPECT_EQ(json.size(), 1u);
    EXPECT_EQ(json::decode<LeakEvidenceSet>(json), single);
    EXPECT_EQ(single.lastSpot(), spot(uuid(1)));

    // An empty array has the right JSON shape and fails on the set's own rule, while an object
    // fails as a decoding error. Code that reads stored sets can meet both exception types.
    EXPECT_THROW(json::decode<LeakEvidenceSet>(Json::array()), LeakEvidenceSetError);
    EXPECT_THROW(json::decode<LeakEvidenceSet>(Json::parse(R"({"storage": []})")), JsonDecodingError);
}

TEST(LeakEvidencePresentation, SituationSummary) {
    auto s = spot(uuid(1));
    s.potBeforeDecisionBB = 12.4;
    EXPECT_EQ(s.situationSummary(), "You are BTN with A♠K♦. Pot is 12.4bb.");

    const struct {
        Position position;
        std::vector<Card> cards;
        std::optional<double> pot;
        const char* expected;
    } cases[] = {
        {Position::bb, {}, std::nullopt, "You are BB with ??. Pot is ?bb."},
        {Position::utg1, {}, 99.6, "You are UTG+1 with ??. Pot is 99.6bb."},
        {Position::unknown, {Card{Rank::unknown, Suit::hearts}}, 0.2, "You are UNKNOWN with ?♥. Pot is 0.2bb."},
        {Position::co, {Card{Rank::ten, Suit::unknown}}, 5, "You are CO with T?. Pot is 5.0bb."},
        // Dealt low card first, written high card first.
        {Position::btn, {Card{Rank::three, Suit::clubs}, Card{Rank::ace, Suit::hearts}}, 2,
         "You are BTN with A♥3♣. Pot is 2.0bb."},
        {Position::bb, {Card{Rank::nine, Suit::clubs}, Card{Rank::ten, Suit::hearts}}, 2,
         "You are BB with T♥9♣. Pot is 2.0bb."},
        // The figure the spot's explanation writes for the same pot: 15.5, never 16.
        {Position::btn, {}, 15.5, "You are BTN with ??. Pot is 15.5bb."},
        {Position::sb, {}, 7.5, "You are SB with ??. Pot is 7.5bb."},
    };
    for (const auto& c : cases) {
        auto variant = spot(uuid(1));
        variant.heroPosition = c.position;
        variant.heroCards = c.cards;
        variant.potBeforeDecisionBB = c.pot;
        EXPECT_EQ(LeakEvidencePresentation::situationSummary(variant), c.expected);
    }
}

TEST(LeakEvidencePresentation, PressureSummary) {
    using LeakEvidencePresentation::pressureSummary;
    EXPECT_EQ(pressureSummary(Street::flop, std::nullopt), "No prior pressure on the flop.");
    EXPECT_EQ(pressureSummary(Street::unknown, std::nullopt), "No prior pressure on the ?.");
    // The amount 3.46 is rounded to one decimal, 3.5bb. The final 10 is a separate figure that the
    // sentence does not show.
    LeakVillainPressure pressure{uuid(7), "Villain", ActionType::raise, 3.46, 10};
    EXPECT_EQ(pressureSummary(Street::turn, pressure), "Villain RAISE 3.5bb on the turn.");
    pressure.amountBB = 10;
    EXPECT_EQ(pressureSummary(Street::river, pressure), "Villain RAISE 10.0bb on the river.");
    pressure.actionType = ActionType::check;
    // Without an amount the word "pressure" takes the place of the figure, so the sentence still
    // reads whole.
    pressure.amountBB.reset();
    EXPECT_EQ(pressureSummary(Street::river, pressure), "Villain CHECK pressure on the river.");
    pressure.actionType = ActionType::allIn;
    EXPECT_EQ(pressureSummary(Street::preflop, pressure), "Villain ALL-IN pressure on the preflop.");

    auto s = spot(uuid(1));
    // This overload takes the spot alone and finds both the street and the pressure in it; the
    // builder's street is the flop.
    s.villainPressure = LeakVillainPressure{uuid(7), "Bob", ActionType::bet, 2, std::nullopt};
    EXPECT_EQ(pressureSummary(s), "Bob BET 2.0bb on the flop.");
}

} // namespace
} // namespace oxa
