// Statistics and leak opportunities over 100,000 generated hands, and the peak memory of the
// process (getrusage ru_maxrss) once they are built.

#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/statistics/StatsService.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace oxa;

constexpr int handCount = 100000;

// Six-handed hands with varied preflop and postflop lines, deterministic from the seed.
std::vector<ParsedHand> generateHands(int count) {
    std::mt19937 random(20261214);
    const std::array<Position, 6> positions{Position::utg, Position::hj, Position::co,
                                            Position::btn, Position::sb, Position::bb};
    const std::array<const char*, 6> names{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    std::vector<ParsedHand> hands;
    hands.reserve(static_cast<size_t>(count));
    for (int h = 0; h < count; ++h) {
        ParsedHand hand;
        hand.id = Uuid::random();
        hand.timestamp = Date{static_cast<double>(h) * 60};
        hand.blinds = Blinds{0.5, 1};
        const size_t heroSeat = random() % 6;
        hand.heroUsername = names[heroSeat];
        hand.heroPosition = positions[heroSeat];
        for (size_t s = 0; s < 6; ++s)
            hand.players.push_back(HandPlayer{names[s], static_cast<int>(s + 1), positions[s],
                                              static_cast<double>(40 + random() % 160), std::nullopt});
        auto act = [&](Street street, size_t seat, ActionType type, std::optional<double> amount) {
            hand.actions.push_back(HandAction{Uuid::random(), street, names[seat], positions[seat], type, amount,
                                              type == ActionType::allIn, seat == heroSeat});
        };
        act(Street::preflop, 4, ActionType::postSmallBlind, 0.5);
        act(Street::preflop, 5, ActionType::postBigBlind, 1);

        // Preflop: each seat folds, calls or raises; at most two raises.
        std::vector<size_t> inHand;
        double toCall = 1;
        int raises = 0;
        for (size_t seat = 0; seat < 6; ++seat) {
            const unsigned roll = random() % 10;
            if (roll < 5 && !(seat == 5 && toCall == 1)) {
                act(Street::preflop, seat, ActionType::fold, std::nullopt);
            } else if (roll < 8 || raises == 2) {
                act(Street::preflop, seat, seat == 5 && toCall == 1 ? ActionType::check : ActionType::call, toCall);
                inHand.push_back(seat);
            } else {
                toCall *= 3;
                ++raises;
                act(Street::preflop, seat, roll == 9 && raises == 2 ? ActionType::allIn : ActionType::raise, toCall);
                inHand.push_back(seat);
            }
        }
        if (inHand.size() >= 2) {
            hand.board = {Card{Rank::king, Suit::hearts}, Card{Rank::seven, Suit::diamonds}, Card{Rank::two, Suit::clubs},
                          Card{Rank::nine, Suit::spades}, Card{Rank::three, Suit::hearts}};
            for (Street street : {Street::flop, Street::turn, Street::river}) {
                bool bet = false;
                for (size_t seat : inHand) {
                    const unsigned roll = random() % 6;
                    if (!bet && roll < 2) {
                        act(street, seat, ActionType::bet, 3);
                        bet = true;
                    } else if (bet && roll < 3) {
                        act(street, seat, ActionType::raise, 9);
                    } else {
                        act(street, seat, bet ? ActionType::call : ActionType::check, bet ? std::optional<double>(3) : std::nullopt);
                    }
                }
            }
            hand.finalStreet = Street::showdown;
        } else {
            hand.finalStreet = Street::preflop;
        }
        hand.heroResult = static_cast<double>(static_cast<int>(random() % 21) - 10);
        hands.push_back(std::move(hand));
    }
    return hands;
}

const std::vector<ParsedHand>& hands() {
    static const std::vector<ParsedHand> generated = generateHands(handCount);
    return generated;
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

void statisticsAndOpportunities(benchmark::State& state) {
    const auto& input = hands();
    const LeakOpportunityBuilder builder;
    size_t opportunities = 0;
    for (auto _ : state) {
        auto stats = StatsService::calculateStats("Hero", input);
        auto snapshot = builder.makeSnapshot(std::move(stats), input);
        opportunities = snapshot.opportunities.size();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["hands"] = static_cast<double>(input.size());
    state.counters["opportunities"] = static_cast<double>(opportunities);
    reportPeakMemory(state);
}
BENCHMARK(statisticsAndOpportunities)->Unit(benchmark::kMillisecond)->Iterations(3);

void statisticsOnly(benchmark::State& state) {
    const auto& input = hands();
    for (auto _ : state) benchmark::DoNotOptimize(StatsService::calculateStats("Hero", input));
    reportPeakMemory(state);
}
BENCHMARK(statisticsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void statTrends(benchmark::State& state) {
    const auto& input = hands();
    for (auto _ : state) benchmark::DoNotOptimize(StatsService::statTrends(input));
}
BENCHMARK(statTrends)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
