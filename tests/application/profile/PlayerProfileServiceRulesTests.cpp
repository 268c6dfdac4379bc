// The snapshot-level rules of the profile service: maturity and read confidence thresholds,
// maturity progress, status texts, the revision summary, the error texts and the generation time.

#include "application/profile/PlayerProfileService.h"
#include "application/profile/PlayerProfileServiceError.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace oxa {
namespace {

// One hand count is checked against two separate scales, because maturity and read confidence
// change at different counts.
struct LevelCase {
    int64_t hands;
    PlayerProfileMaturity maturity;
    PlayerProfileReadConfidence readConfidence;
};

// Thresholds are inclusive lower bounds, and each is probed on both sides: 299 hands are still
// early and 300 are developing. From 300 to 499 read confidence has moved on while maturity has
// not; maturity follows at 500.
TEST(PlayerProfileServiceRulesTest, AHandCountEqualToAThresholdReachesTheNextLevel) {
    // The third number is the full progress count, not a level: 5000 hands are already mature
    // although 10000 are needed for full progress.
    const GradingPolicy::Maturity maturity{500, 5000, 10000};
    const GradingPolicy::ReadConfidence confidence{300, 2000};
    using M = PlayerProfileMaturity;
    using R = PlayerProfileReadConfidence;
    const LevelCase cases[] = {
        {0, M::early, R::early},         {299, M::early, R::early},         {300, M::early, R::developing},
        {499, M::early, R::developing},  {500, M::evolving, R::developing}, {1999, M::evolving, R::developing},
        {2000, M::evolving, R::confident}, {4999, M::evolving, R::confident}, {5000, M::mature, R::confident},
    };
    for (const LevelCase& c : cases) {
        // Every row runs through the same two checks, so the trace is what tells which hand count
        // failed.
        SCOPED_TRACE(c.hands);
        EXPECT_EQ(profileMaturity(c.hands, maturity), c.maturity);
        EXPECT_EQ(profileReadConfidence(c.hands, confidence), c.readConfidence);
    }
}

struct ProgressCase {
    int64_t fullProgressHands;
    int64_t hands;
    double progress;
};

// The share is held between 0 and 1: 2500 of 10000 gives 0.25, 25000 of 10000 stays at 1 and -3
// hands give 0. A target of zero or below must not lead to a division by zero or a negative share;
// the expected values match a target of 1, so one hand gives 1 and no hands give 0.
TEST(PlayerProfileServiceRulesTest, MaturityProgressIsAShareOfTheFullProgressHands) {
    const ProgressCase cases[] = {
        {10000, 0, 0},     {10000, 2500, 0.25}, {10000, 10000, 1}, {10000, 25000, 1},
        {2, 1, 0.5},       {1, 1, 1},           {0, 1, 1},         {-5, 1, 1},
        {0, 0, 0},         {10000, -3, 0},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fullProgressHands << " / " << c.hands);
        // The two level thresholds are zero because progress is expected to depend on the third
        // value alone.
        EXPECT_DOUBLE_EQ(profileMaturityProgress(c.hands, GradingPolicy::Maturity{0, 0, c.fullProgressHands}),
                         c.progress);
    }
}

// A dimension counts as graded through the presence of its grade; a default one, as the status
// test adds for its ungraded areas, has none.
PlayerProfileDimension graded(double gap) {
    PlayerProfileDimension dimension;
    PlayerProfileAreaGrade grade;
    grade.gap = gap;
    dimension.grade = grade;
    return dimension;
}

struct StatusCase {
    const char* name;
    std::vector<double> gradedGaps;
    int ungraded;
    bool hasLeaks;
    const char* text;
};

// The rows fix the order of the decisions. Too few graded areas wins over everything, so two gaps
// of 20 with leaks still read "Calibrating"; next, having no leak wins over the gaps, so three
// gaps of 20 read "No Clear Priority". After that the largest gap decides.
TEST(PlayerProfileServiceRulesTest, StatusTexts) {
    GradingPolicy policy;
    policy.style.minimumGradedAreas = 3;
    // Each limit belongs to the level above it: 4.9 is "Stable" and 5 is "Evolving", 11.9 is
    // "Evolving" and 12 is "Needs Structure".
    policy.status = {5, 12};
    const StatusCase cases[] = {
        {"too few graded areas, even with leaks", {20, 20}, 4, true, "Calibrating"},
        {"enough graded areas, no active leak", {20, 20, 20}, 0, false, "No Clear Priority"},
        {"largest gap below the stable limit", {1, 4.9, 0}, 3, true, "Stable"},
        {"largest gap equal to the stable limit", {5, 1, 0}, 0, true, "Evolving"},
        {"largest gap below the evolving limit", {11.9, 1, 0}, 0, true, "Evolving"},
        {"largest gap equal to the evolving limit", {1, 12, 0}, 0, true, "Needs Structure"},
        {"ungraded areas do not count", {1, 1, 1}, 3, true, "Stable"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlayerProfileDimension> dimensions;
        // Ungraded areas go in ahead of the graded ones, so the function has to pass over them to
        // find the gaps and cannot count them towards the minimum of 3.
        for (int i = 0; i < c.ungraded; ++i) dimensions.emplace_back();
        for (const double gap : c.gradedGaps) dimensions.push_back(graded(gap));
        EXPECT_EQ(profileStatusText(dimensions, c.hasLeaks, policy), c.text);
    }
}

// An empty previousHands stands for no earlier snapshot, which differs from an earlier one with
// zero hands.
struct RevisionCase {
    int64_t currentHands;
    std::optional<int64_t> previousHands;
    int64_t count;
    PlayerProfileRevisionSummary summary;
};

// What matters is the growth since the previous snapshot: 290 after 250 is "saved" with 40 new
// hands, while 250 or 200 after 250 is "current" and states the total, so no zero or negative
// number of new hands is shown. Without a previous snapshot the headline is the first-update one
// even at count 4. One new hand takes the singular, and thousands are grouped in both headline and
// detail.
TEST(PlayerProfileServiceRulesTest, RevisionSummaries) {
    const RevisionCase cases[] = {
        {250, std::nullopt, 1, {1, "First profile update", "Current read is built from 250 hands."}},
        {250, std::nullopt, 4, {4, "First profile update", "Current read is built from 250 hands."}},
        {290, 250, 2, {2, "Update 2 saved", "40 new hands since the last profile update."}},
        {251, 250, 12, {12, "Update 12 saved", "1 new hand since the last profile update."}},
        {250, 250, 2, {2, "Update 2 current", "Current read is built from 250 hands."}},
        {200, 250, 3, {3, "Update 3 current", "Current read is built from 200 hands."}},
        {12000, 10000, 1500, {1500, "Update 1,500 saved", "2,000 new hands since the last profile update."}},
    };
    for (const RevisionCase& c : cases) {
        SCOPED_TRACE(c.summary.headline + " / " + c.summary.detail);
        PlayerProfileSnapshot current;
        current.handsAnalyzed = c.currentHands;
        std::optional<PlayerProfileSnapshot> previous;
        if (c.previousHands) {
            // The optional needs a value before the next line may dereference it.
            previous.emplace();
            previous->handsAnalyzed = *c.previousHands;
        }
        EXPECT_EQ(describeProfileRevision(current, previous, c.count), c.summary);
    }
}

TEST(PlayerProfileServiceRulesTest, ErrorTextsNameThePlayer) {
    const auto noHands = PlayerProfileServiceError::noHands("Nick");
    EXPECT_EQ(noHands.kind(), PlayerProfileServiceError::Kind::noHands);
    EXPECT_EQ(noHands.description(), "No hands are available for Nick.");
    const auto unavailable = PlayerProfileServiceError::unavailable("Nick");
    EXPECT_EQ(unavailable.kind(), PlayerProfileServiceError::Kind::unavailable);
    EXPECT_EQ(unavailable.description(), "No player profile is available yet for Nick.");
}

// The greatest timestamp sits in the middle, so taking the first or the last hand would fail, and
// an empty list yields no date.
TEST(PlayerProfileServiceRulesTest, TheLatestHandDateIsTheGreatestTimestamp) {
    EXPECT_FALSE(latestHandDate({}));
    std::vector<ParsedHand> hands(3);
    hands[0].timestamp = Date{50};
    hands[1].timestamp = Date{90};
    hands[2].timestamp = Date{70};
    EXPECT_EQ(latestHandDate(hands), Date{90});
}

// The reuse test compares dates exactly, so the time stamped on a snapshot must be one that a
// database date column gives back unchanged.
TEST(PlayerProfileServiceRulesTest, TheGenerationTimeSurvivesTheDatabaseDateTextExactly) {
    // A single time could survive the conversion by chance, so the check runs on 200 freshly
    // generated ones.
    for (int i = 0; i < 200; ++i) {
        const Date generated = profileGenerationTime();
        const auto reread = parseSQLiteDate(formatSQLiteDate(generated));
        // Stops the test if the text does not parse, since the next line dereferences the result.
        ASSERT_TRUE(reread);
        // Compared without tolerance on the raw seconds: any fraction finer than the text can hold
        // would show up here as a difference.
        ASSERT_EQ(reread->secondsSinceReferenceDate, generated.secondsSinceReferenceDate)
            << formatSQLiteDate(generated);
    }
}

} // namespace
} // namespace oxa
