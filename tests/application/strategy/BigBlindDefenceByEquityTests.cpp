// Every seat's answer facing a single open, held to the chips a call wins (the model of
// PreflopChipModel.h). A call wins the hand's equity against the range the open is read as
// coming from, times the share of it the hand realises, of the pot after the call, and costs
// the call: the big blind out of position (in position against the small blind), a cold caller
// in position and the small blind with the big blind behind each realise their own share. Every
// band of open sizes the rows answer is held at both of its ends, its smallest open and its
// largest, each against the range assumed at that size: no hand the rows let continue loses
// more than a tenth of a big blind by calling at the band's largest open, no hand they only fold
// wins more than that at its smallest, every hand at the call row's edge is within a tenth of
// folding somewhere in the band, and a hand that three-bets or folds wins no more than a tenth by
// calling at the band's largest open. Three-bets themselves are chosen as our lessons teach them.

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

// The open sizes a band of rows answers for some seats at one table, and the opener it answers.
struct DefenceBand {
    GameFormat format;
    Position opener;
    GradingPlayers players;
    double smallestBB;
    double largestBB;
    std::vector<Position> heroes; // seats that realise their equity alike, the first one's way

    Position hero() const { return heroes.front(); }
    bool headsUp() const { return players == GradingPlayers::headsUp; }
    bool againstSmallBlind() const { return !headsUp() && opener == Position::sb; }
    double stackBB() const { return format == GameFormat::tournament ? tournamentStackBB : cashStackBB; }
    double anteBB() const { return format == GameFormat::tournament ? tournamentAnteBB : 0; }
    double usualOpenBB() const { return againstSmallBlind() ? 3.0 : 2.5; }
    double baseShare() const {
        if (hero() == Position::bb) return againstSmallBlind() ? bigBlindShareAgainstSmallBlind : bigBlindShareOutOfPosition;
        return hero() == Position::sb ? smallBlindColdCallShare : coldCallerShareInPosition;
    }
    double postedBB() const { return hero() == Position::bb ? 1 : hero() == Position::sb ? 0.5 : 0; }
    // The pot once the hero has called: both opens, the blinds that neither posted (the small
    // blind's half is the opener's own when he is the small blind, and heads-up), and the ante.
    double potAfterCall(double openBB) const {
        const double smallBlind = hero() == Position::sb || opener == Position::sb || headsUp() ? 0 : 0.5;
        const double bigBlind = hero() == Position::bb ? 0 : 1;
        return 2 * openBB + smallBlind + bigBlind + anteBB();
    }
    double share(const StrategyHandClass& hand) const { return baseShare() * playability(hand); }
    double callWorth(const StrategyHandClass& hand, double openBB, double equity) const {
        return share(hand) * equity * potAfterCall(openBB) - (openBB - postedBB());
    }
    // The equity at which a call at `openBB` is worth `worth`.
    double equityFor(const StrategyHandClass& hand, double openBB, double worth) const {
        return (worth + openBB - postedBB()) / (share(hand) * potAfterCall(openBB));
    }
    std::string name() const {
        std::string seats;
        for (const Position seat : heroes) seats += std::string(displayName(seat));
        return fmt::format("{} {} against {} {} from {}bb to {}bb", format == GameFormat::tournament ? "tournament" : "cash",
                           seats, displayName(opener), rawValue(players), smallestBB, largestBB);
    }
    PreflopStrategySpot spot(Position seat, double openBB) const {
        return facing(seat, opener, openBB, players, stackBB(), anteBB() > 0);
    }
};

void PrintTo(const DefenceBand& band, std::ostream* out) { *out << band.name(); }

// How a seat realises its equity: the big blind, the small blind, or a cold caller in position.
int seatModel(Position seat) { return seat == Position::bb ? 0 : seat == Position::sb ? 1 : 2; }

bool answersFacingOpen(const StrategyPolicyRow& row, Position seat) {
    return row.spot == StrategyPolicySpotKind::preflopFacingOpen && row.heroPositions && row.openerPositions &&
           std::ranges::find(*row.heroPositions, seat) != row.heroPositions->end() &&
           row.recommendedAction != ActionType::fold;
}

bool isHeadsUp(const StrategyPolicyRow& row) {
    return row.players && std::ranges::find(*row.players, GradingPlayers::headsUp) != row.players->end();
}

// The largest cap below `own` among the seat's rows for that opener and table: the band a row
// answers starts just above it (or at a min-raise).
double bandStart(const StrategyPolicyPack& pack, double own, const StrategyPolicyRow& row, Position seat,
                 Position opener, GradingPlayers players) {
    double below = 0;
    for (const StrategyPolicyRow& other : pack.rows) {
        if (!answersFacingOpen(other, seat) || !other.maxOpenSizeBB || *other.maxOpenSizeBB >= own) continue;
        if (other.gameFormat != row.gameFormat || other.minEffectiveStackBB != row.minEffectiveStackBB) continue;
        if (std::ranges::find(*other.openerPositions, opener) == other.openerPositions->end()) continue;
        const auto tables = other.tablesAnswered();
        if (std::ranges::find(tables, players) == tables.end()) continue;
        below = std::max(below, *other.maxOpenSizeBB);
    }
    return below > 0 ? below + openStepBB : minRaiseBB;
}

// Every band a facing-open row of the cash pack, or a heads-up big-blind one of the tournament
// pack where the opener raises rather than shoves (15 big blinds and more), answers, each once;
// the seats that realise their equity alike share a band.
std::vector<DefenceBand> defenceBands() {
    std::vector<DefenceBand> bands;
    for (const StrategyPolicyPack& pack : shippedPacks().packs())
        for (const StrategyPolicyRow& row : pack.rows) {
            if (row.spot != StrategyPolicySpotKind::preflopFacingOpen || !row.heroPositions || !row.openerPositions ||
                row.recommendedAction == ActionType::fold)
                continue;
            if (row.gameFormat == GameFormat::tournament &&
                (!isHeadsUp(row) || row.minEffectiveStackBB.value_or(0) < 15))
                continue;
            const double largest = row.maxOpenSizeBB.value_or(std::numeric_limits<double>::infinity());
            for (const Position seat : *row.heroPositions)
                for (const Position opener : *row.openerPositions)
                    for (const GradingPlayers players : row.tablesAnswered()) {
                        const DefenceBand band{row.gameFormat, opener, players,
                                               bandStart(pack, largest, row, seat, opener, players), largest, {seat}};
                        const auto known = std::ranges::find_if(bands, [&](const DefenceBand& other) {
                            return other.format == band.format && other.opener == band.opener &&
                                   other.players == band.players && other.largestBB == band.largestBB &&
                                   other.smallestBB == band.smallestBB && seatModel(other.hero()) == seatModel(seat);
                        });
                        if (known == bands.end()) bands.push_back(band);
                        else if (std::ranges::find(known->heroes, seat) == known->heroes.end())
                            known->heroes.push_back(seat);
                    }
        }
    return bands;
}

TEST(BigBlindDefenceByEquityBands, EveryBandEndsAtFiveBigBlindsAtMostAndSpansHalfABigBlind) {
    const std::vector<DefenceBand> bands = defenceBands();
    ASSERT_FALSE(bands.empty());
    std::set<Position> seats;
    for (const DefenceBand& band : bands) {
        EXPECT_LE(band.largestBB, 5) << band.name();
        EXPECT_LE(band.largestBB - band.smallestBB, 0.5) << band.name();
        seats.insert(band.heroes.begin(), band.heroes.end());
    }
    // Every seat that can face an open is priced.
    EXPECT_EQ(seats, (std::set{Position::utg1, Position::mp, Position::mp1, Position::hj, Position::co, Position::btn,
                               Position::sb, Position::bb}));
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
    for (const Position seat : band.heroes)
        for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
            const auto smallPlays = playsFor(band, band.spot(seat, band.smallestBB), hand);
            const auto largePlays = playsFor(band, band.spot(seat, band.largestBB), hand);
            const std::string name = hand.description() + " from " + std::string(displayName(seat));
            ASSERT_FALSE(largePlays.empty()) << name << " gets no answer in " << band.name();
            ASSERT_EQ(smallPlays, largePlays) << name << ": one band, one answer, in " << band.name();
            ASSERT_LE(largePlays.size(), 2u) << name << " is answered with three plays in " << band.name();
            const auto accepts = [&](ActionType action) { return std::ranges::find(largePlays, action) != largePlays.end(); };
            if (accepts(ActionType::call) && accepts(ActionType::fold)) {
                const auto [small, smallNoise] = worthAt(hand, band.smallestBB, atSmallest, -edgeMarginBB);
                const auto [large, largeNoise] = worthAt(hand, band.largestBB, atLargest, edgeMarginBB);
                EXPECT_GE(small, -edgeMarginBB - smallNoise) << name << " is an edge hand of " << band.name()
                                                             << " though a call loses " << small << "bb at its smallest open";
                EXPECT_LE(large, edgeMarginBB + largeNoise) << name << " is an edge hand of " << band.name()
                                                            << " though a call wins " << large << "bb at its largest open";
                report += fmt::format("{} edge {:+.2f}..{:+.2f}, ", name, large, small);
            } else if (accepts(ActionType::fold)) {
                // Three-bet or fold (or fold alone): folding gives up no call worth more than a tenth.
                const bool alone = !accepts(ActionType::raise) && !accepts(ActionType::allIn);
                const double openBB = alone ? band.smallestBB : band.largestBB;
                const auto [worth, noise] = worthAt(hand, openBB, alone ? atSmallest : atLargest, edgeMarginBB);
                EXPECT_LE(worth, edgeMarginBB + noise) << name << " may fold in " << band.name() << " though a call wins "
                                                       << worth << "bb at " << openBB << "bb";
                report += fmt::format("{} {} {:+.2f}, ", name, alone ? "out" : "3bet/fold", worth);
            } else {
                const auto [large, noise] = worthAt(hand, band.largestBB, atLargest, -edgeMarginBB);
                EXPECT_GE(large, -edgeMarginBB - noise)
                    << name << " continues in " << band.name() << " though a call loses " << large << "bb at its largest open";
                report += fmt::format("{} in {:+.2f}, ", name, large);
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
