/*
 * Checks how a player's own answers are stored, counted and worded. Absent fields are tolerated on
 * reading and left out on writing, but a field that is present with a bad value makes the whole
 * decode throw. The capture date and the source travel with the profile and take part in equality,
 * yet do not count as answers. Titles and option lists depend on the experience level, and a
 * missing level is treated as a non-beginner.
 */
#include "domain/profile/StatedPlayerProfile.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Sets all six answers, the date and a source other than the default, so a field lost in encoding
// shows up as an inequality. The .25 in the date has an exact binary form, which lets the round
// trip compare without a tolerance.
StatedPlayerProfile fullProfile() {
    StatedPlayerProfile profile;
    profile.experienceLevel = StatedExperienceLevel::beginner;
    profile.primaryGoal = StatedPrimaryGoal::goPro;
    profile.selfPerceivedWeakness = StatedWeakness::callingTooWide;
    profile.motivation = StatedMotivation::sideIncome;
    profile.tiltProneness = StatedTiltProneness::often;
    profile.coachTone = StatedCoachTone::direct;
    profile.capturedAt = Date{700000000.25};
    profile.source = StatedPlayerProfile::Source::oxaFollowUp;
    return profile;
}

TEST(StatedPlayerProfile, EmptyProfileJson) {
    const StatedPlayerProfile empty;
    // Source is written even for an empty profile because it has a default, while the unanswered
    // fields produce no keys at all.
    EXPECT_EQ(json::encode(empty), Json::parse(R"({"source": "onboarding"})"));
    EXPECT_EQ(json::decode<StatedPlayerProfile>(Json::object()), empty);
    // An explicit null source falls back to onboarding just as a missing one does.
    EXPECT_EQ(json::decode<StatedPlayerProfile>(Json::parse(R"({"source": null})")), empty);
}

TEST(StatedPlayerProfile, RoundTripsAndReadsStrictly) {
    const auto profile = fullProfile();
    const Json json = json::encode(profile);
    EXPECT_EQ(json["source"], "oxa_follow_up");
    EXPECT_EQ(json["selfPerceivedWeakness"], "calling_too_wide");
    // Going through dumped text, not just the Json value, also proves that the date and strings
    // survive serialization.
    EXPECT_EQ(json::decode<StatedPlayerProfile>(json::parse(json::dump(json))), profile);

    // An unknown word, two values in the wrong case and a number in place of a string: none of
    // them is silently dropped as unanswered.
    for (const char* text : {R"({"primaryGoal": "win_more"})", R"({"experienceLevel": "Beginner"})",
                             R"({"source": "Settings"})", R"({"coachTone": 1})"})
        EXPECT_THROW(json::decode<StatedPlayerProfile>(Json::parse(text)), JsonDecodingError) << text;
    EXPECT_EQ(statedPrimaryGoalFromRaw("Go pro"), std::nullopt);
    EXPECT_EQ(statedPrimaryGoalFromRaw("go_pro"), StatedPrimaryGoal::goPro);
}

TEST(StatedPlayerProfile, CountsAnswersOnly) {
    StatedPlayerProfile captured;
    // A date alone leaves the count at 0 and isEmpty true, although the profile no longer equals a
    // default one. Use isEmpty, not equality, to ask whether anything was answered.
    captured.capturedAt = Date{5};
    EXPECT_EQ(captured.answeredCount(), 0);
    EXPECT_TRUE(captured.isEmpty());
    EXPECT_NE(captured, StatedPlayerProfile{});
    // Eight fields are set, less capturedAt and source, which gives 6.
    EXPECT_EQ(fullProfile().answeredCount(), 6);
    EXPECT_FALSE(fullProfile().isEmpty());

    auto otherChannel = fullProfile();
    otherChannel.source = StatedPlayerProfile::Source::settings;
    EXPECT_NE(otherChannel, fullProfile());
}

TEST(StatedPlayerProfile, WordingAndOptionsByLevel) {
    EXPECT_EQ(title(StatedWeakness::callingTooWide, StatedExperienceLevel::beginner), "Knowing when to fold");
    EXPECT_EQ(title(StatedWeakness::preflop, StatedExperienceLevel::beginner), "Knowing which hands to play");
    EXPECT_EQ(title(StatedWeakness::tilt, StatedExperienceLevel::beginner), "Tilt and emotions");
    // The beginner phrase "Knowing when to fold" must not leak to other levels, including the case
    // where no level was given.
    for (auto level : {std::optional<StatedExperienceLevel>{StatedExperienceLevel::intermediate},
                       std::optional<StatedExperienceLevel>{StatedExperienceLevel::advanced},
                       std::optional<StatedExperienceLevel>{}})
        EXPECT_EQ(title(StatedWeakness::callingTooWide, level), "Calling too wide");

    // These comparisons fix the order of the options as well as their membership. The two goal
    // lists have no entry in common.
    EXPECT_EQ(statedPrimaryGoalOptions(std::nullopt),
              (std::vector<StatedPrimaryGoal>{StatedPrimaryGoal::beatCurrentStakes, StatedPrimaryGoal::moveUp,
                                              StatedPrimaryGoal::consistency, StatedPrimaryGoal::fixTilt}));
    EXPECT_EQ(statedPrimaryGoalOptions(StatedExperienceLevel::beginner),
              (std::vector<StatedPrimaryGoal>{StatedPrimaryGoal::learnFundamentals, StatedPrimaryGoal::playConfidently,
                                              StatedPrimaryGoal::stopLosing}));
    EXPECT_EQ(statedWeaknessOptions(std::nullopt).size(), 8u);
    EXPECT_EQ(statedWeaknessOptions(StatedExperienceLevel::beginner),
              (std::vector<StatedWeakness>{StatedWeakness::preflop, StatedWeakness::postflop,
                                           StatedWeakness::callingTooWide, StatedWeakness::unsure}));

    EXPECT_EQ(title(StatedPrimaryGoal::fixTilt), "Control tilt");
    EXPECT_EQ(title(StatedMotivation::career), "Long-term career");
    EXPECT_EQ(subtitle(StatedCoachTone::direct), "Straight to the point, no sugar-coating.");
    EXPECT_EQ(subtitle(StatedExperienceLevel::intermediate), "Comfortable with the basics, working on the next level.");
    // The full list ends with goPro, which neither option list above offers, so a stored goal can
    // be valid without being on offer.
    EXPECT_EQ(statedPrimaryGoalAllCases.back(), StatedPrimaryGoal::goPro);
}

} // namespace
} // namespace oxa
