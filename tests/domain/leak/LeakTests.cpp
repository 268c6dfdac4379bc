/*
 * Checks the leak itself: the values it fills in when built, its JSON form, the state it shows,
 * the retest sample still needed, and the event sent after a retest. The tests take a valid leak
 * from the shared builder and overwrite public members, so they can reach combinations of state
 * directly. Status, fix state and drill count are stored separately, and the displayed state is
 * worked out from all three.
 */
#include "domain/leak/Leak.h"
#include "domain/leak/LeakEvent.h"
#include "domain/leak/LeakTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using testing::leak;
using testing::spot;
using testing::uuid;

TEST(Leak, InitFillsTheDerivedStartingValues) {
    const auto built = leak({spot(uuid(1)), spot(uuid(2)), spot(uuid(3))}, std::nullopt);
    // No event count was given, so the number of spots, 3, is used. The explicit 0 further down
    // stays 0, so a count of zero is not treated as missing.
    EXPECT_EQ(built.eventCount, 3);
    EXPECT_EQ(built.analysisVersion, 0);
    EXPECT_FALSE(built.isRetired);
    EXPECT_EQ(built.progress, std::nullopt);
    EXPECT_EQ(leak({spot(uuid(1))}, 0).eventCount, 0);
}

TEST(Leak, JsonRoundTripsWithEveryOptionalField) {
    auto full = leak();
    full.trainingAccuracy = 0.75;
    full.lastTrainedDate = Date{300.125};
    full.fixState = LeakFixState::awaitingRetest;
    full.retestStartFrequency = 30;
    full.retestStartSampleSize = 100;
    full.retestStartEventCount = 2;
    full.retestTargetAdditionalSample = 50;
    full.retestHistory = {LeakRetestRecord{Date{1}, Date{2}, LeakRetestOutcome::unchanged, LeakSampleKind::hands,
                                           {30, 100, 2}, {31, 150, 3}}};
    full.isRetired = true;
    // A progress record with no episodes is still present and must not come back as absent.
    full.progress = LeakProgress{};
    EXPECT_EQ(json::decode<Leak>(json::parse(json::dump(json::encode(full)))), full);

    // The lambda is called at once, so the value can lose its identity id and still be const
    // afterwards.
    const auto minimal = [] {
        auto value = leak();
        value.pokerIdentityID.reset();
        return value;
    }();
    const Json json = json::encode(minimal);
    EXPECT_FALSE(json.contains("pokerIdentityID"));
    EXPECT_FALSE(json.contains("trainingAccuracy"));
    EXPECT_FALSE(json.contains("progress"));
    // The enumerator has a trailing underscore because new is a C++ keyword; the stored string has
    // none.
    EXPECT_EQ(json["status"], "new");
    EXPECT_EQ(json::decode<Leak>(json), minimal);
}

TEST(Leak, DecodingRequiresTheStoredFieldsAndKeepsAnAbsentVersionAbsent) {
    Json json = json::encode(leak());
    Json noVersion = json;
    noVersion.erase("analysisVersion");
    // Stays absent and is not filled with the 0 that a newly built leak gets, so stored data
    // without a version can still be told apart.
    EXPECT_EQ(json::decode<Leak>(noVersion).analysisVersion, std::nullopt);

    // An empty retest history or a false isRetired still has to be written out, since a missing
    // key is not read as either.
    for (const char* key : {"isRetired", "retestHistory", "evidenceSpots", "id", "leakId"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(json::decode<Leak>(missing), JsonDecodingError) << key;
    }
    Json nullAccuracy = json;
    nullAccuracy["trainingAccuracy"] = nullptr;
    EXPECT_EQ(json::decode<Leak>(nullAccuracy).trainingAccuracy, std::nullopt);

    Json emptyEvidence = json;
    emptyEvidence["evidenceSpots"] = Json::array();
    // The set's own error passes through the decoding of the leak unchanged, so it does not arrive
    // as a JsonDecodingError.
    EXPECT_THROW(json::decode<Leak>(emptyEvidence), LeakEvidenceSetError);

    for (const char* status : {"Resolved", "awaitingRetest"}) {
        Json bad = json;
        bad["status"] = status;
        EXPECT_THROW(json::decode<Leak>(bad), JsonDecodingError) << status;
    }
    // Resolved and awaiting retest are accepted together. Decoding does not check the two fields
    // against each other; displayStatus() decides which one is shown.
    Json resolved = json;
    resolved["status"] = "resolved";
    resolved["fixState"] = "awaiting_retest";
    const auto read = json::decode<Leak>(resolved);
    EXPECT_EQ(read.status, LeakLifecycle::resolved);
    EXPECT_EQ(read.fixState, LeakFixState::awaitingRetest);
}

TEST(Leak, DisplayStatusPrecedence) {
    // The rows run from the strongest rule to the weakest: resolved beats a pending retest, which
    // beats improving, which beats completed drills. Drills turn a recurring leak into training (2
    // done), and without them the stored status shows through.
    const struct {
        LeakLifecycle status;
        LeakFixState fixState;
        int64_t drills;
        LeakDisplayStatus expected;
    } cases[] = {
        {LeakLifecycle::resolved, LeakFixState::awaitingRetest, 0, LeakDisplayStatus::resolved},
        {LeakLifecycle::improving, LeakFixState::awaitingRetest, 0, LeakDisplayStatus::awaitingRetest},
        {LeakLifecycle::improving, LeakFixState::awareness, 5, LeakDisplayStatus::improving},
        {LeakLifecycle::recurring, LeakFixState::awareness, 2, LeakDisplayStatus::training},
        {LeakLifecycle::new_, LeakFixState::awareness, 0, LeakDisplayStatus::new_},
        {LeakLifecycle::recurring, LeakFixState::awareness, 0, LeakDisplayStatus::recurring},
    };
    for (const auto& c : cases) {
        auto value = leak();
        value.status = c.status;
        value.fixState = c.fixState;
        value.drillsCompleted = c.drills;
        EXPECT_EQ(value.displayStatus(), c.expected) << rawValue(c.status) << " " << c.drills;
    }
}

TEST(Leak, RemainingRetestSample) {
    // While a retest is pending, the rest is the target minus the growth since the start: 200 -
    // (150 - 100) = 150. Growth below zero counts as none (90 against 100 leaves 200), and passing
    // the target gives 0, not -100. Without a start no growth is counted, and without a target
    // nothing remains. Outside a retest there is no answer at all.
    const struct {
        LeakFixState fixState;
        std::optional<int64_t> start;
        int64_t sampleSize;
        std::optional<int64_t> target;
        std::optional<int64_t> expected;
    } cases[] = {
        {LeakFixState::awareness, 100, 150, 200, std::nullopt},
        {LeakFixState::awaitingRetest, 100, 150, 200, 150},
        {LeakFixState::awaitingRetest, 100, 90, 200, 200},
        {LeakFixState::awaitingRetest, 100, 400, 200, 0},
        {LeakFixState::awaitingRetest, std::nullopt, 150, 200, 200},
        {LeakFixState::awaitingRetest, 100, 150, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        auto value = leak();
        value.fixState = c.fixState;
        value.retestStartSampleSize = c.start;
        value.sampleSize = c.sampleSize;
        value.retestTargetAdditionalSample = c.target;
        EXPECT_EQ(value.remainingRetestSample(), c.expected) << c.sampleSize;
    }
}

TEST(Leak, EvidenceHandIdsListEachHandOnceInOrder) {
    // Hand 1 comes twice, with different actions, so duplicates are judged by the hand id alone.
    // The first appearance fixes its place in the list.
    const auto value = leak({spot(uuid(1), uuid(10)), spot(uuid(2), uuid(11)), spot(uuid(1), uuid(12)),
                             spot(uuid(3), uuid(13))});
    EXPECT_EQ(value.evidenceHandIds(), (std::vector<Uuid>{uuid(1), uuid(2), uuid(3)}));
}

TEST(Leak, EqualityComparesEveryField) {
    auto a = leak();
    auto b = leak();
    EXPECT_EQ(a, b);
    b.progress = LeakProgress{};
    EXPECT_NE(a, b);
    // With a NaN confidence, even a fresh copy is unequal to its source, so comparing leaks to
    // detect a change would always report one.
    a.confidence = std::numeric_limits<double>::quiet_NaN();
    auto c = a;
    EXPECT_NE(a, c);
}

TEST(LeakVocabularies, OrderAndDisplayNames) {
    EXPECT_LT(LeakSeverity::low, LeakSeverity::medium);
    EXPECT_LT(LeakSeverity::medium, LeakSeverity::high);
    EXPECT_FALSE(LeakSeverity::medium < LeakSeverity::medium);
    // The fix state and the display status name the same situation differently, as "Awaiting
    // Retest" and "Await Retest". The primary action differs again in its raw value, await_retest
    // against awaiting_retest, so these strings cannot be swapped between the types.
    EXPECT_EQ(displayName(LeakFixState::awaitingRetest), "Awaiting Retest");
    EXPECT_EQ(displayName(LeakDisplayStatus::awaitingRetest), "Await Retest");
    EXPECT_EQ(rawValue(LeakDisplayStatus::awaitingRetest), "awaiting_retest");
    EXPECT_EQ(rawValue(LeakPrimaryAction::awaitRetest), "await_retest");
    EXPECT_EQ(displayName(LeakPrimaryAction::awaitRetest), "Await Retest");
    EXPECT_EQ(displayName(LeakLifecycle::new_), "New");
    // "New" is the display name and is not accepted as a raw value.
    EXPECT_EQ(leakLifecycleFromRaw("New"), std::nullopt);
    EXPECT_EQ(leakPrimaryActionFromRaw("await_retest"), LeakPrimaryAction::awaitRetest);
    EXPECT_EQ(json::decode<LeakSeverity>(Json("high")), LeakSeverity::high);
    EXPECT_THROW(json::decode<LeakSeverity>(Json("High")), JsonDecodingError);
}

TEST(LeakEvent, RetestedEventCarriesTheLeakAfterTheVerdict) {
    auto judged = leak();
    judged.retestHistory.push_back(LeakRetestRecord{std::nullopt, Date{5}, LeakRetestOutcome::resolved,
                                                    LeakSampleKind::hands, {30, 100, 3}, {10, 200, 4}});
    judged.status = LeakLifecycle::resolved;
    const LeakEvent event = LeakEventRetested{judged, LeakRetestOutcome::resolved};
    // get_if gives null when the event holds another alternative, so the assertion has to stop the
    // test before the pointer is used.
    const auto* retested = std::get_if<LeakEventRetested>(&event);
    ASSERT_NE(retested, nullptr);
    EXPECT_EQ(retested->leak.retestHistory.back().outcome, LeakRetestOutcome::resolved);
    // The leak in the event is no longer waiting for a retest and has no start sample, so the
    // verdict is found at the back of its history.
    EXPECT_EQ(retested->leak.fixState, LeakFixState::awareness);
    EXPECT_EQ(retested->leak.retestStartSampleSize, std::nullopt);
}

} // namespace
} // namespace oxa
