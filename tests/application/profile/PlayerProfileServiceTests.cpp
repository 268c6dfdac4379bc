// The profile service over in-memory repositories: when a stored snapshot is reused and when a
// new row is added, what a rebuild stores and reports, the reports of stored snapshots, and how
// failures and damaged rows are handled.

#include "application/profile/PlayerProfileService.h"
#include "application/profile/PlayerProfileServiceError.h"
#include "application/profile/PlayerProfileServiceFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace oxa {
namespace {

using testing::MemorySnapshotRepository;
using testing::ProfileHandRepository;
using testing::ProfileLeakRepository;
using testing::ProfileRepositoryFailure;
using testing::profileHands;
using testing::storedRow;

// GoogleTest builds a new fixture object for each test, so rows, hands and injected failures set
// up in one test do not reach the next. A test arranges the fakes through these shared pointers,
// runs the service, and then reads the same fakes to see what was stored.
class PlayerProfileServiceTest : public ::testing::Test {
protected:
    // Each call builds another service over the same repositories, so what one call leaves for the
    // next lives in the fakes and not in the service. The pointers are taken at the time of the
    // call: a test that swaps a repository must do so before calling this. The clock lambda reads
    // `now` through `this`, so a service must not outlive the fixture.
    PlayerProfileService service() {
        const LeakCatalogService catalogue = testing::profileCatalogue();
        return PlayerProfileService(hands, leaks, snapshots, StatsService{hands}, catalogue,
                                    catalogue.leakPrioritizer(), PlayerProfileContextBuilder{},
                                    [this] { return now; });
    }

    // The stored hands' newest timestamp.
    Date newestHand() const { return *latestHandDate(hands->hands); }

    // Turns the outcome of a call into text that can be compared. Only a PlayerProfileServiceError
    // is caught; another exception, such as ProfileRepositoryFailure, escapes and fails the test
    // instead of passing for an expected message.
    template <typename Operation>
    static std::string errorText(Operation&& operation) {
        try {
            operation();
        } catch (const PlayerProfileServiceError& error) {
            return error.description();
        }
        return "no error";
    }

    // The name has to match the one given to profileHands, and it is also the name that the error
    // texts end with.
    AnalysisScope scope{PokerIdentityID::generate(), "Hero", GameFormat::cash};
    std::shared_ptr<ProfileHandRepository> hands = std::make_shared<ProfileHandRepository>();
    std::shared_ptr<ProfileLeakRepository> leaks = std::make_shared<ProfileLeakRepository>();
    std::shared_ptr<MemorySnapshotRepository> snapshots = std::make_shared<MemorySnapshotRepository>();
    // The clock is set later than `earlier`, the date given to seeded rows, so a row already in
    // the repository predates the moment at which the service runs.
    Date now{800'000'000};
    Date earlier{700'000'000};
};

// One stored row set against a repository that holds three hands. `addedRows` is 0 when the row is
// reused and 1 when a rebuild stores another.
struct ReuseCase {
    const char* name;
    int64_t storedHands;
    // Seconds added to the newest hand's date to give the stored latest hand date; NaN: absent.
    double latestOffset;
    int64_t schemaVersion;
    size_t addedRows;
};

class PlayerProfileReuseTest : public PlayerProfileServiceTest, public ::testing::WithParamInterface<ReuseCase> {};

// The row describes the hands by count, latest date and schema version, and each case disturbs at
// most one of these. The report itself is ignored, because the row count alone tells a reuse from
// a rebuild.
TEST_P(PlayerProfileReuseTest, AddsARowOnlyWhenTheStoredSnapshotNoLongerMatches) {
    const ReuseCase& c = GetParam();
    hands->hands = profileHands("Hero", 3);
    std::optional<Date> storedLatest;
    // NaN is unequal to everything, itself included, so the marker has to be found with isnan; a
    // comparison with == would miss it and add NaN seconds to the date.
    if (!std::isnan(c.latestOffset)) storedLatest = newestHand().addingSeconds(c.latestOffset);
    snapshots->add(storedRow(scope, c.storedHands, storedLatest, earlier, c.schemaVersion));

    service().loadProfileReport(scope);

    EXPECT_EQ(snapshots->rowCount(), 1 + c.addedRows);
}

const double absent = std::nan("");

// The first case is the matching row: three hands, offset 0, version 11. The others show that the
// match is exact. A stored count of 4 against 3 hands rebuilds just as 2 does, so a falling count
// matters as much as a growing one, and an offset of 0.001 shows that dates get no tolerance.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerProfileReuseTest,
    ::testing::Values(ReuseCase{"UnchangedProfileAddsNoSnapshot", 3, 0, 11, 0},
                      ReuseCase{"OneMoreHand", 2, 0, 11, 1},
                      ReuseCase{"FewerHands", 4, 0, 11, 1},
                      ReuseCase{"ChangedLatestDate", 3, -60, 11, 1},
                      ReuseCase{"LatestDateOffByAMillisecond", 3, 0.001, 11, 1},
                      ReuseCase{"StoredRowWithoutLatestDate", 3, absent, 11, 1},
                      ReuseCase{"OutdatedSchemaVersion", 3, 0, 10, 1}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

// The second load runs on a new service object, so the reuse has to come from the row that the
// first load stored.
TEST_F(PlayerProfileServiceTest, ANewScopeGetsItsFirstSnapshotAndThenReusesIt) {
    hands->hands = profileHands("Hero", 3);

    service().loadProfileReport(scope);
    service().loadProfileReport(scope);

    ASSERT_EQ(snapshots->rowCount(), 1u);
    EXPECT_EQ(snapshots->rows()[0].stored.latestHandAt, newestHand());
}

// Loading and recording treat a scope without hands as nothing to do, while the explicit rebuilds
// report it as an error.
TEST_F(PlayerProfileServiceTest, ScopesWithoutHandsAreLeftAlone) {
    EXPECT_NO_THROW(service().loadProfileReport(scope));
    EXPECT_NO_THROW(service().recordProfileUpdate(scope));
    EXPECT_EQ(snapshots->rowCount(), 0u);
    // An empty call log is stronger than a row count of zero: the snapshot repository was not even
    // read. It is checked before the explicit rebuilds below, to which this does not apply.
    EXPECT_TRUE(snapshots->calls.empty());

    EXPECT_EQ(errorText([&] { service().rebuildProfileReport(scope); }), "No hands are available for Hero.");
    // The overload that is handed its hands rejects an empty list with the same error as the one
    // that loads them.
    EXPECT_EQ(errorText([&] { service().rebuildProfileSnapshot(scope, std::vector<ParsedHand>{}); }), "No hands are available for Hero.");
}

TEST_F(PlayerProfileServiceTest, AFailingReadInTheReuseTestLeadsToARebuild) {
    hands->hands = profileHands("Hero", 3);
    // This row matches the hands in count, date and version, so without the failed read it would
    // be reused and the count would stay at 1.
    snapshots->add(storedRow(scope, 3, newestHand(), earlier));
    snapshots->failing = "fetchLatestSnapshot";
    // The failure is limited to one call because the rebuild reads the previous snapshot through
    // the same method. If it failed again there, the rebuild would stop with an exception.
    snapshots->failures = 1;

    EXPECT_NO_THROW(service().loadProfileReport(scope));

    EXPECT_EQ(snapshots->rowCount(), 2u);
}

// A damaged newest row is newest for good until a rebuild stores another, so it must not stop
// the rebuild that would supersede it.
TEST_F(PlayerProfileServiceTest, ADamagedLatestRowIsReportedAndTheRebuildGoesOn) {
    hands->hands = profileHands("Hero", 3);
    // Count and date match the hands, which leaves the damage as the reason for the rebuild that
    // follows.
    snapshots->add(storedRow(scope, 3, newestHand(), earlier), /*damaged=*/true);

    service().loadProfileReport(scope);
    ASSERT_EQ(snapshots->rowCount(), 2u);
    // The fake lists the newest row first, so index 0 is the row just added and the damaged one
    // has moved behind it.
    EXPECT_FALSE(snapshots->rows()[0].damaged) << "the new row is the latest";

    const PlayerProfileReport report = service().rebuildProfileReport(scope);
    EXPECT_EQ(snapshots->rowCount(), 2u) << "the profile did not change";
    EXPECT_EQ(report.current.id, snapshots->rows()[0].stored.id) << "the new row stands";
    EXPECT_FALSE(report.previous) << "the damaged row cannot be compared with";

    snapshots->calls.clear();
    service().loadProfileReport(scope);
    EXPECT_EQ(snapshots->rowCount(), 2u) << "an unchanged profile adds no row once the damage is behind it";
}

// Loading survives a failed read in its reuse test, but a rebuild needs the previous snapshot to
// compare with. A damaged row is passed over there; a failure of the repository itself is passed
// on, before anything is saved.
TEST_F(PlayerProfileServiceTest, ADatabaseFailureReadingThePreviousSnapshotStopsTheRebuild) {
    hands->hands = profileHands("Hero", 3);
    snapshots->failing = "fetchLatestSnapshot";

    EXPECT_THROW(service().rebuildProfileReport(scope), ProfileRepositoryFailure);
    EXPECT_EQ(snapshots->rowCount(), 0u);
}

// The revision number comes from a count taken after the save. A caller that sees this exception
// must therefore not conclude that nothing was written.
TEST_F(PlayerProfileServiceTest, TheRowIsSavedBeforeTheCountThatFails) {
    hands->hands = profileHands("Hero", 3);
    snapshots->failing = "countSnapshots";

    EXPECT_THROW(service().rebuildProfileReport(scope), ProfileRepositoryFailure);
    EXPECT_EQ(snapshots->rowCount(), 1u);
}

TEST_F(PlayerProfileServiceTest, AFirstRebuildStoresTheSnapshotAndReportsItsStatistics) {
    hands->hands = profileHands("Hero", 250);
    // The session count comes from the hand repository and should reappear unchanged in the
    // snapshot.
    hands->importedSessions = 4;

    const PlayerProfileReport report = service().rebuildProfileReport(scope);

    EXPECT_FALSE(report.previous);
    EXPECT_EQ(report.revision, (PlayerProfileRevisionSummary{1, "First profile update",
                                                             "Current read is built from 250 hands."}));
    const PlayerProfileSnapshot& current = report.current;
    EXPECT_EQ(current.schemaVersion, 11);
    EXPECT_EQ(current.heroUsername, "Hero");
    EXPECT_EQ(current.handsAnalyzed, 250);
    EXPECT_EQ(current.importedSessionCount, 4);
    EXPECT_EQ(current.latestHandAt, newestHand());
    EXPECT_EQ(current.dimensions.size(), 6u);
    // Ids are compared by position, so the snapshot has to list its dimensions in the order of the
    // shared array, not merely contain them all.
    for (size_t i = 0; i < current.dimensions.size(); ++i)
        EXPECT_EQ(current.dimensions[i].id, playerProfileDimensionIDAllCases[i]);
    EXPECT_EQ(current.statusText, "Calibrating") << "no area of this rulebook can be graded";
    // This has to be an ASSERT, since the next check dereferences the optional.
    ASSERT_TRUE(report.pokerStatistics);
    EXPECT_EQ(report.pokerStatistics->totalHands, 250);
    EXPECT_TRUE(report.pokerStatisticTrends);

    ASSERT_EQ(snapshots->rowCount(), 1u);
    // The row repeats several snapshot fields beside the snapshot itself. Both copies must agree,
    // because the row's own fields describe the profile without opening the snapshot.
    const StoredPlayerProfileSnapshot& row = snapshots->rows()[0].stored;
    EXPECT_EQ(row.pokerIdentityID, scope.pokerIdentityID);
    EXPECT_EQ(row.heroUsername, "Hero");
    EXPECT_EQ(row.gameFormat, GameFormat::cash);
    EXPECT_EQ(row.id, current.id);
    EXPECT_EQ(row.generatedAt, current.generatedAt);
    EXPECT_EQ(row.latestHandAt, current.latestHandAt);
    EXPECT_EQ(row.handsAnalyzed, 250);
    EXPECT_EQ(row.schemaVersion, 11);
    EXPECT_EQ(row.snapshot, current);
}

// The hands grow from 250 to 290, and the revision text reports the difference between the two
// snapshots, 290 - 250 = 40.
TEST_F(PlayerProfileServiceTest, ASecondRebuildIsComparedWithTheFirst) {
    hands->hands = profileHands("Hero", 250);
    const PlayerProfileReport first = service().rebuildProfileReport(scope);
    const auto more = profileHands("Hero", 40, 5000);
    hands->hands.insert(hands->hands.end(), more.begin(), more.end());

    const PlayerProfileReport second = service().rebuildProfileReport(scope);

    EXPECT_EQ(second.previous, first.current);
    EXPECT_EQ(second.revision,
              (PlayerProfileRevisionSummary{2, "Update 2 saved", "40 new hands since the last profile update."}));
}

// Every way of asking for a rebuild stores a row only when the profile changed; an unchanged
// one is reported from the row already stored.
TEST_F(PlayerProfileServiceTest, AnUnchangedProfileAddsNoRowWhicheverPathRebuildsIt) {
    struct Path {
        const char* name;
        // The result is optional because one of the paths produces no report.
        std::function<std::optional<PlayerProfileReport>(PlayerProfileService&, const AnalysisScope&,
                                                         const std::vector<ParsedHand>&)>
            rebuild;
    };
    const std::vector<Path> paths{
        {"the analysis after an import",
         [](PlayerProfileService& s, const AnalysisScope& scope, const std::vector<ParsedHand>& hands) {
             // This path passes its hands in directly, while the other two let the service fetch
             // them from the repository. Both sources hold the same hands here, so the resulting
             // profile must be the same.
             return std::optional(s.rebuildProfileSnapshot(scope, hands));
         }},
        {"the profile screen's rebuild",
         [](PlayerProfileService& s, const AnalysisScope& scope, const std::vector<ParsedHand>&) {
             return std::optional(s.rebuildProfileReport(scope));
         }},
        {"a finished drill",
         [](PlayerProfileService& s, const AnalysisScope& scope, const std::vector<ParsedHand>&) {
             s.recordProfileUpdate(scope);
             return std::optional<PlayerProfileReport>();
         }},
    };
    for (const Path& path : paths) {
        // Each path starts with an empty snapshot repository, replaced before service() takes its
        // pointer. The hands object is kept, so its contents are set back to 250 after the
        // previous pass raised them to 290.
        snapshots = std::make_shared<MemorySnapshotRepository>();
        hands->hands = profileHands("Hero", 250);
        PlayerProfileService profiles = service();
        const PlayerProfileReport first = profiles.rebuildProfileReport(scope);

        const auto again = path.rebuild(profiles, scope, hands->hands);

        EXPECT_EQ(snapshots->rowCount(), 1u) << path.name;
        // An unchanged rebuild hands back the stored snapshot with the same revision, so repeating
        // it must not raise the update number. Statistics are still filled in.
        if (again) {
            EXPECT_EQ(again->current, first.current) << path.name;
            EXPECT_EQ(again->revision, first.revision) << path.name;
            EXPECT_TRUE(again->pokerStatistics) << path.name;
        }

        const auto more = profileHands("Hero", 40, 5000);
        hands->hands.insert(hands->hands.end(), more.begin(), more.end());
        path.rebuild(profiles, scope, hands->hands);
        EXPECT_EQ(snapshots->rowCount(), 2u) << path.name << ": forty more hands change the profile";
    }
}

// A load would reuse this row, since its count, date and version match. Recording does not stop at
// those three: it rebuilds and compares the profile itself, which differs from the seeded one.
TEST_F(PlayerProfileServiceTest, RecordingAProfileUpdateRebuildsFromTheScopesHands) {
    hands->hands = profileHands("Hero", 3);
    snapshots->add(storedRow(scope, 3, newestHand(), earlier));

    service().recordProfileUpdate(scope);

    EXPECT_EQ(snapshots->rowCount(), 2u) << "the rebuilt profile differs from the stored one";
}

// An outdated row, version 10 here, gets the same error as a missing one, even though there are
// hands from which a rebuild could be made.
TEST_F(PlayerProfileServiceTest, TheLatestReportNeedsACurrentRow) {
    EXPECT_EQ(errorText([&] { service().latestProfileReport(scope); }),
              "No player profile is available yet for Hero.");

    hands->hands = profileHands("Hero", 3);
    snapshots->add(storedRow(scope, 3, newestHand(), earlier, 10));
    EXPECT_EQ(errorText([&] { service().latestProfileReport(scope); }),
              "No player profile is available yet for Hero.");
    EXPECT_EQ(snapshots->rowCount(), 1u) << "the latest report never rebuilds";
}

// No hands are stored, so the report has to come from the two rows alone. The hand difference is
// taken from their counts: 130 - 100 = 30.
TEST_F(PlayerProfileServiceTest, TheLatestReportComparesWithTheSecondNewestRowWithoutStatistics) {
    const auto older = storedRow(scope, 100, Date{10}, earlier);
    const auto newer = storedRow(scope, 130, Date{20}, earlier.addingSeconds(60));
    snapshots->add(older);
    snapshots->add(newer);

    const PlayerProfileReport report = service().latestProfileReport(scope);

    EXPECT_EQ(report.current, newer.snapshot);
    EXPECT_EQ(report.previous, older.snapshot);
    EXPECT_EQ(report.revision,
              (PlayerProfileRevisionSummary{2, "Update 2 saved", "30 new hands since the last profile update."}));
    EXPECT_FALSE(report.pokerStatistics);
    EXPECT_FALSE(report.pokerStatisticTrends);
}

TEST_F(PlayerProfileServiceTest, TheStoredReportAddsTodaysStatisticsWithoutRebuilding) {
    hands->hands = profileHands("Hero", 3);
    // The row is stale on purpose, with 2 hands against 3 in the repository. The stored snapshot
    // is still returned as it is, while the statistics count all 3 hands.
    const auto row = storedRow(scope, 2, Date{10}, earlier);
    snapshots->add(row);

    const PlayerProfileReport report = service().storedProfileReport(scope);

    EXPECT_EQ(snapshots->rowCount(), 1u);
    EXPECT_EQ(report.current, row.snapshot);
    EXPECT_FALSE(report.previous);
    ASSERT_TRUE(report.pokerStatistics);
    EXPECT_EQ(report.pokerStatistics->totalHands, 3);
    EXPECT_TRUE(report.pokerStatisticTrends);
}

// The three steps differ in their outcome: without a row there is nothing to report, an outdated
// row without hands fails inside the rebuild, and with hands the rebuild succeeds.
TEST_F(PlayerProfileServiceTest, TheStoredReportRebuildsAnOutdatedRow) {
    EXPECT_EQ(errorText([&] { service().storedProfileReport(scope); }),
              "No player profile is available yet for Hero.");

    snapshots->add(storedRow(scope, 3, Date{10}, earlier, 10));
    // The changed message shows that the outdated row led to a rebuild attempt, which then found
    // no hands.
    EXPECT_EQ(errorText([&] { service().storedProfileReport(scope); }), "No hands are available for Hero.");

    hands->hands = profileHands("Hero", 3);
    const PlayerProfileReport report = service().storedProfileReport(scope);
    EXPECT_EQ(snapshots->rowCount(), 2u);
    EXPECT_EQ(report.current.schemaVersion, 11);
    EXPECT_TRUE(report.previous) << "the outdated row is still the previous snapshot";
    EXPECT_TRUE(report.pokerStatistics);
}

// The damaged row cannot be compared with, but it still counts as a revision, so the number is 2
// although `previous` is empty.
TEST_F(PlayerProfileServiceTest, ADamagedOlderRowOnlyCostsTheComparison) {
    snapshots->add(storedRow(scope, 100, Date{10}, earlier), /*damaged=*/true);
    const auto newer = storedRow(scope, 130, Date{20}, earlier.addingSeconds(60));
    snapshots->add(newer);

    const PlayerProfileReport report = service().latestProfileReport(scope);

    EXPECT_EQ(report.current, newer.snapshot);
    EXPECT_FALSE(report.previous);
    EXPECT_EQ(report.revision.revisionCount, 2);
}

// The two reports read through different repository methods, so each needs its own injected
// failure. Unlike a damaged older row, a failure of the repository is not absorbed.
TEST_F(PlayerProfileServiceTest, OtherFailuresOfTheStoredReportsPropagate) {
    snapshots->add(storedRow(scope, 100, Date{10}, earlier));
    snapshots->failing = "fetchRecentSnapshots";
    EXPECT_THROW(service().latestProfileReport(scope), ProfileRepositoryFailure);

    snapshots->failing = "fetchLatestSnapshot";
    EXPECT_THROW(service().storedProfileReport(scope), ProfileRepositoryFailure);
}

} // namespace
} // namespace oxa
