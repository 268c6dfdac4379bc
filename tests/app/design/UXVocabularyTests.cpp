/*
 * Pins the exact words and icon names returned for string keys, and the row threshold at three
 * text sizes. The expectations are literal, so a change of wording, separator or icon name shows
 * up here.
 */
#include "app/design/TextSize.h"
#include "app/design/UXVocabulary.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(StateShellAccessibilitySummary, JoinsTheKindTitleAndMessageThatArePresent) {
    const struct {
        const char *kind, *title, *message, *summary;
    } cases[] = {
        {"loading", "", "", "Loading"},
        {"error", "Couldn’t load progress", "", "Error. Couldn’t load progress"},
        {"forming", "", "", "Forming"},
        {"empty", "No hands yet", "Import a folder.", "Empty. No hands yet. Import a folder."},
        {"empty", "", "Import a folder.", "Empty. Import a folder."},
    };
    // An empty part drops out together with its ". " separator, and no full stop is added at the
    // end: the one after "Import a folder." belongs to the message itself.
    for (const auto& c : cases) EXPECT_EQ(stateShellAccessibilitySummary(c.kind, c.title, c.message), c.summary);
}

TEST(UXVocabulary, PokerActionWordsAndIcons) {
    UXVocabulary vocabulary;
    EXPECT_EQ(vocabulary.pokerActionLabel("allIn"), "ALL-IN");
    // A graded state replaces the action's icon, so a blind post, which has none when "standard",
    // still gets its check mark.
    EXPECT_EQ(vocabulary.pokerActionIcon("postBigBlind", "standard"), "");
    EXPECT_EQ(vocabulary.pokerActionIcon("postBigBlind", "correct"), "check");
    EXPECT_EQ(vocabulary.pokerActionIcon("call", "incorrect"), "circle-x");
    EXPECT_EQ(vocabulary.pokerActionIcon("raise", "inactive"), "trending-up");
    EXPECT_EQ(vocabulary.pokerActionAccessibilityValue("correct", "to 9 bb"), "Correct, to 9 bb");
    // "standard" and "inactive" put no word before the detail, so no stray comma is left.
    EXPECT_EQ(vocabulary.pokerActionAccessibilityValue("standard", ""), "");
    EXPECT_EQ(vocabulary.pokerActionAccessibilityValue("inactive", "2 bb"), "2 bb");
    EXPECT_EQ(vocabulary.moreDetails(3), "+ 3 more");
    EXPECT_EQ(vocabulary.feedbackToneIcon("warning"), "triangle-alert");
}

TEST(ContentActionRowThreshold, FollowsTheTextSize) {
    // Against the standard 620, small is 0.95 times as wide and large 1.2 times.
    EXPECT_EQ(contentActionRowThreshold(AppTextSize::small), 589);
    EXPECT_EQ(contentActionRowThreshold(AppTextSize::standard), 620);
    EXPECT_EQ(contentActionRowThreshold(AppTextSize::large), 744);
}

} // namespace
} // namespace oxa
