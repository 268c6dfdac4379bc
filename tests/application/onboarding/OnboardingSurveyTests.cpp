/*
 * Checks the onboarding survey as a function of the stated profile, and the telemetry that reports
 * how that profile compares. The questions are rebuilt from the answers so far, so the level given
 * first changes the goals and weaknesses offered later. Answers return as a question ID and a raw
 * value, and give a new profile or nothing. The telemetry object is the one piece here that keeps
 * state between calls.
 */
#include "application/onboarding/OnboardingSurvey.h"
#include "application/onboarding/StatedProfileComparisonTelemetry.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Keeps the options' own order, so the comparisons below also fail when an option moves.
std::vector<std::string> labels(const OnboardingSurveyQuestion& question) {
    std::vector<std::string> found;
    for (const OnboardingSurveyOption& option : question.options) found.push_back(option.label);
    return found;
}

// Sets just the three answers that the question table varies; motivation and coach tone stay as a
// new profile has them.
StatedPlayerProfile answering(std::optional<StatedExperienceLevel> level, std::optional<StatedPrimaryGoal> goal,
                              std::optional<StatedWeakness> weakness) {
    StatedPlayerProfile profile;
    profile.experienceLevel = level;
    profile.primaryGoal = goal;
    profile.selfPerceivedWeakness = weakness;
    return profile;
}

TEST(OnboardingSurveyTest, QuestionsFollowTheStatedLevelAndKeepAStoredAnswerVisible) {
    struct Row {
        const char* name;
        StatedPlayerProfile profile;
        std::vector<std::string> goals;
        std::string weaknessTitle;
        std::vector<std::string> weaknesses;
    };
    // Go pro is missing from this list on purpose of the last row, where it shows up only because
    // it is the stored answer.
    const std::vector<std::string> standardGoals{"Beat my current stakes", "Move up in stakes", "Play more consistently",
                                                 "Control tilt"};
    const std::vector<std::string> allWeaknesses{"Preflop decisions", "Postflop play",    "Bluffing too much",
                                                 "Calling too wide",  "Folding too much", "Tilt and emotions",
                                                 "Bankroll management", "Not sure yet"};
    const std::vector<std::string> beginnerGoals{"Learn the fundamentals", "Play confidently for real money",
                                                 "Stop losing money"};
    const std::vector<std::string> beginnerWeaknesses{"Knowing which hands to play", "What to do after the flop",
                                                      "Knowing when to fold", "Not sure yet"};
    // Takes the list by value, so the shared base lists stay unchanged for the other rows. The
    // extra label goes last, which is where the survey puts a stored answer that it would not
    // otherwise offer.
    const auto plus = [](std::vector<std::string> list, std::string extra) {
        list.push_back(std::move(extra));
        return list;
    };
    // A stored answer is matched by its value, not by its label. Postflop reads "Postflop play" in
    // the full list and "What to do after the flop" for a beginner, so a beginner who stored it
    // gets no ninth-hour duplicate. Tilt has no beginner wording, so it is added under its usual
    // label.
    const std::vector<Row> rows{
        {"no answers", {}, standardGoals, "What do you think is your biggest weakness?", allWeaknesses},
        {"beginner", answering(StatedExperienceLevel::beginner, std::nullopt, std::nullopt), beginnerGoals,
         "What part of the game feels most confusing?", beginnerWeaknesses},
        {"beginner with a stored goal not offered",
         answering(StatedExperienceLevel::beginner, StatedPrimaryGoal::moveUp, std::nullopt),
         plus(beginnerGoals, "Move up in stakes"), "What part of the game feels most confusing?", beginnerWeaknesses},
        {"beginner with an offered goal is not repeated",
         answering(StatedExperienceLevel::beginner, StatedPrimaryGoal::stopLosing, StatedWeakness::postflop),
         beginnerGoals, "What part of the game feels most confusing?", beginnerWeaknesses},
        {"beginner with a stored weakness not offered",
         answering(StatedExperienceLevel::beginner, std::nullopt, StatedWeakness::tilt), beginnerGoals,
         "What part of the game feels most confusing?", plus(beginnerWeaknesses, "Tilt and emotions")},
        {"go pro only as the stored answer",
         answering(StatedExperienceLevel::advanced, StatedPrimaryGoal::goPro, std::nullopt),
         plus(standardGoals, "Go pro"), "What do you think is your biggest weakness?", allWeaknesses},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto questions = OnboardingSurvey::questions(row.profile);
        // The checks below index up to 4, so a wrong count has to stop the test here and not read
        // past the end.
        ASSERT_EQ(questions.size(), 5u);
        EXPECT_EQ(questions[0].id, "experienceLevel");
        EXPECT_EQ(questions[1].id, "motivation");
        EXPECT_EQ(questions[2].id, "primaryGoal");
        EXPECT_EQ(labels(questions[2]), row.goals);
        EXPECT_EQ(questions[3].id, "selfPerceivedWeakness");
        EXPECT_EQ(questions[3].title, row.weaknessTitle);
        EXPECT_EQ(labels(questions[3]), row.weaknesses);
        EXPECT_EQ(questions[4].id, "coachTone");
        EXPECT_EQ(questions[4].title, "How should OXA coach you? (optional)");
    }
}

TEST(OnboardingSurveyTest, LevelAndToneOptionsCarryTheirSupportingText) {
    const auto questions = OnboardingSurvey::questions({});
    // Options are picked by position, so reordering them breaks this test even when their texts
    // are unchanged.
    EXPECT_EQ(questions[0].options[1],
              (OnboardingSurveyOption{"intermediate", "Intermediate", "Comfortable with the basics, working on the next level."}));
    // The motivation option has no supporting text, which is an empty optional and not an empty
    // string.
    EXPECT_EQ(questions[1].options[3], (OnboardingSurveyOption{"career", "Long-term career", std::nullopt}));
    EXPECT_EQ(questions[4].options[0],
              (OnboardingSurveyOption{"direct", "Direct", "Straight to the point, no sugar-coating."}));
}

TEST(OnboardingSurveyTest, AnsweringSetsOneFieldByQuestionIDAndRawValue) {
    const StatedPlayerProfile start = answering(StatedExperienceLevel::beginner, std::nullopt, std::nullopt);
    // The result is a changed copy, and comparing it with a whole profile shows that the beginner
    // level was kept and no other field was touched.
    const auto goal = OnboardingSurvey::answering(start, "primaryGoal", "move_up");
    ASSERT_TRUE(goal);
    EXPECT_EQ(*goal, answering(StatedExperienceLevel::beginner, StatedPrimaryGoal::moveUp, std::nullopt));
    EXPECT_EQ(OnboardingSurvey::answering(start, "coachTone", "direct")->coachTone, StatedCoachTone::direct);
    // "Move up" is not the raw value move_up, so nothing is set. An unknown question ID gives the
    // same empty result, which means a caller cannot tell the two cases apart.
    EXPECT_EQ(OnboardingSurvey::answering(start, "primaryGoal", "Move up"), std::nullopt);
    EXPECT_EQ(OnboardingSurvey::answering(start, "tiltProneness", "often"), std::nullopt);

    // The question ID and the field name differ here, so the mapping cannot be derived from the
    // name.
    EXPECT_EQ(onboardingProfileFieldFromQuestionID("selfPerceivedWeakness"), OnboardingProfileField::weakness);
    EXPECT_EQ(onboardingProfileFieldFromQuestionID("tiltProneness"), std::nullopt);
}

TEST(OnboardingSurveyTest, ComparisonIsReportedOncePerChange) {
    using Outcome = StatedProfileComparisonOutcome;
    StatedProfileComparisonTelemetry telemetry;
    std::vector<std::optional<OnboardingTelemetryEvent>> events;
    // Each outcome is compared with the one just before it, not with all those seen. The four
    // calls therefore give an event, nothing, an event and an event: the last match is reported
    // again because a mismatch came between.
    for (const Outcome outcome : {Outcome::match, Outcome::match, Outcome::mismatch, Outcome::match})
        events.push_back(telemetry.record(outcome));
    const auto shown = [](Outcome outcome) {
        return std::optional(OnboardingTelemetryEvent{OnboardingTelemetryEvent::StatedProfileComparisonShown{outcome}});
    };
    EXPECT_EQ(events, (std::vector<std::optional<OnboardingTelemetryEvent>>{shown(Outcome::match), std::nullopt,
                                                                            shown(Outcome::mismatch),
                                                                            shown(Outcome::match)}));
}

} // namespace
} // namespace oxa
