// The coach's screen snapshot of a full dashboard, as every coach turn and every live snapshot
// push makes it on the GUI thread: the availability of every app command judged for the coach
// over the state of a populated dashboard and turned into the contract's bounded values, the
// element registry's 48 elements (buttons whose commands are decoded to learn whether the coach
// may press them), the dashboard's facts with five leaks, the snapshot built and numbered, then
// encoded with the contract's coding. The process's first snapshot is reported apart from the
// warm repeats; peak resident memory is reported too.

#include "../common/ProcessMemory.h"
#include "app/commandcenter/AppSnapshotSource.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/coach/contract/OxaSnapshotBuilder.h"
#include "application/command/AppCommandAvailabilityEntry.h"
#include "application/command/AppState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa {
namespace {

// The list feeds the app state, the leak rows and the facts. Its order matters: index 0 becomes
// the priority leak in the facts and the rest the other leaks. The facts also carry a hand-written
// active_leak_count of 5, so a longer or shorter list needs that number changed with it.
const std::vector<std::string> leakIDs{"preflop.vpip_too_high", "postflop.cbet_too_often", "preflop.limp_first_in",
                                       "postflop.fold_to_turn_barrel", "preflop.three_bet_too_rarely"};

AppState populatedDashboard() {
    AppState state;
    state.hasHero = true;
    state.hasHandHistoryDirectory = true;
    state.pokerAccountChoices = {{"ACC-1", "Hero (PokerStars)"}, {"ACC-2", "Hero2 (GGPoker)"}};
    // Matches the first of the two account choices above, so the selection points at an account
    // that is present.
    state.selectedPokerAccountID = "ACC-1";
    state.hasAnalysis = true;
    state.leakIDs = leakIDs;
    // Choices follow the order of leakIDs and carry the same IDs, so both fields describe the same
    // leaks.
    for (const std::string& leak : leakIDs) state.leakChoices.push_back({leak, "Leak " + leak});
    state.hasNextAcademyLesson = true;
    state.hasAcademyOverview = true;
    state.academyChapterIDs = {"foundations", "preflop", "postflop"};
    state.hasAccountManagement = true;
    state.isMemoryLearningEnabled = true;
    state.hasMemories = true;
    state.participation = OxaParticipationState::listen;
    state.isAssistantAvailable = true;
    return state;
}

OxaElement button(std::string id, std::string label, std::string command, OxaJSONValue::Object arguments) {
    OxaElement element{std::move(id), OxaElementRole::button, std::move(label), std::nullopt,
                       OxaElementPolicy::oxaAllowed, true, {}};
    // Command and arguments are stored as data beside the handler, so they can be read without
    // running it. The handler itself completes at once with no work.
    element.activates = OxaElementActivation{std::move(command), std::move(arguments),
                                             []() -> QCoro::Task<OxaActivationResult> {
                                                 co_return OxaActivationResult::completed();
                                             }};
    return element;
}

OxaElement card(std::string_view id, std::string label) {
    OxaElement element{std::string(id), OxaElementRole::card, std::move(label), std::nullopt,
                       OxaElementPolicy::oxaAllowed, true, {}};
    // The facts are a callback, not a stored value: each call builds a new object, and that cost
    // falls wherever the callback is invoked.
    element.facts = [] { return OxaJSONValue::Object{{"state", "populated"}}; };
    return element;
}

// The dashboard's elements, as its cards and buttons describe them: 48, the snapshot's bound.
void registerDashboard(OxaElementRegistry& registry) {
    namespace D = DashboardOxaElementID;
    for (const auto& [name, id] : D::all) registry.registerElement(card(id, std::string(name)));
    for (GameFormat format : allGameFormats)
        registry.registerElement(button(formatOption(D::formatSelector, format), std::string(displayName(format)),
                                        "set_analysis_format", {{"format", std::string(rawValue(format))}}));
    // Leak rows fill whatever the cards and format buttons left free, because the condition
    // rereads the registry's size. With 20 elements already registered, 14 rows of two buttons
    // would bring it to 48.
    for (int row = 0; static_cast<int>(registry.order().size()) < 48; ++row) {
        // The row number keeps IDs distinct once the five leaks repeat: row 0 gives
        // preflop.vpip_too_high_0, and row 5 wraps to the same leak as preflop.vpip_too_high_5.
        const std::string leak = leakIDs[static_cast<size_t>(row) % leakIDs.size()] + "_" + std::to_string(row);
        registry.registerElement(button(D::leakRow(leak), "Leak #" + std::to_string(row + 1) + ": " + leak,
                                        "open_leak", {{"leakID", leak}}));
        // A row's first button may have taken the last place. Without this second check an odd
        // number of free places would end at 49 elements.
        if (registry.order().size() < 48)
            registry.registerElement(button(D::leakRowTrain(leak), "Train " + leak, "start_drill", {{"leakID", leak}}));
    }
}

OxaJSONValue leakFacts(const std::string& leak, double frequency) {
    return OxaJSONValue::object({{"leak_id", leak},
                                 {"name", "Leak " + leak},
                                 {"status", "training"},
                                 {"primary_action", "train"},
                                 {"frequency_percent", frequency},
                                 {"sample_size", 412},
                                 {"pressure_bb_per100", 3.4}});
}

OxaSnapshotFacts dashboardFacts() {
    OxaJSONValue::Array others;
    // Starts at 1 because leak 0 is the priority leak below. The frequencies run from 21.5 for i =
    // 1 to 24.5 for i = 4.
    for (size_t i = 1; i < leakIDs.size(); ++i) others.push_back(leakFacts(leakIDs[i], 20.5 + static_cast<double>(i)));
    return OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"setup_state", "ready"},
                                                         {"format", "cash"},
                                                         {"imported_hands", 100000},
                                                         {"imported_sessions", 812},
                                                         {"active_leak_count", 5},
                                                         {"priority_leak", leakFacts(leakIDs[0], 31.2)},
                                                         {"other_leaks", OxaJSONValue(std::move(others))},
                                                         {"next_lesson", "Opening ranges by position"},
                                                         {"net_result", -1234.5}});
}

// One turn's snapshot: inputs gathered, built, encoded.
std::string snapshotText(const AppState& state, OxaSnapshotBuilder& builder, const OxaSnapshotFacts& facts) {
    std::vector<OxaCommandAvailability> commands;
    // The availability entries are worked out again on each call, so judging the commands is part
    // of the measured time.
    for (const AppCommandAvailabilityEntry& entry : AppCommandAvailabilityEntry::entries(state, AppCommandOrigin::oxa)) {
        const OxaCommandAvailabilityEntry coach{std::string(entry.descriptor->name), entry.availability.isAvailable(),
                                                entry.availability.reason(), entry.choices};
        commands.push_back(coach.contractValue());
    }
    // The commands are moved in, but the facts arrive by const reference and are copied, so that
    // copy is measured too.
    const OxaSnapshotInputs inputs{OxaSnapshotRoute{}, std::nullopt,
                                   OxaSnapshotHero{std::string("Hero"), GameFormat::cash, std::string("PokerStars"),
                                                   std::string("Hero")},
                                   std::move(commands), facts};
    return OxaContractCoding::encode(builder.build(inputs, OxaParticipationState::listen));
}

// Body of both benchmarks. State, registry, builder and facts are prepared before the loop and
// stay out of the timing; the builder is then reused by all iterations of the call.
void snapshot(benchmark::State& state) {
    const AppState dashboard = populatedDashboard();
    OxaElementRegistry registry;
    registerDashboard(registry);
    OxaSnapshotBuilder builder(registry);
    const OxaSnapshotFacts facts = dashboardFacts();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = snapshotText(dashboard, builder, facts);
        // Keeps the size of the last encoded text for the counters. DoNotOptimize below stops the
        // compiler from dropping the text as unused.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Counters are filled after the loop, so collecting them adds nothing to the time per
    // snapshot.
    state.counters["elements"] = static_cast<double>(registry.snapshotElements().size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["tokens"] = static_cast<double>(OxaContractCoding::estimatedTokens(bytes));
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
}

void BM_FirstSnapshot(benchmark::State& state) { snapshot(state); }
// Registered ahead of BM_Snapshot and limited to one iteration, since Google Benchmark runs
// benchmarks in registration order by default. Swapping the two, or filtering this one out, would
// put the process's first snapshot into the warm figures.
BENCHMARK(BM_FirstSnapshot)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_Snapshot(benchmark::State& state) { snapshot(state); }
// With no fixed iteration count the library picks one, and may call the function several times to
// find it. Each call sets up its own registry and builder.
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
