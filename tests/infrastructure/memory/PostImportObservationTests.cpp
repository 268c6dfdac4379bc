/*
 * Checks the observations written after an import: session summaries, leak events, training
 * follow-through and priority follow-ups. The first tests call single writers with prepared rows,
 * leaks or events and compare the exact text and confidence. The later ones build the whole source
 * over a planted SQLite database, and two of them store leaks, call record() and read the scope's
 * observations back. A leak's observation is found by an ID made from its kind, the poker
 * identity, the format and the leak ID, so a repeated run meets the same row and can keep, delete
 * or withhold it. Ages are counted back from one fixed date.
 */
#include "application/memory/DeterministicPostImportObservationSource.h"

#include "application/text/IcuDefaultsGuard.h"
#include "domain/memory/OxaObservationIdentity.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

#include <clocale>

namespace oxa {
namespace {

using namespace testing;
using ObservationKind = OxaObservation::Kind;

const Date importNow = day(2024, 6, 1);

// The currency is kept even for a tournament, which lets a test show that the summary text ignores
// it. The stakes text follows the format and ends up in the title.
SessionSummaryRow summaryRow(GameFormat format, std::optional<std::string> currency, int hands, double net,
                             std::optional<double> bbPer100) {
    SessionSummaryRow row;
    row.session.id = Uuid::random();
    row.session.site = "PokerStars";
    row.session.stakes = format == GameFormat::cash ? "$0.50/$1" : "100/200";
    row.session.currencyCode = std::move(currency);
    row.session.gameFormat = format;
    row.handsPlayed = hands;
    row.netResult = net;
    row.netBBPer100 = bbPer100;
    return row;
}

TEST(SessionSummaryObservationTest, TextsAndConfidence) {
    const AnalysisScope scope("Ann", GameFormat::cash);
    struct Row {
        const char* name;
        SessionSummaryRow row;
        std::string body;
        double confidence;
    };
    // The confidences fit hands divided by 200, held between 0.2 and 1.0: 50 hands give 0.25, 400
    // reach the upper limit, and 10, at 0.05, the lower one. Chips are rounded to whole numbers,
    // money has two decimals and bb/100 has one, so -2500.06 reads -2,500.1.
    const std::vector<Row> rows{
        {"tournament chips ignore the currency", summaryRow(GameFormat::tournament, "USD", 50, -1234.4, std::nullopt),
         "Played 50 hands. Net result -1,234 chips.", 0.25},
        {"cash with currency and bb/100", summaryRow(GameFormat::cash, "USD", 400, 1234.5, 12.34),
         "Played 400 hands. Net result 1,234.50 USD (12.3 bb/100).", 1.0},
        {"cash without currency", summaryRow(GameFormat::cash, std::nullopt, 10, -0.5, -2500.06),
         "Played 10 hands. Net result -0.50 (-2,500.1 bb/100).", 0.2},
    };
    for (const auto& row : rows) {
        // The scope is cash for all three rows, so the tournament row shows that the wording
        // follows the session's own format.
        const auto observation = OxaSessionSummaryObservationWriter::makeObservation(row.row, scope, importNow);
        EXPECT_EQ(observation.body, row.body) << row.name;
        EXPECT_DOUBLE_EQ(observation.confidence, row.confidence) << row.name;
        // The summary takes over the session's ID, so summaries made for one session again and
        // again share one ID.
        EXPECT_EQ(observation.id, row.row.session.id) << row.name;
        EXPECT_EQ(observation.title, "PokerStars " + row.row.session.stakes + " session summary") << row.name;
        // 2,592,000 seconds are 30 days.
        EXPECT_EQ(observation.expiresAt, importNow.addingSeconds(2'592'000)) << row.name;
    }

    // Stored and sent to the coach: the machine's locale never changes the text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    {
        // Both sources of a locale are switched, ICU's defaults here and the C library's on the
        // next line. German rules would write 1.234,50, so a writer that followed either one would
        // change the expected text.
        IcuDefaultsGuard guard("de_DE", "Europe/Berlin");
        // setlocale() returns null if the machine lacks this locale. The test then stops, since
        // the comparison would prove nothing about the C library's side.
        ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.utf8"));
        EXPECT_EQ(OxaSessionSummaryObservationWriter::makeObservation(rows[1].row, scope, importNow).body,
                  "Played 400 hands. Net result 1,234.50 USD (12.3 bb/100).");
    }
    // The C locale belongs to the whole process, so it is put back for the tests that run after
    // this one.
    std::setlocale(LC_ALL, before.c_str());
}

class PostImportObservationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ann = insertIdentity(database, "Ann");
        scope = AnalysisScope(ann, "Ann", GameFormat::cash);
    }

    Leak leak(std::string leakId) const { return makeLeak(ann, "Ann", GameFormat::cash, std::move(leakId)); }
    // Builds the key in the same form as the writers, with cash fixed because the fixture's scope
    // is cash. A change to the key's form on one side alone makes the lookups miss.
    Uuid idOf(const std::string& kind, const Leak& value) const {
        return OxaObservationIdentity::make(kind + "|" + ann.rawValue.string() + "|cash|" + value.leakId);
    }
    std::optional<OxaObservation> stored(const Uuid& id) {
        for (const auto& observation : observations->fetchObservations(100, scope, std::nullopt, std::nullopt))
            if (observation.id == id) return observation;
        return std::nullopt;
    }
    // "kind: title / body" of every current observation of the scope, in a fixed order.
    std::vector<std::string> written() {
        std::vector<std::string> lines;
        for (const auto& o : observations->fetchObservations(100, scope, std::nullopt, std::nullopt))
            lines.push_back(std::string(rawValue(o.kind)) + ": " + o.title + " / " + o.body);
        // Sorted so that the expected lists do not depend on the order in which the repository
        // returns the rows.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The account's writers over the fixture's tables.
    DeterministicPostImportObservationSource makeSource() {
        // The source shares the fixture's leaks, observations and catalog, so a test can change a
        // leak or dismiss an observation through the fixture and the next record() sees it. The
        // hand and drill repositories are new but work on the same database.
        auto hands = std::make_shared<SQLiteHandRepository>(database.handle());
        return DeterministicPostImportObservationSource(
            hands, leaks, observations, catalog,
            std::make_shared<const PlayerFocusPlanService>(PlayerFocusPlanService{catalog->leakPrioritizer(), *catalog}),
            std::make_shared<const PlayerFocusPlanContextBuilder>(
                hands, std::make_shared<SQLiteDrillRepository>(database.handle())),
            [](const std::string& key) { return OxaObservationIdentity::make(key); });
    }

    // The database comes first and the catalog before the writers, because members are built in
    // this order and the later ones take the earlier ones.
    PlantedDatabase database;
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(importNow);
    std::shared_ptr<SQLiteOxaObservationRepository> observations =
        std::make_shared<SQLiteOxaObservationRepository>(database.handle(), clock);
    std::shared_ptr<const LeakCatalogService> catalog = std::make_shared<const LeakCatalogService>(shippedLeakCatalogue());
    OxaLeakEventObservationWriter events{observations, catalog, [](const std::string& key) {
                                             return OxaObservationIdentity::make(key);
                                         }};
    // The null repository is enough because the tests call just makeObservation() on this writer
    // and hand it the leak. Tests that work from stored leaks go through makeSource().
    OxaTrainingFollowthroughObservationWriter followthrough{nullptr, observations, catalog,
                                                            [](const std::string& key) {
                                                                return OxaObservationIdentity::make(key);
                                                            }};
    // The two limits are in seconds: 604,800 is 7 days without training, and 1,209,600 is 14 days
    // since the last training. The null arguments work here for the same reason as above.
    OxaPriorityLeakFollowUpObservationWriter priority{nullptr, nullptr, nullptr, observations, catalog, 604'800,
                                                      1'209'600, [](const std::string& key) {
                                                          return OxaObservationIdentity::make(key);
                                                      }};
    PokerIdentityID ann;
    AnalysisScope scope;
};

TEST_F(PostImportObservationTest, LeakEvents) {
    const Leak vpip = leak("custom_leak");
    struct Row {
        const char* name;
        std::vector<LeakEvent> events;
        std::vector<std::string> written;
    };
    const std::string regression =
        "leak_regression: Regression on custom_leak / This leak returned after previously resolving. New hands are "
        "flagging the pattern again.";
    // A change to recurring writes a regression when it comes from resolved or improving, but not
    // from new. An improved or resolved retest writes two observations and an unchanged one just
    // the result; the improvement stands first because written() sorts the lines.
    const std::vector<Row> rows{
        {"no events", {}, {}},
        {"detected and other transitions write nothing",
         {LeakEventDetected{vpip}, LeakEventTransitioned{vpip, LeakLifecycle::new_, LeakLifecycle::recurring},
          LeakEventTransitioned{vpip, LeakLifecycle::recurring, LeakLifecycle::improving}},
         {}},
        {"back after resolving", {LeakEventTransitioned{vpip, LeakLifecycle::resolved, LeakLifecycle::recurring}},
         {regression}},
        {"back after improving", {LeakEventTransitioned{vpip, LeakLifecycle::improving, LeakLifecycle::recurring}},
         {"leak_regression: Regression on custom_leak / This leak slipped back after improving."}},
        {"unchanged retest", {LeakEventRetested{vpip, LeakRetestOutcome::unchanged}},
         {"retest_result: Retest result on custom_leak / New hands did not move this leak after training."}},
        {"improved retest", {LeakEventRetested{vpip, LeakRetestOutcome::improved}},
         {"leak_improvement: Improvement on custom_leak / New hands show the leak moving closer to target after "
          "training.",
          "retest_result: Retest result on custom_leak / New hands improved after training, but the leak is not yet "
          "inside target."}},
        {"resolved retest", {LeakEventRetested{vpip, LeakRetestOutcome::resolved}},
         {"leak_improvement: Improvement on custom_leak / New hands moved this leak back inside target after training.",
          "retest_result: Retest result on custom_leak / New hands put this leak back inside target."}},
    };
    for (const auto& row : rows) {
        // The IDs depend on kind and leak, and written() returns what the whole scope holds, so
        // leftovers of one row would show up in the next.
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM oxa_observation", {}); });
        events.write(row.events, importNow);
        EXPECT_EQ(written(), row.written) << row.name;
    }
    // Cuts off the kind and title, so the length covers the body alone.
    EXPECT_EQ(regression.size() - std::string("leak_regression: Regression on custom_leak / ").size(), 88u);
    // Reads what the last row, the resolved retest, left in the table, so a row added after it has
    // to write an improvement too. The this-> is needed because the local variable hides the
    // method of the same name.
    const auto stored = this->stored(idOf("leak_improvement", vpip));
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->confidence, vpip.confidence);
    EXPECT_EQ(stored->evidenceIDs, std::vector<std::string>{vpip.evidenceHandIds().front().string()});
}

TEST_F(PostImportObservationTest, FollowThroughAndPriorityRules) {
    const auto awaiting = [&](int64_t start, int64_t sample, std::optional<int64_t> target) {
        Leak value = leak("custom_leak");
        value.fixState = LeakFixState::awaitingRetest;
        value.retestStartSampleSize = start;
        value.sampleSize = sample;
        value.retestTargetAdditionalSample = target;
        return value;
    };
    struct FollowRow {
        const char* name;
        Leak leak;
        std::optional<std::string> body;
        double confidence = 0;
    };
    // The first row has seen 103 - 100 = 3 new spots, which leaves 20 - 3 = 17. Its confidence is
    // 0.3, above the bare share of 3 / 20 = 0.15. A target that is absent or 0 counts as reached,
    // and no new spots means no observation.
    const std::vector<FollowRow> followRows{
        {"3 of 20", awaiting(100, 103, 20), "Seen 3 new matching spots since training. Next check after 17 more.", 0.3},
        {"no target", awaiting(100, 101, std::nullopt),
         "Seen 1 new matching spots since training. Ready to check on the next scan.", 1.0},
        {"target 0", awaiting(100, 105, 0), "Seen 5 new matching spots since training. Ready to check on the next scan.",
         1.0},
        {"no growth", awaiting(100, 100, 20), std::nullopt},
        {"not awaiting a retest", leak("custom_leak"), std::nullopt},
    };
    for (const auto& row : followRows) {
        const auto observation = followthrough.makeObservation(row.leak, Uuid::random(), importNow);
        // Two empty optionals are equal, so this also checks the rows that expect no observation.
        EXPECT_EQ(observation ? std::optional(observation->body) : std::nullopt, row.body) << row.name;
        if (observation) {
            EXPECT_DOUBLE_EQ(observation->confidence, row.confidence) << row.name;
        }
    }

    const auto detected = [&](double daysAgo, std::optional<double> trainedDaysAgo) {
        Leak value = leak("custom_leak");
        value.detectedDate = importNow.addingSeconds(-daysAgo * 86'400);
        if (trainedDaysAgo) value.lastTrainedDate = importNow.addingSeconds(-*trainedDaysAgo * 86'400);
        return value;
    };
    struct PriorityRow {
        const char* name;
        Leak leak;
        std::optional<std::string> title;
    };
    // Both limits include the exact day. Once a leak has been trained, the last training counts
    // and not the detection: the leak detected 30 days ago but trained 13 days ago gets nothing. A
    // leak awaiting its retest gets no priority follow-up either.
    const std::vector<PriorityRow> priorityRows{
        {"never trained, exactly 7 days", detected(7, std::nullopt),
         "Priority leak still waiting on training: custom_leak"},
        {"never trained, 6 days", detected(6, std::nullopt), std::nullopt},
        {"trained exactly 14 days ago", detected(30, 14), "Stalled follow-through on custom_leak"},
        {"trained 13 days ago", detected(30, 13), std::nullopt},
        {"awaiting a retest", awaiting(1, 2, 3), std::nullopt},
    };
    for (const auto& row : priorityRows) {
        const auto observation = priority.makeObservation(row.leak, Uuid::random(), importNow);
        EXPECT_EQ(observation ? std::optional(observation->title) : std::nullopt, row.title) << row.name;
    }
}

TEST_F(PostImportObservationTest, TheSourceKeepsFollowUpsCurrentAndStopsAtAFailingStore) {
    DeterministicPostImportObservationSource source = makeSource();
    Leak waiting = leak("custom_leak");
    waiting.detectedDate = importNow.addingSeconds(-7 * 86'400);
    insertLeakRow(database, waiting);
    const Uuid followUp = idOf("inactivity_or_stall", waiting);
    // The same context serves all the calls below, so what changes between them is the stored leak
    // and the dismissal.
    const OxaPostImportObservationContext context{scope, {}, true, importNow};

    // A scope without sessions writes no summary and fails nothing.
    source.record(context);
    ASSERT_TRUE(stored(followUp)) << "exactly seven days qualifies";
    EXPECT_EQ(stored(followUp)->title, "Priority leak still waiting on training: custom_leak");

    waiting.detectedDate = importNow.addingSeconds(-6 * 86'400);
    // The change goes to the leak table, because that is where the source reads the leak from; the
    // local copy alone would have no effect.
    leaks->updateLeak(waiting);
    source.record(context);
    EXPECT_FALSE(stored(followUp)) << "six days no longer qualifies: deleted";

    waiting.detectedDate = importNow.addingSeconds(-8 * 86'400);
    leaks->updateLeak(waiting);
    // Eight days qualifies again, and the run before deleted the row, so it is the dismissal that
    // keeps the follow-up away.
    observations->dismissObservation(followUp, importNow);
    source.record(context);
    EXPECT_FALSE(stored(followUp)) << "a dismissed follow-up stays away";

    // Makes the observation store fail when it next consults the dismissals, and the error has to
    // reach the caller of record(). This step comes last because the schema is broken afterwards.
    database.write([](DatabaseConnection& c) { c.execute("DROP TABLE oxa_observation_dismissal", {}); });
    EXPECT_ANY_THROW(source.record(context));
}

// The priority follow-ups rank the leaks as the focus plan does, without building the plan's
// spot contexts: the same leaks in the same order with the same scores, another scope's left out.
TEST_F(PostImportObservationTest, PriorityFollowUpsRankTheLeaksAsTheFocusPlanDoes) {
    DeterministicPostImportObservationSource source = makeSource();
    const auto ranked = [&](std::string leakId, LeakSeverity severity, int64_t sampleSize, double cost) {
        Leak value = makeLeak(ann, "Ann", GameFormat::cash, std::move(leakId), severity);
        value.sampleSize = sampleSize;
        value.estimatedCostBBPer100 = cost;
        return value;
    };
    // The third and fourth leaks have the same severity, sample size and cost, so their order
    // rests on how ties are broken, and both ways of ranking have to agree on it. Bob's leak has
    // high severity, so it would stand out if the scope were ignored.
    const std::vector<Leak> leaks{ranked("preflop.passive_preflop_gap", LeakSeverity::low, 900, 2.0),
                                  ranked("cbet.cbet_too_often", LeakSeverity::high, 120, 6.5),
                                  ranked("postflop.overfolding_river", LeakSeverity::medium, 400, 4.0),
                                  ranked("position.sb_overdefend", LeakSeverity::medium, 400, 4.0),
                                  makeLeak(insertIdentity(database, "Bob"), "Bob", GameFormat::cash,
                                           "preflop.btn_open_too_tight", LeakSeverity::high)};
    // Taken from the source because the fixture's own priority writer was given null for its first
    // three arguments and cannot build a plan.
    const OxaPriorityLeakFollowUpObservationWriter& writer = source.priorityLeakFollowUpWriter;
    const auto plan = writer.focusPlanService->makePlan(writer.focusPlanContextBuilder->build(leaks, scope));
    // Fixes the count first, so that two empty lists cannot pass as equal.
    ASSERT_EQ(plan.prioritizedLeaks.size(), 4u) << "Bob's leak is not Ann's";
    EXPECT_EQ(writer.prioritized(scope, leaks), plan.prioritizedLeaks);
}

// The follow-ups read the scope's leaks without their evidence; one that is written still holds
// the stored leak's first three evidence hands, in their order, each once.
TEST_F(PostImportObservationTest, TheSourcesFollowUpsHoldTheStoredLeaksFirstEvidenceHands) {
    DeterministicPostImportObservationSource source = makeSource();
    const std::vector<Uuid> hands{Uuid::random(), Uuid::random(), Uuid::random(), Uuid::random()};
    const auto withEvidence = [&](Leak value) {
        std::vector<LeakEvidenceSpot> spots;
        // The first hand fills two spots. The first three different hands are 0, 1 and 2, while
        // the first three spots as they stand would give 0, 0 and 1. Hand 3 shows that the list
        // stops at three.
        for (const Uuid& hand : {hands[0], hands[0], hands[1], hands[2], hands[3]}) {
            spots.push_back(evidenceSpot());
            spots.back().handId = hand;
        }
        value.evidenceSpots = LeakEvidenceSet(std::move(spots));
        return value;
    };
    Leak training = withEvidence(leak("custom_leak"));
    // With 3 of 20 new spots seen, this leak earns a training follow-through.
    training.fixState = LeakFixState::awaitingRetest;
    training.retestStartSampleSize = 100;
    training.sampleSize = 103;
    training.retestTargetAdditionalSample = 20;
    Leak waiting = withEvidence(leak("other_custom_leak"));
    // One day past the seven-day limit, so this leak gets the priority follow-up. Its own leak ID
    // gives its observation an ID apart from the other leak's.
    waiting.detectedDate = importNow.addingSeconds(-8 * 86'400);
    insertLeakRow(database, training);
    insertLeakRow(database, waiting);
    source.record(OxaPostImportObservationContext{scope, {}, false, importNow});

    struct Row {
        const char* name;
        Uuid id;
    };
    for (const Row& row : {Row{"training follow-through", idOf("training_followthrough", training)},
                           Row{"priority follow-up", idOf("inactivity_or_stall", waiting)}}) {
        const auto observation = stored(row.id);
        ASSERT_TRUE(observation) << row.name;
        // The parentheses around the vector keep the commas inside its braces from being read as
        // separate macro arguments.
        EXPECT_EQ(observation->evidenceIDs,
                  (std::vector<std::string>{hands[0].string(), hands[1].string(), hands[2].string()}))
            << row.name;
    }
}

} // namespace
} // namespace oxa
