/*
 * Builds a profile that states just an experience level and checks the sentence
 * StatedProfileMemory makes of it, including "a" before beginner and "an" before the other two
 * levels.
 */
#include "application/memory/StatedProfileMemory.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(StatedProfileMemory, TheLevelSentenceTakesTheArticleItsLevelNeeds) {
    const struct {
        StatedExperienceLevel level;
        const char* sentence;
    } rows[] = {
        {StatedExperienceLevel::beginner, "Describes themselves as a beginner player."},
        {StatedExperienceLevel::intermediate, "Describes themselves as an intermediate player."},
        {StatedExperienceLevel::advanced, "Describes themselves as an advanced player."},
    };
    for (const auto& row : rows) {
        StatedPlayerProfile profile;
        profile.experienceLevel = row.level;
        const auto made = StatedProfileMemory::memories(profile, "Ann", Date{});
        // Stops the test on a wrong count, since the next line reads element 0.
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].content, row.sentence);
    }
}

} // namespace
} // namespace oxa
