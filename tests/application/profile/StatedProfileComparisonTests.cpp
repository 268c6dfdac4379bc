/*
 * Checks how a player's stated weakness is compared with the leaks found in their hands. A test
 * ranks leaks into a dashboard snapshot, builds a stated profile, and hands both to the comparison
 * together with a leak catalogue; the answer is a match, a mismatch or insufficient data. The leak
 * that decides is the first one after well-sampled leaks have been moved ahead of weak ones. The
 * last test carries the result on to the onboarding copy and checks the sentence the player reads.
 */
#include "application/profile/StatedProfileComparison.h"

#include "application/copy/OnboardingCopy.h"

#include "application/profile/PlayerFocusPlanTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::focusCatalog;
using testing::focusLeak;
using testing::focusSpec;
using StatedProfileComparison::InsufficientData;
using StatedProfileComparison::Match;
using StatedProfileComparison::Mismatch;
using StatedProfileComparison::Result;

class StatedProfileComparisonTest : public ::testing::Test {
protected:
    // position.too_passive_ip has no entry here, and the test for naming a leak by its id depends
    // on that.
    LeakCatalogService catalog = focusCatalog({focusSpec("postflop.overfolding_turn"),
                                               focusSpec("postflop.overcalling_river"),
                                               focusSpec("cbet.cbet_too_often")});

    // Leaks in priority order; a sample of 100 is well sampled against the minimum of 20.
    static DashboardSnapshot snapshotRanking(const std::vector<Leak>& leaks) {
        std::vector<PrioritizedLeak> ranked;
        double score = 100;
        // Scores fall by one per leak (100, 99, 98), so the argument's order is the order of
        // priority and no two leaks tie.
        for (const Leak& leak : leaks) ranked.emplace_back(leak, score--);
        DashboardSnapshot snapshot;
        snapshot.focusPlan = PlayerFocusPlan(std::move(ranked), {}, TrainingState::empty());
        return snapshot;
    }
    static StatedPlayerProfile stating(std::optional<StatedWeakness> weakness,
                                       std::optional<StatedExperienceLevel> level = std::nullopt) {
        StatedPlayerProfile profile;
        profile.selfPerceivedWeakness = weakness;
        profile.experienceLevel = level;
        return profile;
    }
    // Bound to the fixture's catalogue; a test that needs other display names calls the comparison
    // directly.
    Result compare(const StatedPlayerProfile& profile, const std::optional<DashboardSnapshot>& snapshot) const {
        return StatedProfileComparison::compare(profile, snapshot, catalog);
    }
};

TEST_F(StatedProfileComparisonTest, PrimaryLeakInTheStatedListMatches) {
    const auto snapshot = snapshotRanking({focusLeak("postflop.overfolding_turn"), focusLeak("cbet.cbet_too_often")});
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch), snapshot),
              Result(Match{"postflop.overfolding_turn", "Leak postflop.overfolding_turn"}));
}

TEST_F(StatedProfileComparisonTest, OtherPrimaryLeakIsAMismatchWordedForTheLevel) {
    const auto snapshot = snapshotRanking({focusLeak("postflop.overcalling_river")});
    EXPECT_EQ(compare(stating(StatedWeakness::bluffingTooMuch), snapshot),
              Result(Mismatch{"Bluffing too much", "postflop.overcalling_river", "Leak postflop.overcalling_river"}));

    const auto cbet = snapshotRanking({focusLeak("cbet.cbet_too_often")});
    // The stated answer comes back in the words for the player's level: callingTooWide from a
    // beginner reads "Knowing when to fold". The case above gives no level and gets the general
    // wording.
    EXPECT_EQ(compare(stating(StatedWeakness::callingTooWide, StatedExperienceLevel::beginner), cbet),
              Result(Mismatch{"Knowing when to fold", "cbet.cbet_too_often", "Leak cbet.cbet_too_often"}));
}

TEST_F(StatedProfileComparisonTest, UnmeasurableOrMissingAnswersAndNoSnapshotGiveInsufficientData) {
    const auto snapshot = snapshotRanking({focusLeak("postflop.overfolding_turn")});
    for (const auto weakness : {StatedWeakness::tilt, StatedWeakness::bankroll, StatedWeakness::unsure}) {
        // These answers map to no leak ids, so no ranking can confirm or contradict them. If the
        // empty list were treated like the others, the primary leak would not be found in it and
        // the result would be a mismatch.
        EXPECT_TRUE(StatedProfileComparison::leakIDs(weakness).empty());
        EXPECT_EQ(compare(stating(weakness), snapshot), Result(InsufficientData{}));
    }
    EXPECT_EQ(compare(stating(std::nullopt), snapshot), Result(InsufficientData{}));
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch), std::nullopt), Result(InsufficientData{}));
    // A snapshot with an empty ranking has no primary leak and gives the same answer as no
    // snapshot at all.
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch), snapshotRanking({})), Result(InsufficientData{}));
}

TEST_F(StatedProfileComparisonTest, WeaklySampledPrimaryLeakProvesNothingEvenWhenALaterOneWouldMatch) {
    Leak weak = focusLeak("cbet.cbet_too_often");
    // 10 is under the minimum of 20. With both leaks weak there is no well-sampled one to move
    // ahead, so the first stays primary and the second, which would match, is not tried.
    weak.sampleSize = 10;
    Leak alsoWeak = focusLeak("postflop.overfolding_turn");
    alsoWeak.sampleSize = 10;
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch), snapshotRanking({weak, alsoWeak})),
              Result(InsufficientData{}));

    // A well-sampled leak is put ahead of a weak one before the first is taken.
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch),
                      snapshotRanking({weak, focusLeak("postflop.overfolding_turn")})),
              Result(Match{"postflop.overfolding_turn", "Leak postflop.overfolding_turn"}));
}

TEST_F(StatedProfileComparisonTest, LeakUnknownToTheCatalogueIsNamedByItsId) {
    Leak retest = focusLeak("position.too_passive_ip"); // no catalogue entry; a retest never counts as weak
    retest.fixState = LeakFixState::awaitingRetest;
    // The match shows that the list for foldingTooMuch holds this id, and that the catalogue is
    // needed for the name, not for the verdict.
    EXPECT_EQ(compare(stating(StatedWeakness::foldingTooMuch), snapshotRanking({retest})),
              Result(Match{"position.too_passive_ip", "position.too_passive_ip"}));
}

TEST_F(StatedProfileComparisonTest, PassivityInPositionIsAPostflopLeakInTheWordsOnboardingShows) {
    // Its spots are checks and calls after the flop, so a player who said preflop is told the
    // data points elsewhere, and one who said postflop is told the hands agree.
    LeakSpec spec = focusSpec("position.too_passive_ip");
    spec.displayName = "Too Passive in Position";
    // Takes the place of the fixture's catalogue, so that the messages can say "Too Passive in
    // Position" instead of the id.
    const LeakCatalogService named = focusCatalog({spec});
    const auto snapshot = snapshotRanking({focusLeak("position.too_passive_ip")});
    struct Row {
        StatedWeakness stated;
        std::optional<StatedExperienceLevel> level;
        std::string message;
    };
    const std::vector<Row> rows{
        {StatedWeakness::preflop, std::nullopt,
         "You picked \u201CPreflop decisions,\u201D but your hands point more at Too Passive in Position. Want to see "
         "why?"},
        {StatedWeakness::preflop, StatedExperienceLevel::beginner,
         "You picked \u201CKnowing which hands to play,\u201D but your hands point more at Too Passive in Position. "
         "Want to see why?"},
        {StatedWeakness::postflop, std::nullopt, "Too Passive in Position is your top leak right now. Want to start there?"},
        {StatedWeakness::foldingTooMuch, std::nullopt,
         "Too Passive in Position is your top leak right now. Want to start there?"},
    };
    for (const Row& row : rows) {
        const auto payoff =
            OnboardingCopy::comparisonPayoff(StatedProfileComparison::compare(stating(row.stated, row.level), snapshot, named));
        // The payoff is dereferenced on the next line, so a missing one has to end the test here;
        // the streamed raw value tells which row failed.
        ASSERT_TRUE(payoff) << rawValue(row.stated);
        EXPECT_EQ(payoff->message, row.message) << rawValue(row.stated);
    }
}

} // namespace
} // namespace oxa
