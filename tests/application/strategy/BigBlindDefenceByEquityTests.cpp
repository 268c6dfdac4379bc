// The big blind's defence facing a single open, held to the chips a call wins (the model of
// PreflopChipModel.h). A call wins the hand's equity against the range the open is read as
// coming from, times the share of it the hand realises, of the pot after the call, and costs
// the call. Every band of open sizes the big blind's rows answer is held at both of its ends,
// its smallest open and its largest, each against the range assumed at that size: no hand the
// rows let call loses more than a tenth of a big blind by calling, no hand they only fold wins
// more than that, and every hand at the call row's edge is within a tenth of folding somewhere
// in the band. A hand the rows three-bet calls no worse than that either.

#include "application/strategy/PreflopChipModel.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

namespace oxa::testing {
namespace {

// A min-raise: no open is smaller.
constexpr double minRaiseBB = 2;
// Opens come in hundredths of a big blind: the smallest open above a row's cap.
constexpr double openStepBB = 0.01;
constexpr double cashStackBB = 100;
// A tournament heads-up: 40 big blinds deep, and the big blind's ante of one big blind.
constexpr double tournamentStackBB = 40;
constexpr double tournamentAnteBB = 1;

// The open sizes a band of rows answers at one seat and table, and the opener it answers.
struct DefenceBand {
    GameFormat format;
    Position opener;
    GradingPlayers players;
    double smallestBB;
    double largestBB;

    bool headsUp() const { return players == GradingPlayers::headsUp; }
    bool againstSmallBlind() const { return !headsUp() && opener == Position::sb; }
    double stackBB() const { return format == GameFormat::tournament ? tournamentStackBB : cashStackBB; }
    double anteBB() const { return format == GameFormat::tournament ? tournamentAnteBB : 0; }
    double usualOpenBB() const { return againstSmallBlind() ? 3.0 : 2.5; }
    double baseShare() const {
        return againstSmallBlind() ? bigBlindShareAgainstSmallBlind : bigBlindShareOutOfPosition;
    }
    // The pot once the big blind has called: both opens, the small blind's dead half where it
    // folded, and the ante.
    double potAfterCall(double openBB) const {
        const double deadSmallBlind = headsUp() || opener == Position::sb ? 0 : 0.5;
        return 2 * openBB + deadSmallBlind + anteBB();
    }
    double share(const StrategyHandClass& hand) const { return baseShare() * playability(hand); }
    double callWorth(const StrategyHandClass& hand, double openBB, double equity) const {
        return share(hand) * equity * potAfterCall(openBB) - (openBB - 1);
    }
    // The equity at which a call at `openBB` is worth `worth`.
    double equityFor(const StrategyHandClass& hand, double openBB, double worth) const {
        return (worth + openBB - 1) / (share(hand) * potAfterCall(openBB));
    }
    std::string name() const {
        return fmt::format("{} BB against {} {} from {}bb to {}bb", format == GameFormat::tournament ? "tournament" : "cash",
                           displayName(opener), rawValue(players), smallestBB, largestBB);
    }
    PreflopStrategySpot spot(double openBB) const {
        return facing(Position::bb, opener, openBB, players, stackBB(), anteBB() > 0);
    }
};

void PrintTo(const DefenceBand& band, std::ostream* out) { *out << band.name(); }

bool isBigBlindDefence(const StrategyPolicyRow& row) {
    return row.spot == StrategyPolicySpotKind::preflopFacingOpen && row.heroPositions &&
           std::ranges::find(*row.heroPositions, Position::bb) != row.heroPositions->end() &&
           row.recommendedAction != ActionType::fold && row.openerPositions;
}

bool isHeadsUp(const StrategyPolicyRow& row) {
    return row.players && std::ranges::find(*row.players, GradingPlayers::headsUp) != row.players->end();
}

// The largest cap below `own` among the big blind's rows for that opener and table: the band a
// row answers starts just above it (or at a min-raise).
double bandStart(const StrategyPolicyPack& pack, double own, const StrategyPolicyRow& row, Position opener,
                 GradingPlayers players) {
    double below = 0;
    for (const StrategyPolicyRow& other : pack.rows) {
        if (!isBigBlindDefence(other) || !other.maxOpenSizeBB || *other.maxOpenSizeBB >= own) continue;
        if (other.gameFormat != row.gameFormat || other.minEffectiveStackBB != row.minEffectiveStackBB) continue;
        if (std::ranges::find(*other.openerPositions, opener) == other.openerPositions->end()) continue;
        const auto tables = other.tablesAnswered();
        if (std::ranges::find(tables, players) == tables.end()) continue;
        below = std::max(below, *other.maxOpenSizeBB);
    }
    return below > 0 ? below + openStepBB : minRaiseBB;
}

// Every band a big-blind row of the cash pack, or a heads-up one of the tournament pack where
// the opener raises rather than shoves (15 big blinds and more), answers, each once.
std::vector<DefenceBand> defenceBands() {
    std::vector<DefenceBand> bands;
    for (const StrategyPolicyPack& pack : shippedPacks().packs())
        for (const StrategyPolicyRow& row : pack.rows) {
            if (!isBigBlindDefence(row)) continue;
            if (row.gameFormat == GameFormat::tournament &&
                (!isHeadsUp(row) || row.minEffectiveStackBB.value_or(0) < 15))
                continue;
            const double largest = row.maxOpenSizeBB.value_or(std::numeric_limits<double>::infinity());
            for (const Position opener : *row.openerPositions)
                for (const GradingPlayers players : row.tablesAnswered()) {
                    const DefenceBand band{row.gameFormat, opener, players,
                                           bandStart(pack, largest, row, opener, players), largest};
                    const bool known = std::ranges::any_of(bands, [&](const DefenceBand& other) {
                        return other.format == band.format && other.opener == band.opener &&
                               other.players == band.players && other.largestBB == band.largestBB;
                    });
                    if (!known) bands.push_back(band);
                }
        }
    return bands;
}

TEST(BigBlindDefenceByEquityBands, EveryBandEndsAtFiveBigBlindsAtMostAndSpansHalfABigBlind) {
    const std::vector<DefenceBand> bands = defenceBands();
    ASSERT_FALSE(bands.empty());
    for (const DefenceBand& band : bands) {
        EXPECT_LE(band.largestBB, 5) << band.name();
        EXPECT_LE(band.largestBB - band.smallestBB, 0.5) << band.name();
    }
}

// What the packs accept for each hand in one spot.
std::vector<ActionType> playsFor(const DefenceBand& band, const PreflopStrategySpot& spot,
                                 const StrategyHandClass& hand) {
    return acceptedPlays(band.format, spot, hand, "preflop.bb_defend_vs_btn_overfold");
}

class BigBlindDefenceByEquity : public ::testing::TestWithParam<DefenceBand> {};

TEST_P(BigBlindDefenceByEquity, EveryCallWinsEveryFoldGivesUpNothingAndEveryEdgeIsNearFolding) {
    const DefenceBand& band = GetParam();
    const StrategyHandRange opens = rangeThePacksPlay(shippedPacks(), band.format,
                                                      firstIn(band.opener, band.players, band.stackBB(), band.anteBB() > 0),
                                                      ActionType::raise);
    RangeEquities& atSmallest = RangeEquities::against(assumedRange(opens, band.usualOpenBB(), band.smallestBB));
    RangeEquities& atLargest = RangeEquities::against(assumedRange(opens, band.usualOpenBB(), band.largestBB));
    // A call's worth at one end of the band, known well enough to tell it from `line`.
    const auto worthAt = [&](const StrategyHandClass& hand, double openBB, RangeEquities& equities, double line) {
        const EquityEstimate equity = equities.of(hand, band.equityFor(hand, openBB, line));
        const double noise = 3 * band.share(hand) * band.potAfterCall(openBB) * equity.standardError;
        return std::pair{band.callWorth(hand, openBB, equity.equity), noise};
    };

    std::string report;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const auto smallPlays = playsFor(band, band.spot(band.smallestBB), hand);
        const auto largePlays = playsFor(band, band.spot(band.largestBB), hand);
        ASSERT_FALSE(largePlays.empty()) << hand.description() << " gets no answer in " << band.name();
        ASSERT_EQ(smallPlays, largePlays) << hand.description() << ": one band, one answer, in " << band.name();
        const auto accepts = [&](ActionType action) { return std::ranges::find(largePlays, action) != largePlays.end(); };
        const std::string name = hand.description();
        if (accepts(ActionType::call) && accepts(ActionType::fold)) {
            const auto [small, smallNoise] = worthAt(hand, band.smallestBB, atSmallest, -edgeMarginBB);
            const auto [large, largeNoise] = worthAt(hand, band.largestBB, atLargest, edgeMarginBB);
            EXPECT_GE(small, -edgeMarginBB - smallNoise) << name << " is an edge hand of " << band.name()
                                                         << " though a call loses " << small << "bb at its smallest open";
            EXPECT_LE(large, edgeMarginBB + largeNoise) << name << " is an edge hand of " << band.name()
                                                        << " though a call wins " << large << "bb at its largest open";
            report += fmt::format("{} edge {:+.2f}..{:+.2f}, ", name, large, small);
        } else if (accepts(ActionType::call) || accepts(ActionType::raise) || accepts(ActionType::allIn)) {
            const auto [large, noise] = worthAt(hand, band.largestBB, atLargest, -edgeMarginBB);
            EXPECT_GE(large, -edgeMarginBB - noise)
                << name << " continues in " << band.name() << " though a call loses " << large << "bb at its largest open";
            report += fmt::format("{} in {:+.2f}, ", name, large);
        } else {
            const auto [small, noise] = worthAt(hand, band.smallestBB, atSmallest, edgeMarginBB);
            EXPECT_LE(small, edgeMarginBB + noise)
                << name << " folds in " << band.name() << " though a call wins " << small << "bb at its smallest open";
            report += fmt::format("{} out {:+.2f}, ", name, small);
        }
    }
    if (HasFailure()) std::printf("%s\n%s\n", band.name().c_str(), report.c_str());
}

INSTANTIATE_TEST_SUITE_P(Packs, BigBlindDefenceByEquity, ::testing::ValuesIn(defenceBands()),
                         [](const ::testing::TestParamInfo<DefenceBand>& info) {
                             std::string name = info.param.name();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Heads-up every range is another one: a spot dealt heads-up is answered by the heads-up rows,
// for every hand, and by no other row.
TEST(BigBlindDefenceByEquityHeadsUp, ASpotDealtHeadsUpIsAnsweredOnlyByAHeadsUpRow) {
    std::vector<StrategyPolicyPack> withoutHeadsUp = shippedPacks().packs();
    for (StrategyPolicyPack& pack : withoutHeadsUp)
        std::erase_if(pack.rows, [](const StrategyPolicyRow& row) { return isHeadsUp(row); });
    const PolicyPackProvider others(std::move(withoutHeadsUp));
    const auto headsUp = GradingPlayers::headsUp;
    for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
        const double stack = format == GameFormat::tournament ? tournamentStackBB : cashStackBB;
        const bool ante = format == GameFormat::tournament;
        const std::vector<std::pair<const char*, PreflopStrategySpot>> spots{
            {"the button first in", firstIn(Position::btn, headsUp, stack, ante)},
            {"the big blind facing a min-raise", facing(Position::bb, Position::btn, 2, headsUp, stack, ante)},
            {"the big blind facing a big open", facing(Position::bb, Position::btn, 5, headsUp, stack, ante)},
            {"the big blind facing a shove", facing(Position::bb, Position::btn, stack, headsUp, stack, ante, true)}};
        for (const auto& [name, spot] : spots)
            for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
                EXPECT_FALSE(others.recommendedAction(policyIdOf(format), "", format, spot, hand))
                    << name << " with " << hand.description() << " is answered by a row for larger tables";
                if (format == GameFormat::cash && spot.kind == DecisionOpportunityKind::facingAllIn) continue;
                EXPECT_TRUE(shippedPacks().recommendedAction(policyIdOf(format), "", format, spot, hand))
                    << name << " with " << hand.description() << " gets no answer";
            }
    }
}

} // namespace
} // namespace oxa::testing
