// The big blind's defence facing a single open, held to the chips a call wins. A call wins the
// hand's equity against the opener's own opening range in the packs (for that seat and table
// size), times the share of it the big blind realises, of the pot after the call, and costs
// the call: the big blind realises all of its equity in position against a small blind opening
// into a table of three or more, 90 % heads-up and 80 % out of position against the other
// seats (raw equity against the price alone would defend nearly every hand). For every
// big-blind row of the cash pack and every heads-up one, at the smallest open the row answers,
// each hand the packs let the big blind call is worth more than folding, and each hand they
// only fold is worth no more than a quarter of a big blind more as a call.

#include "application/strategy/HandEquity.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace oxa::testing {
namespace {

// What folding may give up: a call worth this much more is a clear defend.
constexpr double foldMargin = 0.25;
// A min-raise: no open is smaller.
constexpr double minRaiseBB = 2;
// Opens come in hundredths of a big blind: the smallest open above a row's cap.
constexpr double openStepBB = 0.01;
constexpr double cashStackBB = 100;
// A tournament heads-up: 40 big blinds deep, and the big blind's ante of one big blind.
constexpr double tournamentStackBB = 40;
constexpr double tournamentAnteBB = 1;

// One price the big blind is laid: the opener's seat and table, and the open.
struct DefenceSpot {
    GameFormat format;
    Position opener;
    GradingPlayers players;
    double openBB;

    bool headsUp() const { return players == GradingPlayers::headsUp; }
    double stackBB() const { return format == GameFormat::tournament ? tournamentStackBB : cashStackBB; }
    double anteBB() const { return format == GameFormat::tournament ? tournamentAnteBB : 0; }
    double realisedShare() const {
        if (headsUp()) return 0.9;
        return opener == Position::sb ? 1.0 : 0.8;
    }
    // The pot once the big blind has called: both opens, the small blind's dead half where it
    // folded, and the ante.
    double potAfterCall() const {
        const double deadSmallBlind = headsUp() || opener == Position::sb ? 0 : 0.5;
        return 2 * openBB + deadSmallBlind + anteBB();
    }
    double toCall() const { return openBB - 1; }
    double callWorth(double equity) const { return realisedShare() * equity * potAfterCall() - toCall(); }
    std::string name() const {
        return fmt::format("{} BB against {} {} at {}bb", format == GameFormat::tournament ? "tournament" : "cash",
                           displayName(opener), rawValue(players), openBB);
    }
    PreflopStrategySpot spot() const {
        return facing(Position::bb, opener, openBB, players, stackBB(), anteBB() > 0);
    }
};

void PrintTo(const DefenceSpot& spot, std::ostream* out) { *out << spot.name(); }

// The equity of each hand against one opening range, estimated once and refined only where a
// hand lies close to a line the test draws.
class RangeEquities {
public:
    explicit RangeEquities(StrategyHandRange opens) : opens_(std::move(opens)) {}

    // The equity of `hand` and its standard error, known well enough to tell which side of
    // `equityLine` it lies on (or to within a tenth of a percent).
    EquityEstimate of(const StrategyHandClass& hand, double equityLine) {
        std::lock_guard lock(mutex_);
        auto found = estimates_.find(hand.description());
        if (found == estimates_.end())
            found = estimates_.emplace(hand.description(), AllInEquity(combinationsOf(hand), opens_)).first;
        return found->second.aroundThreshold(equityLine, 400000);
    }

private:
    StrategyHandRange opens_;
    std::mutex mutex_;
    std::map<std::string, AllInEquity> estimates_;
};

RangeEquities& equitiesAgainst(GameFormat format, Position opener, GradingPlayers players, double stackBB,
                               bool ante) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<RangeEquities>> byRange;
    const StrategyHandRange opens =
        rangeThePacksPlay(shippedPacks(), format, firstIn(opener, players, stackBB, ante), ActionType::raise);
    std::string key;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
        if (opens.contains(hand)) key += hand.description() + ",";
    std::lock_guard lock(mutex);
    auto& slot = byRange[key];
    if (!slot) slot = std::make_unique<RangeEquities>(opens);
    return *slot;
}

bool isBigBlindDefence(const StrategyPolicyRow& row) {
    return row.spot == StrategyPolicySpotKind::preflopFacingOpen && row.heroPositions &&
           std::ranges::find(*row.heroPositions, Position::bb) != row.heroPositions->end() &&
           row.recommendedAction != ActionType::fold;
}

bool isHeadsUp(const StrategyPolicyRow& row) {
    return row.players && std::ranges::find(*row.players, GradingPlayers::headsUp) != row.players->end();
}

// The table sizes a row answers: its own, or three players and more.
std::vector<GradingPlayers> tablesOf(const StrategyPolicyRow& row) {
    return row.players ? *row.players : std::vector{GradingPlayers::shortHanded, GradingPlayers::fullRing};
}

// The smallest open a row answers at a seat and table: a min-raise, or just above the largest
// cap below its own among the big blind's rows for that opener.
double smallestOpen(const StrategyPolicyPack& pack, const StrategyPolicyRow& row, Position opener,
                    GradingPlayers players) {
    const double own = row.maxOpenSizeBB.value_or(std::numeric_limits<double>::infinity());
    double below = 0;
    for (const StrategyPolicyRow& other : pack.rows) {
        if (!isBigBlindDefence(other) || !other.maxOpenSizeBB || *other.maxOpenSizeBB >= own) continue;
        if (!other.openerPositions || std::ranges::find(*other.openerPositions, opener) == other.openerPositions->end())
            continue;
        const auto tables = tablesOf(other);
        if (std::ranges::find(tables, players) == tables.end()) continue;
        below = std::max(below, *other.maxOpenSizeBB);
    }
    return below > 0 ? below + openStepBB : minRaiseBB;
}

// Every price a big-blind row of the cash pack, or a heads-up big-blind row, answers at its
// smallest open, each once. Tournament rows are taken where the opener raises rather than
// shoves (15 big blinds and more).
std::vector<DefenceSpot> defenceSpots() {
    std::vector<DefenceSpot> spots;
    for (const StrategyPolicyPack& pack : shippedPacks().packs())
        for (const StrategyPolicyRow& row : pack.rows) {
            if (!isBigBlindDefence(row) || !row.openerPositions) continue;
            if (row.gameFormat == GameFormat::tournament &&
                (!isHeadsUp(row) || row.minEffectiveStackBB.value_or(0) < 15))
                continue;
            for (const Position opener : *row.openerPositions)
                for (const GradingPlayers players : tablesOf(row)) {
                    const DefenceSpot spot{row.gameFormat, opener, players, smallestOpen(pack, row, opener, players)};
                    const bool known = std::ranges::any_of(spots, [&](const DefenceSpot& other) {
                        return other.format == spot.format && other.opener == spot.opener &&
                               other.players == spot.players && other.openBB == spot.openBB;
                    });
                    if (!known) spots.push_back(spot);
                }
        }
    return spots;
}

class BigBlindDefenceByEquity : public ::testing::TestWithParam<DefenceSpot> {};

TEST_P(BigBlindDefenceByEquity, EveryCallWinsChipsAndNoFoldGivesUpAClearDefend) {
    const DefenceSpot& price = GetParam();
    RangeEquities& equities =
        equitiesAgainst(price.format, price.opener, price.players, price.stackBB(), price.anteBB() > 0);
    const PreflopStrategySpot spot = price.spot();
    const StrategySpot asked =
        price.format == GameFormat::cash ? StrategySpot{CashPreflopSpot{spot}} : StrategySpot{TournamentPreflopSpot{spot, {}}};
    LeakSpec spec;
    spec.id = "preflop.bb_defend_vs_btn_overfold";
    spec.trainingMode = LeakTrainingMode::policyBacked;
    spec.drill = LeakDrillConfig{};
    spec.drill->policyId = policyIdOf(price.format);

    const auto equityWorth = [&](double worth) {
        return (worth + price.toCall()) / (price.realisedShare() * price.potAfterCall());
    };
    std::string calls, folds;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        PreflopStrategySpot dealt = spot;
        const auto combo = combinationsOf(hand).front();
        dealt.heroCards = {combo[0], combo[1]};
        StrategySpot request = asked;
        if (auto* cash = std::get_if<CashPreflopSpot>(&request.value)) cash->preflop = dealt;
        if (auto* tournament = std::get_if<TournamentPreflopSpot>(&request.value)) tournament->preflop = dealt;
        const auto answer = shippedPacks().recommendation(StrategyPolicyRequest{spec.id, request, &spec});
        ASSERT_TRUE(answer) << hand.description() << " gets no answer in " << price.name();
        const std::vector<ActionType> plays = answer->correctActions();
        const auto accepts = [&](ActionType action) { return std::ranges::find(plays, action) != plays.end(); };
        if (accepts(ActionType::call)) {
            const EquityEstimate equity = equities.of(hand, equityWorth(0));
            const double noise = 3 * price.realisedShare() * price.potAfterCall() * equity.standardError;
            const double worth = price.callWorth(equity.equity);
            EXPECT_GT(worth, -noise) << hand.description() << " calls " << price.name() << " worth " << worth << "bb";
            calls += fmt::format("{} {:+.2f}, ", hand.description(), worth);
        } else if (!accepts(ActionType::raise) && !accepts(ActionType::allIn)) {
            const EquityEstimate equity = equities.of(hand, equityWorth(foldMargin));
            const double noise = 3 * price.realisedShare() * price.potAfterCall() * equity.standardError;
            const double worth = price.callWorth(equity.equity);
            EXPECT_LE(worth, foldMargin + noise)
                << hand.description() << " folds " << price.name() << " though calling is worth " << worth << "bb";
            folds += fmt::format("{} {:+.2f}, ", hand.description(), worth);
        }
    }
    if (HasFailure()) std::printf("%s\ncalls: %s\nfolds: %s\n", price.name().c_str(), calls.c_str(), folds.c_str());
}

INSTANTIATE_TEST_SUITE_P(Packs, BigBlindDefenceByEquity, ::testing::ValuesIn(defenceSpots()),
                         [](const ::testing::TestParamInfo<DefenceSpot>& info) {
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
