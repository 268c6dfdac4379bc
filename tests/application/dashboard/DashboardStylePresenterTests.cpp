/*
 * Pins the text shown for a player's style read, from the presenter down to the sentence builder
 * it shares with the forming state. Small builders create snapshots in which only the fields that
 * affect the wording vary. An archetype passes its own title and summary through, while a forming
 * style gets a sentence worked out from the hand countdown or, without a usable one, from the
 * dimensions' sample counts.
 */
#include "application/dashboard/DashboardStylePresenter.h"
#include "application/dashboard/StyleReadCopy.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Id = PlayerProfileDimensionID;

// The texts and scores are fixed, so differences between the sentences below can come only from
// the id, the two sample counts and the countdown.
PlayerProfileDimension dimension(Id id, int64_t sampleSize, int64_t minimumSample) {
    return PlayerProfileDimension(id, "Title", "Summary", 50, 50, sampleSize, minimumSample, "Insight", {},
                                  std::nullopt);
}

// Leaving out the countdown makes formingBody choose its sentence from the dimensions.
PlayerProfileSnapshot formingSnapshot(std::vector<PlayerProfileDimension> dimensions,
                                      std::optional<int64_t> countdown = std::nullopt) {
    PlayerProfileSnapshot snapshot;
    snapshot.style = PlayerStyleDescriptor(PlayerStyleReadKind::forming(), "Forming summary", "Advice", false);
    snapshot.dimensions = std::move(dimensions);
    snapshot.styleReadHandCountdown = countdown;
    return snapshot;
}

PlayerProfileReport reportOf(PlayerProfileSnapshot snapshot) {
    PlayerProfileReport report;
    report.current = std::move(snapshot);
    return report;
}

TEST(DashboardStylePresenter, ReadsTheCurrentStyle) {
    EXPECT_EQ(DashboardStylePresenter().present(std::nullopt), std::nullopt);

    PlayerProfileSnapshot archetype;
    archetype.style = PlayerStyleDescriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::measuredGrinder),
                                            "You grind patiently.", "Advice", true);
    // The snapshot is copied into the report here, so archetype stays intact for the title
    // comparison below.
    const auto model = DashboardStylePresenter().present(reportOf(archetype));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->title, archetype.style.title);
    EXPECT_EQ(model->detail, "You grind patiently.");

    const auto forming = DashboardStylePresenter().present(reportOf(formingSnapshot({}, 41)));
    // The detail is the countdown sentence, with 41 rounded up to 50, and not the descriptor's
    // "Forming summary". The parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(forming,
              (DashboardStyleModel{"Style read still forming", "Play about 50 more hands to unlock your style read."}));
}

TEST(PlayerProfileStyleReadCopy, CountdownAmounts) {
    // Up to 5 hands reads as "a few"; from 6 the count is rounded up to the next ten, so 41 gives
    // 50 while 50 stays. Thousands get a comma: 12345 becomes 12,350.
    const std::vector<std::pair<int64_t, std::string>> cases{
        {1, "Play a few more hands to unlock your style read."},
        {5, "Play a few more hands to unlock your style read."},
        {6, "Play about 10 more hands to unlock your style read."},
        {41, "Play about 50 more hands to unlock your style read."},
        {50, "Play about 50 more hands to unlock your style read."},
        {12345, "Play about 12,350 more hands to unlock your style read."},
    };
    for (const auto& [countdown, text] : cases)
        EXPECT_EQ(PlayerProfileStyleReadCopy::formingBody(formingSnapshot({}, countdown)), text) << countdown;
}

TEST(PlayerProfileStyleReadCopy, DimensionSentences) {
    struct Case {
        std::string name;
        std::vector<PlayerProfileDimension> dimensions;
        std::optional<int64_t> countdown;
        std::string text;
    };
    // A countdown of 0 is treated like a missing one. A dimension is pending while its sample is
    // below the minimum, so 100 of 100 is done. Among pending postflop dimensions the closest is
    // named: 90 of 100 beats 40 of 100. Very low progress is levelled, so 5 and 10 of 100 tie and
    // the earlier entry wins. In these rows, "almost ready" appears only where neither rangeWidth
    // nor initiative is pending.
    const std::vector<Case> cases{
        {"OnlyPreflopPending",
         {dimension(Id::initiative, 10, 100), dimension(Id::aggression, 200, 100)},
         0,
         "Play more hands to unlock your style read."},
        {"ClosestPostflopNamed",
         {dimension(Id::rangeWidth, 10, 100), dimension(Id::aggression, 40, 100),
          dimension(Id::showdownStickiness, 90, 100)},
         std::nullopt,
         "Play more hands that reach showdown to unlock your style read."},
        {"FloorMakesEqualsPickTheFirst",
         {dimension(Id::initiative, 10, 100), dimension(Id::defenseDiscipline, 5, 100),
          dimension(Id::positionalLeverage, 10, 100)},
         std::nullopt,
         "Play more hands where you face bets or raises to unlock your style read."},
        {"AlmostReadyWithPending",
         {dimension(Id::positionalLeverage, 10, 100)},
         std::nullopt,
         "Your style read is almost ready. Play more hands from different seats to finish it."},
        {"AlmostReadyNothingPending",
         {dimension(Id::aggression, 100, 100)},
         std::nullopt,
         "Your style read is almost ready. Keep playing to finish it."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerProfileStyleReadCopy::formingBody(formingSnapshot(c.dimensions, c.countdown)), c.text)
            << c.name;
}

} // namespace
} // namespace oxa
