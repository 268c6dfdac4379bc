// Throughput of the strategy policy engine over the shipped packs: the leak metrics ask it
// once per candidate decision of every analysis, so requests per second is the figure.

#include "application/strategy/StrategyHandRange.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace oxa;

// Sets just the id, the training mode and the drill's policy id; the other fields keep their
// defaults. The id is the same "leak" that recommend() passes to the engine.
LeakSpec policyBacked(const std::string& policyId) {
    LeakSpec spec;
    spec.id = "leak";
    spec.trainingMode = LeakTrainingMode::policyBacked;
    LeakDrillConfig drill;
    drill.policyId = policyId;
    spec.drill = drill;
    return spec;
}

// A spread of preflop spots: every position, unopened and facing opens, all hand classes.
std::vector<StrategySpot> spots(GameFormat format) {
    // The seed is fixed and mt19937's sequence is set by the standard, so repeated runs measure
    // the same spots. An extra or reordered draw below changes the spots after it and makes
    // earlier figures incomparable.
    std::mt19937 random(7);
    const std::vector<Position> seats{Position::utg, Position::utg1, Position::mp, Position::hj,
                                      Position::co,  Position::btn,  Position::sb, Position::bb};
    const std::vector<DecisionOpportunityKind> kinds{DecisionOpportunityKind::unopenedEntry,
                                                     DecisionOpportunityKind::facingOpen,
                                                     DecisionOpportunityKind::facingThreeBetAfterOpen,
                                                     DecisionOpportunityKind::facingAllIn};
    std::vector<StrategySpot> out;
    for (int i = 0; i < 1024; ++i) {
        PreflopStrategySpot spot;
        spot.kind = kinds[random() % kinds.size()];
        spot.heroPosition = seats[random() % seats.size()];
        spot.heroCards = {Card{allRanks[random() % 13], static_cast<Suit>(random() % 4)},
                          Card{allRanks[random() % 13], static_cast<Suit>(random() % 4)}};
        // Both flags follow from the kind drawn above, so a spot cannot be unopened and facing an
        // open at once.
        spot.unopenedBeforeHero = spot.kind == DecisionOpportunityKind::unopenedEntry;
        spot.heroFacingOpen = !spot.unopenedBeforeHero;
        if (spot.heroFacingOpen) {
            // The remainder is 0 to 5, utg to btn in the list above, so the blinds are never the
            // opener.
            spot.openRaiserPosition = seats[random() % 6];
            spot.openRaiseAmountBB = 2.5;
        }
        // Cash stacks are fixed at 100 and draw nothing; a tournament stack is a whole number from
        // 5 to 64 (a remainder of 59 gives 64). That extra draw makes the two formats' spots
        // diverge from the second one on.
        spot.heroStackBB = spot.effectiveStackBB = format == GameFormat::cash ? 100.0 : 5.0 + random() % 60;
        spot.players = GradingPlayers::shortHanded;
        spot.hasAnte = format == GameFormat::tournament;
        if (format == GameFormat::cash) out.push_back(StrategySpot{CashPreflopSpot{spot}});
        else out.push_back(StrategySpot{TournamentPreflopSpot{spot, std::nullopt}});
    }
    return out;
}

// Built at the first call and kept until exit, so both recommend benchmarks share one load of the
// packs.
const StrategyPolicyEngine::Providers& providers() {
    static const auto list = makeStrategyPolicyProviders(
        BundleStrategyPolicyPackLoader(ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")));
    return list;
}

void recommend(benchmark::State& state, GameFormat format, const std::string& policyId) {
    // Providers, spec and spots are made ahead of the loop, which keeps pack loading out of the
    // timing.
    const StrategyPolicyEngine engine(providers());
    const auto spec = policyBacked(policyId);
    const auto requests = spots(format);
    size_t i = 0;
    int64_t answered = 0;
    for (auto _ : state) {
        // Cycles through the 1024 spots: the 1025th request takes spot 0 again.
        const auto result = engine.recommend("leak", requests[i++ % requests.size()], &spec);
        answered += result.has_value();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of requests that got a recommendation: 768 answered in 1024 iterations reports
    // 0.75. A change here means the throughput covers a different mix of work.
    state.counters["answered"] = benchmark::Counter(static_cast<double>(answered) / static_cast<double>(state.iterations()));
}

void BM_RecommendCash(benchmark::State& state) { recommend(state, GameFormat::cash, "preflop_cash_baseline"); }
void BM_RecommendTournament(benchmark::State& state) {
    recommend(state, GameFormat::tournament, "preflop_mtt_baseline");
}

void BM_LoadAndValidateShippedPacks(benchmark::State& state) {
    const BundleStrategyPolicyPackLoader loader(ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources"));
    // Calls the factory directly, since providers() would load just once. Destroying the result is
    // timed too.
    for (auto _ : state) benchmark::DoNotOptimize(makeStrategyPolicyProviders(loader));
}

void BM_ParseRange(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StrategyHandRange::parse(
            "22+, A2s+, K2s+, Q4s+, J6s+, T6s+, 96s+, 85s+, 74s+, 63s+, 53s+, 43s, A2o+, K8o+, Q9o+, J9o+, T9o, 98o, 87o"));
}

} // namespace

BENCHMARK(BM_RecommendCash);
BENCHMARK(BM_RecommendTournament);
BENCHMARK(BM_LoadAndValidateShippedPacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRange)->Unit(benchmark::kMicrosecond);
