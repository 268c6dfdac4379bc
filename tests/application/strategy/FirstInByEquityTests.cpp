// The small blind's open when everyone has folded to it, and the heads-up button's, held to the
// chips the open wins over folding against the packs' own big blind: it opens to a size, the big
// blind folds, calls or three-bets as the packs answer it (a hand with two plays plays each half
// the time), the opener folds to a three-bet and, when called, realises its equity as the chip
// model says: 0.70 of it from the small blind, out of position, and 0.90 from the heads-up
// button, in position, each times the hand's playability. No hand the row opens loses more than
// a tenth of a big blind by opening, no hand it folds wins more, and every hand at the row's edge
// is within a tenth of folding.

#include "application/strategy/PreflopChipModel.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace oxa::testing {
namespace {

constexpr double firstInStackBB = 100;

struct FirstInSpot {
    Position seat;
    GradingPlayers players;
    double openBB;

    std::string name() const { return fmt::format("{} {} opening to {}bb", displayName(seat), rawValue(players), openBB); }
    double shareWhenCalled(const StrategyHandClass& hand) const {
        return (players == GradingPlayers::headsUp ? headsUpButtonOpenerShare : smallBlindOpenerShare) * playability(hand);
    }
};

void PrintTo(const FirstInSpot& spot, std::ostream* out) { *out << spot.name(); }

// The plays the packs accept in a spot for one hand, each with its share of the time.
std::vector<std::pair<ActionType, double>> weightedPlays(const PreflopStrategySpot& spot, const StrategyHandClass& hand) {
    const std::vector<ActionType> accepted = acceptedPlays(GameFormat::cash, spot, hand, "position.sb_overdefend");
    std::vector<std::pair<ActionType, double>> plays;
    for (const ActionType action : accepted) plays.emplace_back(action, 1.0 / static_cast<double>(accepted.size()));
    return plays;
}

// How the big blind answers the open, hand by hand.
struct BigBlindAnswers {
    std::map<std::string, double> fold, call, threeBet;
    std::string calledFully, calledHalf; // the calling hands, by their share of the time

    explicit BigBlindAnswers(const FirstInSpot& open) {
        const PreflopStrategySpot spot = facing(Position::bb, open.seat, open.openBB, open.players, firstInStackBB, false);
        for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
            const std::string name = hand.description();
            fold[name] = call[name] = threeBet[name] = 0;
            const auto plays = weightedPlays(spot, hand);
            EXPECT_FALSE(plays.empty()) << "the big blind has no answer with " << name << " facing " << open.name();
            for (const auto& [action, share] : plays) {
                if (action == ActionType::fold) fold[name] += share;
                else if (action == ActionType::call) call[name] += share;
                else threeBet[name] += share;
            }
            std::string& calling = call[name] >= 1 ? calledFully : calledHalf;
            if (call[name] > 0) calling += (calling.empty() ? "" : ",") + name;
        }
    }
};

class FirstInByEquity : public ::testing::TestWithParam<FirstInSpot> {};

TEST_P(FirstInByEquity, EveryOpenWinsEveryFoldGivesUpNothingAndEveryEdgeIsNearFolding) {
    const FirstInSpot& open = GetParam();
    const BigBlindAnswers bigBlind(open);
    ASSERT_FALSE(bigBlind.calledFully.empty());
    RangeEquities& full = RangeEquities::against(StrategyHandRange::parse(bigBlind.calledFully));
    RangeEquities* half = bigBlind.calledHalf.empty() ? nullptr
                                                      : &RangeEquities::against(StrategyHandRange::parse(bigBlind.calledHalf));
    const double added = open.openBB - 0.5;
    const double potWhenCalled = 2 * open.openBB;
    const PreflopStrategySpot firstInSpot = firstIn(open.seat, open.players, firstInStackBB, false);

    std::string report;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        // The big blind's answers that share no card with the hand, by their combinations.
        double all = 0, folds = 0, threeBets = 0, fullCalls = 0, halfCalls = 0;
        for (const StrategyHandClass& other : StrategyHandClass::allSorted()) {
            const std::string name = other.description();
            const double combos = compatibleCombinations(hand, other);
            all += combos;
            folds += combos * bigBlind.fold.at(name);
            threeBets += combos * bigBlind.threeBet.at(name);
            (bigBlind.call.at(name) >= 1 ? fullCalls : halfCalls) += combos * bigBlind.call.at(name);
        }
        const double called = (fullCalls + halfCalls) / all;
        const double openerShareWhenCalled = open.shareWhenCalled(hand);
        const double foldEquity = folds / all * 1.5 - threeBets / all * added - called * added;
        // The open's worth from the equity against the calling hands, and the equity at a worth.
        const auto worthOf = [&](double equity) { return foldEquity + called * openerShareWhenCalled * equity * potWhenCalled; };
        const auto equityAt = [&](double worth) {
            return called > 0 ? (worth - foldEquity) / (called * openerShareWhenCalled * potWhenCalled) : 0.5;
        };
        const auto worthNear = [&](double line) {
            const EquityEstimate a = full.of(hand, equityAt(line));
            EquityEstimate b{a.equity, 0, 0};
            if (half && halfCalls > 0) b = half->of(hand, equityAt(line));
            const double equity = (fullCalls * a.equity + halfCalls * b.equity) / (fullCalls + halfCalls);
            const double error = (fullCalls * a.standardError + halfCalls * b.standardError) / (fullCalls + halfCalls);
            return std::pair{worthOf(equity), 3 * called * openerShareWhenCalled * potWhenCalled * error};
        };

        const auto plays = weightedPlays(firstInSpot, hand);
        ASSERT_FALSE(plays.empty()) << hand.description() << " gets no answer in " << open.name();
        const auto accepts = [&](ActionType action) {
            return std::ranges::any_of(plays, [&](const auto& play) { return play.first == action; });
        };
        const std::string name = hand.description();
        if (accepts(ActionType::raise) && accepts(ActionType::fold)) {
            const auto [low, lowNoise] = worthNear(-edgeMarginBB);
            const auto [high, highNoise] = worthNear(edgeMarginBB);
            EXPECT_GE(low, -edgeMarginBB - lowNoise) << name << " is an edge open of " << open.name() << " worth " << low;
            EXPECT_LE(high, edgeMarginBB + highNoise) << name << " is an edge open of " << open.name() << " worth " << high;
            report += fmt::format("{} edge {:+.2f}, ", name, high);
        } else if (accepts(ActionType::raise)) {
            const auto [worth, noise] = worthNear(-edgeMarginBB);
            EXPECT_GE(worth, -edgeMarginBB - noise) << name << " opens in " << open.name() << " worth " << worth << "bb";
            report += fmt::format("{} open {:+.2f}, ", name, worth);
        } else {
            const auto [worth, noise] = worthNear(edgeMarginBB);
            EXPECT_LE(worth, edgeMarginBB + noise) << name << " folds in " << open.name() << " though opening wins " << worth;
            report += fmt::format("{} fold {:+.2f}, ", name, worth);
        }
    }
    if (HasFailure()) std::printf("%s\n%s\n", open.name().c_str(), report.c_str());
}

INSTANTIATE_TEST_SUITE_P(Packs, FirstInByEquity,
                         ::testing::Values(FirstInSpot{Position::sb, GradingPlayers::shortHanded, 3.0},
                                           FirstInSpot{Position::sb, GradingPlayers::fullRing, 3.0},
                                           FirstInSpot{Position::btn, GradingPlayers::headsUp, 2.5}),
                         [](const ::testing::TestParamInfo<FirstInSpot>& info) {
                             std::string name = info.param.name();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace oxa::testing
