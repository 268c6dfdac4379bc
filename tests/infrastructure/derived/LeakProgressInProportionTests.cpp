// A leak's progress over the scope's derived facts, as detection measures it after every import,
// must be exactly the progress the tracker gives when it measures every hand again: each resampled
// half of a gap metric's belief measured on its own, over the hands themselves. The facts' list
// counts a span's hands once and adds each half up from those counts; nothing a check holds may
// differ by a bit for it (verdict, measurement, target, probabilities, the spots it rests on,
// the window that held a change back, the dates).
//
// An account is imported batch by batch through the real folder scan (small blocks, so that
// measurements add up blocks kept by the pass and read the hands at their edges), and after each
// batch every leak of the table is brought up to date both ways from the same stored state; the
// facts' side counts only the hands the analysis before did not (hands imported late among them).

#include "../bench/common/GeneratedHandHistories.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/TemporaryDatabaseFolder.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {
namespace {

namespace fs = std::filesystem;

const PokerIdentity& proportionHero() {
    static const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-0000000F0131")},
                                        PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return identity;
}

const AnalysisScope proportionScope = AnalysisScope::forIdentity(proportionHero(), GameFormat::cash);

// Small blocks: every measurement since a baseline adds up kept blocks and reads its edges.
constexpr size_t proportionBlockSize = 128;

// One leak followed through every batch, and the episode it starts from.
struct ProgressCase {
    const char* name;
    const char* leakId;
    // How the leak's first episode is set up once the first batch is in: none (the tracker
    // takes its baseline at detection), fixed at the baseline, or stored before the episode kept
    // the definition it was measured under.
    enum class Start { atDetection, fixedAtDetection, withoutDefinition } start = Start::atDetection;
};

// The share metric that the later files play better and then worse again (a fix, then its
// return); a target graded from the player's own tables; a position gap that stays below the
// resampled bound; the VPIP-PFR gap, which passes it; a fix stored at the baseline; an episode
// stored without its definition.
const ProgressCase proportionCases[] = {
    {"a share metric fixed, then back", "preflop.limping_preflop"},
    {"a graded target", "preflop.btn_open_too_tight"},
    {"a position gap below its bound", "position.btn_underexploited"},
    {"the VPIP-PFR gap past its bound", "preflop.passive_preflop_gap"},
    {"a fixed episode", "preflop.ep_open_too_wide", ProgressCase::Start::fixedAtDetection},
    {"an episode stored without its definition", "cbet.cbet_too_rarely", ProgressCase::Start::withoutDefinition},
};

class LeakProgressInProportion : public ::testing::Test {
protected:
    testing::TemporaryDatabaseFolder folder;
    AppDatabase database = AppDatabase::open(folder.path() / "db.sqlite");
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.writer);
    LeakCatalogService catalogue = testing::shippedLeakCatalogue();
    std::shared_ptr<SQLiteHandFactsStore> factsStore = makeHandFactsStore(database.writer, catalogue.specRegistry(), proportionBlockSize);
    LeakMetricEngine engine{std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders())};
    LeakMeasurer measurer{catalogue.specRegistry(), engine, StatsService{hands}};
    double clockSeconds = 900'000'000;

    void SetUp() override { SQLitePokerIdentityRepository(database.writer).createIdentity(proportionHero()); }

    // `files` files of `handsPerFile` hands from `start` seconds, the hero limping that often.
    int import(const std::string& name, int64_t firstNumber, int64_t start, int files, int handsPerFile,
               unsigned heroLimpPercent) {
        const fs::path histories = folder.path() / name;
        bench::HandHistoryWriter writer(static_cast<uint32_t>(firstNumber), firstNumber, start);
        writer.setHeroLimpPercent(heroLimpPercent);
        writer.writeFolder(histories, name, files, handsPerFile);
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        const HandHistoryDirectoryScanner scanner(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.writer), adapter), nullptr,
            std::make_shared<SQLiteImportFileRepository>(database.writer), std::make_shared<DefaultHandHistoryTextLoader>(),
            classifier, adapter);
        return scanner.scanFolder(histories, std::nullopt, proportionHero(), false).handsImported;
    }

    LeakSpec spec(const std::string& leakId) const {
        for (LeakSpec& candidate : catalogue.specRegistry().implementedSpecs(GameFormat::cash))
            if (candidate.id == leakId) return candidate;
        ADD_FAILURE() << "no implemented leak " << leakId;
        return {};
    }

    // The scope's hands in the order detection sorts them.
    std::vector<ParsedHand> sortedHands() const {
        std::vector<ParsedHand> sorted = hands->fetchHands(HandAnalysisQuery{proportionScope});
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp < b.timestamp; });
        return sorted;
    }

    LeakProgressTracker::Now clock() {
        return [seconds = clockSeconds] { return Date{seconds}; };
    }
};

Leak proportionLeak(const std::string& leakId, Date detectedDate) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    return Leak(Uuid::random(), proportionHero().id, "Hero", GameFormat::cash, leakId, LeakLifecycle::new_,
                LeakFixState::awareness, detectedDate, detectedDate, 0.5, LeakSeverity::medium, 1.0, 30, {}, 100,
                LeakSampleKind::opportunities, 10, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

std::string proportionText(const std::optional<LeakProgress>& progress) {
    return progress ? json::dump(json::encode(*progress)) : "none";
}

TEST_F(LeakProgressInProportion, RunningFiguresAgreeWithMeasuringAgain) {
    std::vector<LeakSpec> specs;
    for (const ProgressCase& row : proportionCases) specs.push_back(spec(row.leakId));
    std::vector<Leak> overFacts;  // brought up to date over the facts, as detection does
    std::vector<Leak> measuredAgain; // every hand measured again, each half on its own
    std::map<std::string, bool> judged;  // per row: some check gave a verdict past too early
    std::map<std::string, bool> resampled; // per row: some verdict rested on resampled halves
    std::map<std::string, bool> returned;
    // What each analysis keeps of its per-hand counts for the next, as detection keeps it.
    const auto keptCounts = std::make_shared<ScopeFactsMeasurement::KeptCounts>();

    // The same update both ways from the same stored leak; the next batch starts from it.
    const auto bringUpToDate = [&](const char* batch) {
        SCOPED_TRACE(batch);
        clockSeconds += 3'600;
        const std::vector<ParsedHand> sorted = sortedHands();
        ScopeFactsMeasurement measurement(measurer, factsStore->facts(proportionScope), proportionScope.heroUsername,
                                          keptCounts);
        measurement.measureAll(specs, ScopeFactsMeasurement::Order::ascendingTime, false);
        const LeakProgressTracker overTheFacts(measurer, clock());
        const LeakProgressTracker overTheHands(measurer, clock());
        if (overFacts.empty()) {
            for (const ProgressCase& row : proportionCases) overFacts.push_back(proportionLeak(row.leakId, sorted.back().timestamp));
            measuredAgain = overFacts;
        }
        for (size_t index = 0; index < specs.size(); ++index) {
            const ProgressCase& row = proportionCases[index];
            SCOPED_TRACE(row.name);
            Leak facts = overTheFacts.update(overFacts[index], specs[index], measurement.handList());
            const Leak again = overTheHands.update(measuredAgain[index], specs[index], sorted);
            ASSERT_TRUE(facts.progress.has_value());
            EXPECT_EQ(proportionText(facts.progress), proportionText(again.progress));
            EXPECT_TRUE(facts.progress == again.progress);
            // The rows' starting episodes, set once the first batch gave each its baseline.
            if (facts.progress->episodes.size() == 1 && facts.progress->episodes.front().checks.size() == 1 &&
                row.start != ProgressCase::Start::atDetection) {
                LeakProgressEpisode& episode = facts.progress->episodes.front();
                if (row.start == ProgressCase::Start::fixedAtDetection) episode.fixedAt = episode.baselineDate;
                else episode.baselineDefinition.reset();
            }
            for (const LeakProgressEpisode& episode : facts.progress->episodes) {
                if (episode.returnedAt) returned[row.name] = true;
                for (const LeakProgressCheck& check : episode.checks) {
                    if (check.verdict != LeakProgressVerdict::tooEarly) judged[row.name] = true;
                    if (check.sampleSinceStart && *check.sampleSinceStart > check.measurement.sampleSize)
                        resampled[row.name] = true;
                }
            }
            overFacts[index] = facts;
            measuredAgain[index] = std::move(facts);
        }
    };

    // Files dealt about thirty seconds a hand apart: the clock of each batch starts where it says.
    ASSERT_EQ(import("Early", 270'000'000'000, 0, 3, 500, 15), 1'500);
    bringUpToDate("the first import: baselines at detection");
    ASSERT_EQ(import("Better", 271'000'000'000, 60'000, 3, 400, 0), 1'200);
    bringUpToDate("new hands in order, limping no more");
    ASSERT_EQ(import("MoreBetter", 272'000'000'000, 110'000, 3, 400, 0), 1'200);
    bringUpToDate("more new hands in order");
    // Hands dealt among those already measured, imported after them.
    ASSERT_EQ(import("Late", 273'000'000'000, 80'000, 1, 300, 0), 300);
    bringUpToDate("a batch older than the latest check, imported late");
    ASSERT_EQ(import("Worse", 274'000'000'000, 160'000, 4, 400, 40), 1'600);
    bringUpToDate("new hands limping again");
    // The catalogue's definitions changed under the stored episodes: every baseline measured again.
    for (LeakSpec& changed : specs) {
        if (!changed.threshold.isMissing()) changed.threshold.maxExpected += 1;
        changed.retestMinAdditionalSample += 5;
    }
    bringUpToDate("a change of the leaks' definitions");
    ASSERT_EQ(import("After", 275'000'000'000, 220'000, 2, 400, 40), 800);
    bringUpToDate("new hands after the change");

    // The table reached what its rows are named for.
    for (const ProgressCase& row : proportionCases) EXPECT_TRUE(judged[row.name]) << row.name << " never judged";
    EXPECT_TRUE(resampled["the VPIP-PFR gap past its bound"]);
    EXPECT_FALSE(resampled["a position gap below its bound"]);
    EXPECT_TRUE(returned["a share metric fixed, then back"]);
}

} // namespace
} // namespace oxa
