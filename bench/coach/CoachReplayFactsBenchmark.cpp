// The coach's facts of an open hand replay, rebuilt for every screen snapshot while the replay is
// on screen: a nine-handed hand played to the river with 64 actions (every seat's cards, stack,
// bet and last action at each step), read at its last step so the history is full, built by the
// route facts builder and encoded as the snapshot carries it. The process's first build is
// reported apart from the warm repeats. Apart from that, what the snapshot source adds on the GUI
// thread for each notification of the open replay: the facts and the activity state read again
// and compared with what the coach was last told, for a step that moves them and for a repeated
// command that does not. Last, the coach elements of the replay's table, built with every scene.

#include "../common/ProcessMemory.h"
#include "application/coach/perception/RouteActivityBuilder.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/coach/perception/RouteFactsEncoder.h"
#include "application/coach/perception/TableSceneOxaElements.h"
#include "application/table/TableSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace oxa {
namespace {

constexpr int64_t seatCount = 9;
constexpr int64_t actionCount = 64;

Card benchCard(int64_t index) {
    return Card{allRanks[static_cast<size_t>(index % 13)], static_cast<Suit>((index / 13) % 4)};
}

ReplayTableState benchTable(int64_t step) {
    ReplayTableState table;
    table.tableSize = seatCount;
    table.heroSeat = 1;
    table.tableName = "Altair IV";
    table.stakes = "$1/$2";
    table.blinds = {1, 2};
    table.handID = "254871236512";
    table.street = step < 20 ? Street::preflop : step < 36 ? Street::flop : step < 52 ? Street::turn : Street::river;
    table.pot = 3.0 + 2.5 * static_cast<double>(step);
    for (int64_t card = 0; card < (step < 20 ? 0 : step < 36 ? 3 : step < 52 ? 4 : 5); ++card)
        table.board.push_back(benchCard(40 + card));
    table.dealerPosition = 9;
    for (int64_t seat = 1; seat <= seatCount; ++seat) {
        ReplayPlayer player;
        player.seat = seat;
        player.username = "Player" + std::to_string(seat);
        player.stack = 200 - static_cast<double>(step) - static_cast<double>(seat);
        player.position = static_cast<Position>(seat - 1);
        player.isActive = seat == step % seatCount + 1;
        player.holeCards = std::vector<Card>{benchCard(2 * seat), benchCard(2 * seat + 1)};
        player.currentBet = static_cast<double>(seat);
        player.lastAction = ActionType::call;
        table.players.push_back(std::move(player));
    }
    return table;
}

ReplayTimeline fullHistoryReplay() {
    ReplayTimeline timeline;
    timeline.hand.id = Uuid::random();
    timeline.hand.site = "PokerStars";
    timeline.hand.handNumber = "254871236512";
    timeline.hand.currencyCode = "USD";
    timeline.hand.blinds = {1, 2};
    timeline.hand.heroPosition = Position::sb;
    timeline.hand.heroHoleCards = std::vector<Card>{benchCard(2), benchCard(3)};
    timeline.hand.heroResult = 84.5;
    timeline.snapshots.push_back({Uuid::random(), 0, benchTable(0), std::nullopt, std::nullopt, "Cards dealt"});
    for (int64_t k = 1; k <= actionCount; ++k) {
        HandAction action;
        action.street = benchTable(k).street;
        action.playerName = "Player" + std::to_string(k % seatCount + 1);
        action.type = k % 3 == 0 ? ActionType::raise : ActionType::call;
        action.amount = 2.5 * static_cast<double>(k);
        timeline.snapshots.push_back(
            {Uuid::random(), k, benchTable(k), action, k - 1, action.playerName + " calls $" + std::to_string(k)});
    }
    return timeline;
}

void replayFacts(benchmark::State& state) {
    const ReplayTimeline timeline = fullHistoryReplay();
    ReplayPlaybackState playback;
    playback.currentIndex = actionCount;
    playback.lastIndex = actionCount;
    size_t bytes = 0;
    size_t history = 0;
    for (auto _ : state) {
        const ReplayFacts facts =
            RouteFactsBuilder::replayFacts(timeline, playback, 40, std::string("preflop.vpip_too_high"),
                                           std::string("Plays too many hands"), std::nullopt);
        const std::string text = RouteFactsEncoder::jsonText(facts, OxaFactsKind::replay);
        history = facts.history.size();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["history"] = static_cast<double>(history);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
}

void BM_FirstReplayFacts(benchmark::State& state) { replayFacts(state); }
BENCHMARK(BM_FirstReplayFacts)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ReplayFacts(benchmark::State& state) { replayFacts(state); }
BENCHMARK(BM_ReplayFacts)->Unit(benchmark::kMicrosecond);

// state.range(0): 1 when every notification moves the replay a step, 0 when none moves it.
void BM_ReplayChangeCheck(benchmark::State& state) {
    const ReplayTimeline timeline = fullHistoryReplay();
    const std::string activityID = Uuid::random().string();
    const bool moves = state.range(0) == 1;
    ReplayPlaybackState playback;
    playback.currentIndex = actionCount;
    playback.lastIndex = actionCount;
    const auto account = [&] {
        return std::pair(RouteFactsBuilder::replayFacts(timeline, playback, 40, std::string("preflop.vpip_too_high"),
                                                        std::string("Plays too many hands"), std::nullopt),
                         RouteActivityBuilder::replayActivity(activityID, playback.currentIndex, playback.isPlaying));
    };
    auto told = account();
    int64_t counted = 0;
    for (auto _ : state) {
        if (moves) playback.currentIndex = playback.currentIndex == actionCount ? actionCount - 1 : actionCount;
        auto now = account();
        if (!(now == told)) {
            told = std::move(now);
            ++counted;
        }
        benchmark::DoNotOptimize(told.first.step);
    }
    state.counters["counted"] = static_cast<double>(counted);
}
BENCHMARK(BM_ReplayChangeCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The coach elements of the replay's table at its last step (nine seats with stacks, the hero's
// cards, the river, the pot) with every element's facts read once: what each step the table
// draws adds to building its scene.
void BM_TableSceneElements(benchmark::State& state) {
    const TableSceneState table = TableSceneState::from(benchTable(actionCount));
    const TableScene scene = buildTableScene(table, TableStageEmphasis::replay(table));
    size_t count = 0;
    for (auto _ : state) {
        const std::vector<OxaElement> elements = TableSceneOxaElements::elements(scene, table);
        for (const OxaElement& element : elements) benchmark::DoNotOptimize(element.facts().size());
        count = elements.size();
    }
    state.counters["elements"] = static_cast<double>(count);
}
BENCHMARK(BM_TableSceneElements)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
