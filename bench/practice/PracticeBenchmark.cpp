// Practice play, each benchmark in a fresh process (run them one at a time with
// --benchmark_filter), on one core:
// - BM_SevenCardEnumeration: the production evaluator over all 133,784,560 seven-card hands,
//   tallied by category; fails unless the tallies are the known ones. Hands per second.
// - BM_ReferenceEvaluator: the literal evaluator of the test tree (21 five-card subsets, each
//   sorted and grouped) over 2,000,000 random seven-card hands, for the rate beside it.
// - BM_HeroActionWithBotReply: what one click on an action button costs the GUI thread: the
//   "choose_play_action" body's work on the session the command center opens (standard
//   shuffled deck, the personas' policy, the 1.2 s street pace) with the bot's reply, and the
//   practice screen's model and table scene rebuilt from the session, as the screen does. The
//   first action of the process is reported apart; peak resident memory of the process.

#include "../common/ProcessMemory.h"
#include "app/practice/PlaySessionViewModel.h"
#include "application/practice/PokerHandEvaluator.h"
#include "application/practice/ReferencePokerHandEvaluator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <random>

namespace oxa {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<Card> benchmarkDeck() {
    std::vector<Card> deck;
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks) deck.push_back(Card{rank, suit});
    return deck;
}

void BM_SevenCardEnumeration(benchmark::State& state) {
    const std::vector<Card> deck = benchmarkDeck();
    constexpr std::array<int64_t, 9> expected{23294460, 58627800, 31433400, 6461620, 6180020,
                                              4047644,  3473184,  224848,   41584};
    std::array<int64_t, 9> counts{};
    int64_t hands = 0;
    for (auto _ : state) {
        counts.fill(0);
        std::array<Card, 7> seven;
        for (size_t a = 0; a < 52; ++a) {
            seven[0] = deck[a];
            for (size_t b = a + 1; b < 52; ++b) {
                seven[1] = deck[b];
                for (size_t c = b + 1; c < 52; ++c) {
                    seven[2] = deck[c];
                    for (size_t d = c + 1; d < 52; ++d) {
                        seven[3] = deck[d];
                        for (size_t e = d + 1; e < 52; ++e) {
                            seven[4] = deck[e];
                            for (size_t f = e + 1; f < 52; ++f) {
                                seven[5] = deck[f];
                                for (size_t g = f + 1; g < 52; ++g) {
                                    seven[6] = deck[g];
                                    ++counts[static_cast<size_t>(PokerHandEvaluator::bestHand(seven).category)];
                                }
                            }
                        }
                    }
                }
            }
        }
        hands += 133'784'560;
    }
    if (counts != expected) state.SkipWithError("the category tallies are not the known ones");
    for (size_t category = 0; category < counts.size(); ++category)
        state.counters[fmt::format("category{}", category)] = static_cast<double>(counts[category]);
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = bench::peakResidentMegabytesOfProcess();
}

void BM_ReferenceEvaluator(benchmark::State& state) {
    std::vector<Card> deck = benchmarkDeck();
    std::mt19937_64 random(7);
    constexpr int sample = 2'000'000;
    std::vector<std::array<Card, 7>> hands(sample);
    for (auto& hand : hands) {
        for (size_t i = 0; i < 7; ++i) {
            std::uniform_int_distribution<size_t> pick(0, 51 - i);
            std::swap(deck[51 - i], deck[pick(random)]);
        }
        std::copy(deck.end() - 7, deck.end(), hand.begin());
    }
    int64_t evaluated = 0;
    int64_t straightsOrBetter = 0;
    for (auto _ : state) {
        for (const auto& hand : hands) straightsOrBetter += referenceevaluator::bestHand(hand).category >= 4;
        evaluated += sample;
    }
    benchmark::DoNotOptimize(straightsOrBetter);
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(evaluated), benchmark::Counter::kIsRate);
}

// One hero action through the session and the screen's model, the bot's reply included; a
// finished hand is followed by the next deal, outside the timing.
void BM_HeroActionWithBotReply(benchmark::State& state) {
    // The standard pace's wait is no work of the GUI thread: its wakes are held and released
    // between the timed actions.
    std::vector<std::function<void()>> waiting;
    auto session = std::make_unique<PlaySessionController>(
        PlaySessionConfiguration{PlayPersona::maniac, std::nullopt},
        HUForwardPlayEngine(standardShuffledDeck, DeterministicPlayPersonaPolicy{}), Uuid::random(),
        PlayStreetPace{[&waiting](QObject*, std::function<void()> wake) { waiting.push_back(std::move(wake)); }});
    PlaySessionViewModel screen(session.get(), {}, nullptr, {});
    std::vector<double> actions;
    std::mt19937 random(11);
    for (auto _ : state) {
        state.PauseTiming();
        while (!waiting.empty()) {
            std::vector<std::function<void()>> released;
            released.swap(waiting);
            for (auto& wake : released) wake();
        }
        if (session->engine().isHandComplete() || session->heroLegalActions().empty()) session->dealNextHand();
        const std::vector<HUActionOption> options = session->heroLegalActions();
        const HUActionOption chosen = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random)];
        state.ResumeTiming();
        const Clock::time_point started = Clock::now();
        session->chooseAction(chosen.action, chosen.amount);
        actions.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    if (!actions.empty()) {
        state.counters["first_action_ms"] = actions.front();
        double later = 0, longest = 0;
        for (size_t i = 1; i < actions.size(); ++i) {
            later += actions[i];
            longest = std::max(longest, actions[i]);
        }
        if (actions.size() > 1) state.counters["later_action_mean_ms"] = later / static_cast<double>(actions.size() - 1);
        state.counters["later_action_longest_ms"] = longest;
    }
    state.counters["peak_rss_mb"] = bench::peakResidentMegabytesOfProcess();
}

BENCHMARK(BM_SevenCardEnumeration)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReferenceEvaluator)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HeroActionWithBotReply)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
