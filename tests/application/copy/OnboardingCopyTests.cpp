/*
 * Pins the wording of the onboarding steps: labels, privacy sentences, the payoff after comparing
 * a stated problem with the hands, and the profile intro. The functions under test take plain
 * values and return text, or nothing where there is nothing to say. The expectations are full
 * literals, so a change of one comma in the copy has to be made here too.
 */
#include "application/copy/OnboardingCopy.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using OnboardingCopy::Step;

// The position and count come from the caller and are not worked out from the step, so the rows
// can pair them freely. Both are written without digit grouping: 1234 of 10000, not 1,234 of
// 10,000.
TEST(OnboardingCopyTest, StepLabelFillsPositionCountAndTitle) {
    struct Row {
        int position;
        int count;
        Step step;
        const char* expected;
    };
    const std::vector<Row> rows{{1, 1, Step::intro, "Step 1 of 1: Welcome"},
                                {2, 4, Step::intent, "Step 2 of 4: Choose Your Path"},
                                {3, 5, Step::setup, "Step 3 of 5: Your Setup"},
                                {1234, 10000, Step::profile, "Step 1234 of 10000: Your Game"}};
    for (const Row& row : rows) EXPECT_EQ(OnboardingCopy::stepLabel(row.position, row.count, row.step), row.expected);
}

// The platform changes just the noun, "this computer" on Linux and "this Mac" on macOS. Each
// sentence is spelled out in full for both, so a place where the noun was not filled in shows up
// as a mismatch.
TEST(OnboardingCopyTest, SentencesNameTheComputerOfTheWording) {
    struct Row {
        OxaPlatform platform;
        const char* privacyDescription;
        const char* privacyIntro;
        const char* localDataNote;
    };
    const std::vector<Row> rows{
        {OxaPlatform::linux,
         "Choose whether this computer shares crash reports and optional usage analytics. Imported poker data stays on "
         "this computer; OXA chat and voice use the services described in the Privacy Policy.",
         "Crash reports help us fix bugs. Usage analytics helps us improve setup and product flow. These choices apply "
         "to this computer and can be changed later in Settings.",
         "Imported hands, sessions, leaks, drills, and OXA memory remain on this computer. OXA chat and voice send the "
         "content described in the Privacy Policy when you use them."},
        {OxaPlatform::macos,
         "Choose whether this Mac shares crash reports and optional usage analytics. Imported poker data stays on "
         "this Mac; OXA chat and voice use the services described in the Privacy Policy.",
         "Crash reports help us fix bugs. Usage analytics helps us improve setup and product flow. These choices apply "
         "to this Mac and can be changed later in Settings.",
         "Imported hands, sessions, leaks, drills, and OXA memory remain on this Mac. OXA chat and voice send the "
         "content described in the Privacy Policy when you use them."},
    };
    for (const Row& row : rows) {
        // One wording value is shared by the three calls, which keeps the sentences of a row on
        // the same platform.
        const PlatformWording wording{row.platform};
        EXPECT_EQ(OnboardingCopy::stepDescription(Step::privacy, wording), row.privacyDescription);
        EXPECT_EQ(OnboardingCopy::privacyIntro(wording), row.privacyIntro);
        EXPECT_EQ(OnboardingCopy::localDataNote(wording), row.localDataNote);
    }
}

// The comparison result decides the kind of payoff: a match confirms the pick, a mismatch sets the
// pick against what the hands show, and too little data yields no payoff, so a caller has to
// handle the empty optional.
TEST(OnboardingCopyTest, ComparisonPayoffByResult) {
    using namespace StatedProfileComparison;
    // The title goes into the sentence; the leak id does not appear in the text.
    EXPECT_EQ(OnboardingCopy::comparisonPayoff(Match{"postflop.overfolding_turn", "Overfolding the turn"}),
              (OnboardingCopy::Payoff{"Your hands agree",
                                      "Overfolding the turn is your top leak right now. Want to start there?",
                                      "Review this leak"}));
    // The comma sits inside the closing quotation mark, directly after the stated problem, and the
    // leak title is inserted without changing its capitals.
    EXPECT_EQ(OnboardingCopy::comparisonPayoff(Mismatch{"Tilt and emotions", "river", "Calling the river too wide"}),
              (OnboardingCopy::Payoff{"Interesting \u2014 the data sees it differently",
                                      "You picked \u201CTilt and emotions,\u201D but your hands point more at Calling "
                                      "the river too wide. Want to see why?",
                                      "Show me"}));
    // An empty pick is not treated specially: the sentence is still built, with just the comma
    // between the quotation marks.
    EXPECT_EQ(OnboardingCopy::comparisonPayoff(Mismatch{"", "river", "River"})->message,
              "You picked \u201C,\u201D but your hands point more at River. Want to see why?");
    EXPECT_EQ(OnboardingCopy::comparisonPayoff(InsufficientData{}), std::nullopt);
}

// Parsing is exact, with no case folding and no fallback to a first step: "Intro" and the empty
// string both give nullopt. For story pages 2 is accepted, while 3 and -1 lie outside the range
// and are refused rather than clamped.
TEST(OnboardingCopyTest, RawValuesMatchExactly) {
    EXPECT_EQ(OnboardingCopy::stepFromRaw("privacy"), Step::privacy);
    EXPECT_EQ(OnboardingCopy::stepFromRaw("Intro"), std::nullopt);
    EXPECT_EQ(OnboardingCopy::stepFromRaw(""), std::nullopt);
    EXPECT_EQ(onboardingStoryPageFromRaw(2), OnboardingStoryPage::oxa);
    EXPECT_EQ(onboardingStoryPageFromRaw(3), std::nullopt);
    EXPECT_EQ(onboardingStoryPageFromRaw(-1), std::nullopt);
}

// True means hands were already imported, so the text speaks of them; false asks for details first
// and points to a later import.
TEST(OnboardingCopyTest, ProfileIntroFollowsTheImportedDataFlag) {
    EXPECT_EQ(OnboardingCopy::profileIntro(true), "I can see how you play now. Tell me a few things I can't see from "
                                                  "the hands, and I'll tune your coaching.");
    EXPECT_EQ(OnboardingCopy::profileIntro(false), "Tell me a few things about your game so I can tailor your coaching "
                                                   "from the start. I'll learn the rest once you import some hands.");
}

} // namespace
} // namespace oxa
