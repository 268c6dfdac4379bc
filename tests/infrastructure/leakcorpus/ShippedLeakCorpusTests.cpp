// Every shipped leak seen end to end on generated hand histories: a hero who makes the leak's
// mistake is imported through the folder scanner into a real account database, analysed after
// the import with the shipped catalogue, rulebook and strategy packs, profiled and shown on the
// dashboard; a later import of the same player with the mistake mended moves the leak's
// progress and trend; and a player who plays the same spots well never raises it.

#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/analysis/LeakReading.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/leakcorpus/LeakProfiles.h"
#include "infrastructure/profile/PlayerProfileServices.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <map>
#include <set>

namespace oxa {
namespace corpus {

// Test names and failure messages show the leak, not the profile's bytes.
void PrintTo(const LeakProfile& profile, std::ostream* out) { *out << profile.leakId; }

} // namespace corpus

namespace {

using corpus::CorpusSite;
using corpus::GeneratedImport;
using corpus::ImportPlan;
using corpus::LeakProfile;

// The first import's hands are played on one day, the mended ones two days later.
constexpr int64_t firstDay = 1709546400;                // 2024-03-04 10:00 as written
// The two imports have to fall on different UTC days, because the trend is expected to give one
// period for each day of play. Each import also has to end within its own day: at one hand every
// 30 seconds from 10:00, the 14 hours to midnight hold 1680 hands.
constexpr int64_t mendedDay = firstDay + 2 * 24 * 3600; // 2024-03-06 10:00

// The static local is loaded on the first call and then shared by the tests of this program, so
// the shipped resources are read once and the returned reference stays valid between tests.
const LeakCatalogService& shippedCatalogue() {
    static const LeakCatalogService catalogue = testing::shippedLeakCatalogue();
    return catalogue;
}

// Each call builds a fresh engine over the default strategy policies, so a measurement made for a
// test keeps nothing from an earlier one.
LeakMetricEngine shippedEngine() {
    return LeakMetricEngine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
}

// The seed depends on the leak id alone, so a failing leak gets the same hands on the next run and
// adding a profile leaves the others' hands unchanged. One test uses this seed, seed + 1 and seed
// + 2 for its three imports.
uint64_t seedOf(const std::string& leakId) { return fnv1a64(fnv1a64OffsetBasis, leakId); }

// One player's account: a database, a hand-history folder and the services that an import
// runs, over the shipped resources.
class CorpusAccount {
public:
    // The scope is made from the identity, which works because the identity is declared, and so
    // initialised, before it. Only a PokerStars identity carries the name "Nick", and heroOf has
    // to give the same name to the generated hands.
    explicit CorpusAccount(const LeakProfile& profile)
        : identity(PokerIdentityID::generate(), siteOf(profile.site), "Main",
                   profile.site == CorpusSite::pokerStars ? std::optional<std::string>("Nick") : std::nullopt),
          scope(AnalysisScope::forIdentity(identity, profile.format)),
          folder(testing::makeTemporaryFolder("oxa-leak-corpus")) {
        database.insertIdentity(identity);
    }
    ~CorpusAccount() { std::filesystem::remove_all(folder); }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    CorpusAccount(const CorpusAccount&) = delete;
    CorpusAccount& operator=(const CorpusAccount&) = delete;

    static PokerSiteID siteOf(CorpusSite site) {
        switch (site) {
        case CorpusSite::pokerStars: return PokerSiteID::pokerStars;
        case CorpusSite::ggPoker: return PokerSiteID::ggPoker;
        case CorpusSite::coinPoker: return PokerSiteID::coinPoker;
        }
        // Reached only for a value outside the enumerators. The switch has no default, so a
        // compiler that warns about unhandled enumerators can point out a new site.
        return PokerSiteID::pokerStars;
    }

    // Writes the file into the hand-history folder, scans the folder and runs the analysis
    // that follows an import.
    DirectoryScanSummary import(const std::string& fileName, const std::string& text) {
        // Empty text writes no file, which turns import("", "") into a plain second scan. The
        // temporary stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the scanner reads it.
        if (!text.empty()) std::ofstream(folder / fileName) << text;
        // Files of earlier imports stay in the folder and are scanned again, but the summary's
        // imported hands are expected to be the new ones alone.
        const DirectoryScanSummary summary = scanner->scanFolder(folder, std::nullopt, identity, false);
        // The tests read leaks, snapshots and the dashboard straight after import() returns, so
        // the analysis has to have finished here and not be left to a background task.
        analysis.analyzeAfterImportNow(summary.handsImported, identity, summary.importedGameFormats);
        return summary;
    }

    std::optional<Leak> leak(const std::string& leakId) const { return leaks->fetchLeak(leakId, scope); }

    // The hand numbers of the leak's evidence spots.
    std::set<std::string> evidenceHandNumbers(const Leak& leak) const {
        // An evidence spot knows its hand by database id, while the generator knows its hands by
        // number, so the stored hands are used to translate one into the other.
        std::map<Uuid, std::string> numbers;
        for (const ParsedHand& hand : hands->fetchHands(HandAnalysisQuery{scope})) numbers[hand.id] = hand.handNumber;
        std::set<std::string> found;
        // Several spots of one hand become one number. A spot whose hand is not in the scope adds
        // an empty number instead of vanishing, so a comparison with the marked hands still
        // notices it.
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) found.insert(numbers[spot.handId]);
        return found;
    }

    // What the leak measures over the scope's hands, for failure messages.
    std::string measured(const std::string& leakId) const {
        const auto spec = shippedCatalogue().spec(leakId);
        if (!spec) return "no such leak in the catalogue";
        // This measures the stored hands again instead of reading the stored leak, so the message
        // also has figures when no leak was raised, which is when they are needed most.
        const LeakMeasurer measurer(shippedCatalogue().specRegistry(), shippedEngine(), StatsService{hands});
        const auto measurement =
            measurer.measure({*spec}, hands->fetchHands(HandAnalysisQuery{scope}), scope.heroUsername).front();
        const LeakMetricResult& result = measurement.result;
        std::string text = fmt::format("measured {:.2f} on {} ({} events) against {}..{}", result.frequency,
                                       result.sampleSize, result.eventCount,
                                       measurement.spec.threshold.minExpected, measurement.spec.threshold.maxExpected);
        if (result.diagnostics)
            for (const auto& exclusion : result.diagnostics->exclusions)
                text += fmt::format("; {} {}", exclusion.reason, exclusion.count);
        if (result.policyCoverage)
            text += fmt::format("; policy {} supported, {} not", result.policyCoverage->supportedOpportunities,
                                result.policyCoverage->unsupportedOpportunities);
        return text;
    }

    DashboardSnapshot dashboard() const {
        PlayerFocusPlanContextBuilder contexts(hands, drills);
        // Lets the focus plan see the profile snapshots that import() stored; the test expects
        // them to appear as the dashboard's profile context.
        contexts.playerProfileContextProvider = std::make_shared<StoredPlayerProfileContextProvider>(snapshots);
        const DashboardSnapshotBuilder builder(
            hands, leaks, files, drills,
            PlayerFocusPlanService{shippedCatalogue().leakPrioritizer(), shippedCatalogue()}, contexts,
            AnalysisScopeResolver{hands});
        return builder.build(scope);
    }

    std::optional<LeakTrend> trend(const std::string& leakId) const {
        // The calendar is fixed to UTC so that the cut between days, and with it the number of
        // periods, does not depend on the time zone of the machine running the test.
        const LeakTrendService service(hands, leaks, drills, StatsService{hands}, shippedCatalogue().specRegistry(),
                                       shippedEngine(), LeakTrendCalendar("UTC"));
        return service.trend(leakId, scope);
    }

    int64_t profileSnapshots() const { return snapshots->countSnapshots(scope); }

    // The order of these members matters. The database comes first, so its handle exists when the
    // repositories are built from it and it is destroyed after them; the scanner and the analysis
    // come last because they are built from the repositories.
    testing::RepositoryDatabase database;
    PokerIdentity identity;
    AnalysisScope scope;
    std::filesystem::path folder;
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.handle());
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<SQLiteImportFileRepository> files = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    std::shared_ptr<SQLitePlayerProfileSnapshotRepository> snapshots =
        std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.handle());
    std::shared_ptr<HandHistoryDirectoryScanner> scanner = testing::makeScanner(database, files);
    // The analysis writes through the same repository objects that leak(), dashboard() and trend()
    // read from.
    PostImportAnalysisService analysis{
        AnalysisScopeResolver{hands},
        makeLeakDetectionService(hands, leaks, StatsService{hands}, shippedCatalogue().specRegistry()),
        makePlayerProfileService(hands, leaks, snapshots, shippedCatalogue()),
        std::make_shared<testing::RecordingObservationSource>()};
};

// Has to agree with the name the CorpusAccount constructor gives a PokerStars identity.
std::string heroOf(const LeakProfile& profile) {
    return profile.site == CorpusSite::pokerStars ? "Nick" : "Hero";
}

// The count has to match exactly, so a generated hand that is skipped as a duplicate fails here
// just as a rejected one does, before any leak figure is looked at.
void expectImported(const DirectoryScanSummary& summary, const GeneratedImport& generated) {
    EXPECT_EQ(summary.handsImported, generated.hands);
    EXPECT_EQ(summary.rejectedHands, 0);
    EXPECT_EQ(summary.failedFiles, 0) << (summary.errors.empty() ? "" : summary.errors.front());
}

// A value on a bound counts as inside, and the margin absorbs rounding. With bounds 0 to 30,
// 30.0000005 is inside and 30.00001 is outside.
bool outside(double value, const LeakTargetBounds& bounds) {
    return value > bounds.maxExpected + 1e-6 || value < bounds.minExpected - 1e-6;
}

class ShippedLeakCorpusTest : public ::testing::TestWithParam<LeakProfile> {};

TEST_P(ShippedLeakCorpusTest, TheMistakeIsFoundShownMendedAndNeverRaisedByAPlayerWithoutIt) {
    const LeakProfile& profile = GetParam();
    const std::string leakId = profile.leakId;
    const uint64_t seed = seedOf(leakId);

    // The mistake, at its worst.
    CorpusAccount player(profile);
    // The imports of one player start at hand numbers 1000000 and 2000000, so the second brings no
    // number of the first as long as the first holds no more than a million hands.
    const GeneratedImport first = generateImport(profile, profile.mistaken, seed, firstDay, 1000000, heroOf(profile));
    expectImported(player.import("first.txt", first.text), first);
    const auto detected = player.leak(leakId);
    ASSERT_TRUE(detected) << "not detected: " << player.measured(leakId);
    EXPECT_EQ(detected->status, LeakLifecycle::new_);
    EXPECT_EQ(detected->severity, profile.severity) << player.measured(leakId);
    // The expected value comes from the plan's counts alone. The tolerance covers only
    // floating-point rounding, so a single spot missed or counted twice would show.
    EXPECT_NEAR(detected->frequency, profile.frequency(profile.mistaken), 1e-9);
    // Equality works both ways: each marked hand has to be in the evidence, and no hand where the
    // hero played well may be.
    EXPECT_EQ(player.evidenceHandNumbers(*detected), first.markedHandNumbers);
    ASSERT_TRUE(detected->progress);
    ASSERT_TRUE(detected->progress->latestCheck());
    // Nothing has been played since the leak was found, so progress cannot be judged yet.
    EXPECT_EQ(detected->progress->latestCheck()->verdict, LeakProgressVerdict::tooEarly);

    // The profile was built and the dashboard leads with the leak's situations.
    EXPECT_EQ(player.profileSnapshots(), 1);
    const DashboardSnapshot dashboard = player.dashboard();
    EXPECT_TRUE(dashboard.playerProfileContext);
    const auto& items = dashboard.focusPlan.focusItems;
    // The item is looked up by leak id because the same hands may raise other leaks, and its place
    // in the plan is not checked.
    const auto item = std::find_if(items.begin(), items.end(), [&](const PlayerFocusItem& i) { return i.leakId == leakId; });
    ASSERT_NE(item, items.end()) << "the leak is not in the dashboard's focus plan";
    EXPECT_EQ(item->title, shippedCatalogue().displayName(leakId));
    ASSERT_TRUE(item->failureModeContext);
    ASSERT_TRUE(item->failureModeContext->spotSummary) << "no evidence decision became a spot context";
    // Equal counts mean that no evidence spot was dropped on the way to a spot context.
    EXPECT_EQ(item->failureModeContext->spotSummary->sampleSize,
              static_cast<int64_t>(detected->evidenceSpots.count()));

    // The same player later, the mistake mended: progress and trend follow.
    const GeneratedImport mended =
        generateImport(profile, profile.corrected, seed + 1, mendedDay, 2000000, heroOf(profile));
    expectImported(player.import("mended.txt", mended.text), mended);
    const auto tracked = player.leak(leakId);
    ASSERT_TRUE(tracked);
    ASSERT_TRUE(tracked->progress);
    const auto check = tracked->progress->latestCheck();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->verdict, LeakProgressVerdict::fixed) << player.measured(leakId);
    // The check has to measure only the play since the leak was found. With 20 mistakes in 40
    // spots first and 4 in 40 later, it should read 10 percent, whereas both imports pooled would
    // give 24 in 80, or 30 percent.
    EXPECT_NEAR(check->measurement.value, profile.frequency(profile.corrected), 1e-9);
    EXPECT_EQ(check->sampleSinceStart, check->measurement.sampleSize);
    const LeakReading reading(*tracked);
    // Once a progress check has a value, the reading shown to the player comes from it and no
    // longer from the frequency at detection.
    EXPECT_TRUE(reading.isFromProgressCheck);
    EXPECT_NEAR(reading.value, profile.frequency(profile.corrected), 1e-9);
    std::set<std::string> marked = first.markedHandNumbers;
    marked.insert(mended.markedHandNumbers.begin(), mended.markedHandNumbers.end());
    const auto evidence = player.evidenceHandNumbers(*tracked);
    // Only containment is required here, since the evidence may keep older spots, newer ones or
    // some of both. std::includes needs sorted ranges, which the sets provide.
    EXPECT_TRUE(std::includes(marked.begin(), marked.end(), evidence.begin(), evidence.end()))
        << "evidence outside the hands where the mistake was made";

    const auto trend = player.trend(leakId);
    ASSERT_TRUE(trend);
    // An assertion and not an expectation, because the lines below index both periods.
    ASSERT_EQ(trend->periods.size(), 2u) << "one period per day of play";
    EXPECT_NEAR(trend->periods[0].value, profile.frequency(profile.mistaken), 1e-9);
    EXPECT_NEAR(trend->periods[1].value, profile.frequency(profile.corrected), 1e-9);
    // Both periods need a full sample, otherwise their values would say little about the target
    // bounds checked next.
    EXPECT_FALSE(trend->periods[0].isBelowMinimumSample);
    EXPECT_FALSE(trend->periods[1].isBelowMinimumSample);
    EXPECT_TRUE(outside(trend->periods[0].value, trend->targetBounds));
    EXPECT_FALSE(outside(trend->periods[1].value, trend->targetBounds));

    // Another player in the same spots, within the target: no leak, and a second scan of the
    // unchanged folder stores no second profile.
    CorpusAccount control(profile);
    // This account has its own database and folder, so none of the first player's hands can feed
    // its measurement.
    const GeneratedImport sound = generateImport(profile, profile.control, seed + 2, firstDay, 3000000, heroOf(profile));
    expectImported(control.import("sound.txt", sound.text), sound);
    EXPECT_FALSE(control.leak(leakId)) << "raised by the control player: " << control.measured(leakId);
    ASSERT_EQ(control.profileSnapshots(), 1);
    // No file is written, so the scan meets only the unchanged one. The analysis is then told of
    // zero new hands and must leave the single snapshot as it is.
    const DirectoryScanSummary again = control.import("", "");
    EXPECT_EQ(again.handsImported, 0);
    EXPECT_EQ(again.unchangedFiles, 1);
    EXPECT_EQ(control.profileSnapshots(), 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedLeaks, ShippedLeakCorpusTest, ::testing::ValuesIn(corpus::shippedLeakProfiles()),
                         [](const ::testing::TestParamInfo<LeakProfile>& info) {
                             std::string name = info.param.leakId;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "mtt.three_bet_shove_fold" becomes
                             // "mtt_three_bet_shove_fold".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// At 25 big blinds or less the big blind's answer to an open is graded by the big blind defence
// leak, which knows its calls; the three-bet shove/fold leak, which can only say shove or fold,
// leaves the big blind out, so a bad call there is counted once.
TEST(ShippedLeakCorpusBigBlindTest, ShortStackBigBlindCallsAreGradedOnceByTheBigBlindDefence) {
    const LeakProfile& profile = corpus::bigBlindShortStackCalls();
    CorpusAccount player(profile);
    const GeneratedImport hands = generateImport(profile, profile.mistaken, 7, firstDay, 1000000, heroOf(profile));
    expectImported(player.import("first.txt", hands.text), hands);

    const auto defence = player.leak("mtt.bb_defend_by_stack_depth");
    ASSERT_TRUE(defence) << player.measured("mtt.bb_defend_by_stack_depth");
    EXPECT_NEAR(defence->frequency, 50, 1e-9);
    EXPECT_EQ(player.evidenceHandNumbers(*defence), hands.markedHandNumbers);

    // The shove/fold leak is expected not to be stored, so it is measured directly to learn why it
    // stayed silent.
    const LeakMeasurer measurer(shippedCatalogue().specRegistry(), shippedEngine(), StatsService{player.hands});
    const auto shoveOrFold = measurer.measure({*shippedCatalogue().spec("mtt.three_bet_shove_fold")},
                                              player.hands->fetchHands(HandAnalysisQuery{player.scope}),
                                              player.scope.heroUsername)
                                 .front()
                                 .result;
    EXPECT_EQ(shoveOrFold.sampleSize, 0);
    ASSERT_TRUE(shoveOrFold.diagnostics);
    // Comparing the whole list shows that every spot was left out for the hero's position and none
    // for another reason, which an empty sample alone would not prove.
    EXPECT_EQ(shoveOrFold.diagnostics->exclusions,
              (std::vector<LeakMetricExclusionCount>{{"position_out_of_scope", profile.mistaken.spots}}));
    EXPECT_FALSE(player.leak("mtt.three_bet_shove_fold"));
}

// Comparing sets catches both an implemented leak without a profile and a profile whose leak the
// catalogue no longer implements. Specs not marked as implemented need no profile.
TEST(ShippedLeakCorpusCoverageTest, EveryImplementedLeakOfTheCatalogueHasAProfile) {
    std::set<std::string> catalogued;
    for (const LeakSpec& spec : shippedCatalogue().specRegistry().implementedSpecs()) catalogued.insert(spec.id);
    std::set<std::string> profiled;
    for (const LeakProfile& profile : corpus::shippedLeakProfiles()) profiled.insert(profile.leakId);
    EXPECT_EQ(profiled, catalogued);
}

} // namespace
} // namespace oxa
