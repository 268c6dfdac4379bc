/*
 * Checks the texts and colour tones shown for a replayed hand: the hero's result, the screen
 * title, the step counter and the two suggested prompts. A bare ParsedHand with a few fields set
 * is enough, since these functions are called without building a timeline.
 */
#include "application/replay/HandReplayPresentation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

// Leaves out players, board and actions, so a presentation function that began to need them would
// show up here.
ParsedHand presentedHand(GameFormat format, std::optional<std::string> currency, double result) {
    ParsedHand hand;
    hand.handNumber = "998877";
    hand.heroUsername = "Mira";
    hand.heroPosition = Position::btn;
    hand.gameFormat = format;
    hand.currencyCode = std::move(currency);
    hand.heroResult = result;
    return hand;
}

TEST(HandReplayPresentationTests, ResultTextsAndTones) {
    struct Case {
        ParsedHand hand;
        std::string text;
        HandResultTone tone;
    };
    // The sign stands before the currency symbol, as in -€1,234.50, and zero has none. A
    // tournament result without a currency is written in chips.
    const std::vector<Case> cases{
        {presentedHand(GameFormat::cash, "USD", 12.5), "+$12.50", HandResultTone::positive},
        {presentedHand(GameFormat::cash, "EUR", -1234.5), "-€1,234.50", HandResultTone::negative},
        {presentedHand(GameFormat::tournament, std::nullopt, -3), "-3 chips", HandResultTone::negative},
        {presentedHand(GameFormat::cash, "USD", 0), "$0.00", HandResultTone::neutral},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(HandResultPresentation::resultText(row.hand), row.text);
        EXPECT_EQ(HandResultPresentation::tone(row.hand), row.tone) << row.text;
    }
    // NaN compares false with zero in both directions, so it must end up neutral rather than as a
    // win or a loss.
    EXPECT_EQ(HandResultPresentation::tone(std::nan("")), HandResultTone::neutral);
}

TEST(HandReplayPresentationTests, ScreenTexts) {
    const ParsedHand hand = presentedHand(GameFormat::cash, "USD", 1);
    EXPECT_EQ(HandReplayPresentation::title(hand), "Hand #998877");
    EXPECT_EQ(HandReplayPresentation::heroText(hand), "Hero: Mira (BTN)");
    EXPECT_EQ(HandReplayPresentation::stepText(7), "Step 7");
    EXPECT_EQ(HandReplayPresentation::stepProgressText(3, 12), "Step 3 / 12");
    const auto& prompts = HandReplayPresentation::prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].label, "What happened so far?");
    EXPECT_EQ(prompts[1].text, "What matters most at this step of the hand?");
    // Pins the exact JSON of a prompt, key names and key order included.
    EXPECT_EQ(Json(prompts[0]).dump(),
              R"({"label":"What happened so far?","text":"Walk me through what has happened in this hand up to the step on screen"})");
}

} // namespace
} // namespace oxa
