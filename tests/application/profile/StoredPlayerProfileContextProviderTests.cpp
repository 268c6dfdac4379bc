// The compact profile context: how a snapshot is condensed, and which stored row it comes from.

#include "application/profile/PlayerProfileContextBuilder.h"
#include "application/profile/PlayerProfileServiceFakes.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::MemorySnapshotRepository;
using testing::ProfileRepositoryFailure;

// The title fills the first two fields, and the tests tell entries apart by it alone.
PlayerProfileStrength strength(const std::string& title) { return {title, title, "detail", {}}; }
PlayerProfileBreakdown breakdown(const std::string& title) { return {title, title, "detail", {}}; }

// Leaves strengths, breakdowns and dimensions for the test to fill; the maturity and style texts
// are the fixed values that the builder's output is checked against.
PlayerProfileSnapshot snapshotWith(PlayerStyleReadKind kind) {
    PlayerProfileSnapshot snapshot;
    snapshot.id = Uuid::random();
    snapshot.maturity = PlayerProfileMaturity::evolving;
    snapshot.style = PlayerStyleDescriptor(kind, "Style summary", "Advice", true);
    return snapshot;
}

TEST(PlayerProfileContextBuilderTest, KeepsTheFirstThreeTitlesInStoredOrder) {
    PlayerProfileSnapshot snapshot = snapshotWith(PlayerStyleReadKind::forming());
    // The titles are not in alphabetical order, so a builder that sorted them would give A, B, C
    // instead of E, A, D.
    for (const char* title : {"E", "A", "D", "B", "C"}) snapshot.strengths.push_back(strength(title));

    const PlayerProfileContext context = PlayerProfileContextBuilder{}.build(snapshot);

    EXPECT_EQ(context.topStrengths, (std::vector<std::string>{"E", "A", "D"}));
    EXPECT_TRUE(context.topBreakdowns.empty());

    // Shrinking to one entry keeps "E". A list shorter than three is taken as it is, without
    // padding.
    snapshot.strengths.resize(1);
    snapshot.breakdowns = {breakdown("Only")};
    const PlayerProfileContext fewer = PlayerProfileContextBuilder{}.build(snapshot);
    EXPECT_EQ(fewer.topStrengths, (std::vector<std::string>{"E"}));
    EXPECT_EQ(fewer.topBreakdowns, (std::vector<std::string>{"Only"}));
}

TEST(PlayerProfileContextBuilderTest, OnlyAnArchetypeReadNamesAnArchetype) {
    const PlayerStyleReadKind kinds[] = {PlayerStyleReadKind::forming(),
                                         PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile),
                                         PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::measuredGrinder)};
    for (const PlayerStyleReadKind& kind : kinds) {
        SCOPED_TRACE(kind.key());
        const PlayerProfileContext context = PlayerProfileContextBuilder{}.build(snapshotWith(kind));
        EXPECT_EQ(context.maturity, PlayerProfileMaturity::evolving);
        EXPECT_EQ(context.styleReadKind, kind);
        // Expected values come from the kind's own accessors, so the same checks serve kinds with
        // and without an archetype.
        EXPECT_EQ(context.styleArchetypeID, kind.archetypeID());
        EXPECT_EQ(context.styleLabel, kind.displayName());
        EXPECT_EQ(context.styleSummary, "Style summary");
    }
    // Names the expected archetype outright, where the loop compares it with what the kind itself
    // reports.
    EXPECT_EQ(PlayerProfileContextBuilder{}.build(snapshotWith(kinds[2])).styleArchetypeID,
              PlayerStyleArchetypeID::measuredGrinder);
}

TEST(PlayerProfileContextBuilderTest, ListsEveryDimensionInSnapshotOrder) {
    PlayerProfileSnapshot snapshot = snapshotWith(PlayerStyleReadKind::forming());
    PlayerProfileAreaGrade grade;
    grade.standing = GradingStanding::below;
    grade.isSoftSpot = true;
    grade.leakPriorityMultiplier = 1.3;
    // The samples stand on each side of their minimum: 80 of 100 is below, 120 of 100 above and
    // 100 of 100 equal. The middle dimension alone has a grade, so the checks cover both a grade
    // carried over and one that stays absent.
    snapshot.dimensions = {
        PlayerProfileDimension(PlayerProfileDimensionID::rangeWidth, "Range", "s", 42, 50, 80, 100, "i", {},
                               std::nullopt),
        PlayerProfileDimension(PlayerProfileDimensionID::aggression, "Aggression", "s", 35, 50, 120, 100, "i", {},
                               grade),
        PlayerProfileDimension(PlayerProfileDimensionID::initiative, "Initiative", "s", 50, 50, 100, 100, "i", {},
                               std::nullopt),
    };

    const PlayerProfileContext context = PlayerProfileContextBuilder{}.build(snapshot);

    // The checks below index into the list, so a wrong size has to end the test first.
    ASSERT_EQ(context.keyDimensions.size(), 3u);
    const PlayerProfileContextDimension& ungraded = context.keyDimensions[0];
    EXPECT_EQ(ungraded.id, PlayerProfileDimensionID::rangeWidth);
    EXPECT_FALSE(ungraded.grade);
    EXPECT_FALSE(ungraded.isActionable) << "a sample below its minimum";
    // Confidence is read back from the snapshot's dimension: it must be passed on unchanged, but
    // its value is not fixed here. The 35 and 50 are the numbers given to the dimension above.
    EXPECT_EQ(context.keyDimensions[1],
              (PlayerProfileContextDimension{PlayerProfileDimensionID::aggression, "Aggression", 35, 50,
                                             snapshot.dimensions[1].confidence, true, grade}));
    EXPECT_TRUE(context.keyDimensions[2].isActionable) << "a sample equal to its minimum";
}

class StoredPlayerProfileContextProviderTest : public ::testing::Test {
protected:
    std::shared_ptr<MemorySnapshotRepository> snapshots = std::make_shared<MemorySnapshotRepository>();
    // Works on the same repository object as the tests, so rows added later are seen. Members are
    // initialised in declaration order, so snapshots has to stay above this line.
    StoredPlayerProfileContextProvider provider{snapshots};
    AnalysisScope scope{"Hero", GameFormat::cash};
};

TEST_F(StoredPlayerProfileContextProviderTest, ContextOfTheLatestCurrentRow) {
    EXPECT_FALSE(provider.profileContext(scope)) << "nothing stored";

    auto row = testing::storedRow(scope, 300, Date{10}, Date{100});
    row.snapshot.style = PlayerStyleDescriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredRegular),
                                               "Summary", "Advice", true);
    snapshots->add(row);

    // The expected context is made by the real builder from the same row, so this test is about
    // which row is chosen; the builder tests above cover how it is condensed.
    EXPECT_EQ(provider.profileContext(scope), PlayerProfileContextBuilder{}.build(row.snapshot));
}

TEST_F(StoredPlayerProfileContextProviderTest, AnOutdatedLatestRowGivesNoContextEvenOverACurrentOne) {
    snapshots->add(testing::storedRow(scope, 300, Date{10}, Date{100}));
    // The later date, 200 against 100, makes this row the latest, and the last argument makes it
    // outdated. The provider does not fall back to the older row, although that one is current.
    snapshots->add(testing::storedRow(scope, 300, Date{10}, Date{200}, 10));

    EXPECT_FALSE(provider.profileContext(scope));
}

TEST_F(StoredPlayerProfileContextProviderTest, RepositoryErrorsPassThrough) {
    // The fake fails the call that has this name. The provider must let the error through, because
    // an empty result would look the same as nothing stored.
    snapshots->failing = "fetchLatestSnapshot";
    EXPECT_THROW(provider.profileContext(scope), ProfileRepositoryFailure);
}

} // namespace
} // namespace oxa
