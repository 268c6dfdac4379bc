/*
 * Three repositories stand in for the service's hand, leak and snapshot storage, and the free
 * functions at the end build the hands, catalogue and rows that a test puts into them. A test
 * fills the public fields or calls add, may name an operation in `failing`, runs the service and
 * then reads `calls`. In the hand and snapshot repositories a supported operation starts with
 * note, which logs the name before it may throw, so a failed attempt is logged too. The remaining
 * overrides throw std::logic_error, which a test can tell apart from an injected failure. Scope
 * and query arguments filter nothing, so a test should load just the data its scope would match.
 */
#pragma once

// In-memory repositories for the profile service tests: hands with their session count, active
// leaks, and stored snapshot rows ordered as the database orders them, each with a call log and
// failure injection.

#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/profile/PlayerProfileService.h"
#include "application/repositories/PlayerProfileSnapshotDecodingError.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

// Names the operation that failed, so a test can tell which error reached it.
struct ProfileRepositoryFailure : std::runtime_error {
    explicit ProfileRepositoryFailure(const std::string& what) : std::runtime_error(what) {}
};

class ProfileHandRepository final : public HandRepository {
public:
    // May be filled in any order, since fetchHands sorts a copy and leaves this vector as the test
    // wrote it.
    std::vector<ParsedHand> hands;
    // Independent of `hands`: adding hands does not raise it, so a test that cares about sessions
    // sets it itself.
    int importedSessions = 0;
    // Operation names in call order, failed attempts included. The overrides that go to unused()
    // leave no entry.
    std::vector<std::string> calls;
    // The named operation throws ProfileRepositoryFailure.
    std::string failing;

    std::vector<ParsedHand> fetchHands(const HandAnalysisQuery&) override {
        note("fetchHands");
        std::vector<ParsedHand> sorted = hands;
        // Newest first, and stable, so hands with the same timestamp keep the order the test gave
        // them. Timestamps 10, 30, 20 come back as 30, 20, 10.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp > b.timestamp; });
        return sorted;
    }
    int countSessions(const HandAnalysisQuery&, std::optional<SessionSource> source) override {
        note("countSessions");
        // An empty optional compares unequal to any value, so a call without a source is rejected
        // here just like one with another source.
        if (source != SessionSource::imported) throw std::logic_error("the profile counts imported sessions only");
        return importedSessions;
    }

    std::vector<ParsedHand> fetchRecentHands(int, std::optional<SessionSource>, const HandAnalysisQuery&) override { return unused<std::vector<ParsedHand>>(); }
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRows(const std::optional<Uuid>&, const HandAnalysisQuery&) override { return unused<std::vector<HandMoneySummaryRow>>(); }
    int countHands(const HandAnalysisQuery&, std::optional<SessionSource>) override { return unused<int>(); }
    HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery&) override { return unused<HeroAggregateStats>(); }
    std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery&) override { return unused<std::vector<TableInventoryRow>>(); }
    std::vector<SessionSummaryRow> fetchSessionSummaries(int, const HandAnalysisQuery&) override { return unused<std::vector<SessionSummaryRow>>(); }
    std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>&, const HandAnalysisQuery&) override { return unused<std::vector<ParsedHand>>(); }
    std::optional<Date> lastHandDate(const std::string&, const std::string&) override { return unused<std::optional<Date>>(); }
    std::vector<ParsedHand> fetchAllHands() override { return unused<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchRecentHandsForHero(int, std::optional<SessionSource>, const std::string&, std::optional<GameFormat>) override { return unused<std::vector<ParsedHand>>(); }
    std::optional<ParsedHand> fetchHand(const Uuid&) override { return unused<std::optional<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsForHero(const std::string&, std::optional<GameFormat>) override { return unused<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsInSession(const Uuid&) override { return unused<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsByIDs(const std::vector<Uuid>&) override { return unused<std::vector<ParsedHand>>(); }
    std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>&) override { return unused<std::vector<HandWithSession>>(); }
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRowsForHero(const std::optional<Uuid>&, const std::string&, std::optional<GameFormat>) override { return unused<std::vector<HandMoneySummaryRow>>(); }
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter&) override { return unused<std::vector<ParsedHand>>(); }
    int countHandsForHero(const std::string&, std::optional<SessionSource>, std::optional<GameFormat>) override { return unused<int>(); }
    int countSessionsForHero(const std::string&, std::optional<SessionSource>, std::optional<GameFormat>) override { return unused<int>(); }
    bool containsHand(const std::string&, const std::string&) override { return unused<bool>(); }
    std::optional<std::string> latestHeroUsername() override { return unused<std::optional<std::string>>(); }
    HeroAggregateStats fetchHeroAggregateStatsForHero(const std::string&, std::optional<GameFormat>) override { return unused<HeroAggregateStats>(); }
    std::map<Position, double> profitByPosition() override { return unused<std::map<Position, double>>(); }
    std::vector<TableInventoryRow> fetchTableInventoryForHero(const std::string&, std::optional<GameFormat>) override { return unused<std::vector<TableInventoryRow>>(); }
    std::vector<SessionSummaryRow> fetchSessionSummariesForHero(int, const std::string&, std::optional<GameFormat>) override { return unused<std::vector<SessionSummaryRow>>(); }

private:
    // T exists to match the return type of the calling override; no value of it is built, because
    // the body throws.
    template <typename T>
    static T unused() {
        throw std::logic_error("the profile service called an unexpected hand repository operation");
    }
    void note(const std::string& operation) {
        calls.push_back(operation);
        // Matched by exact name and not used up, so later calls of the same operation fail as well
        // until the test changes `failing`.
        if (failing == operation) throw ProfileRepositoryFailure(operation + " failed");
    }
};

// The scope's active leaks as given; the profile reads nothing else of them.
class ProfileLeakRepository final : public LeakRepository {
public:
    // Returned whole and in this order, with no check that an entry is active or belongs to the
    // scope asked for.
    std::vector<Leak> activeLeaks;

    std::vector<Leak> fetchActiveLeaks(const AnalysisScope&) override { return activeLeaks; }

    void modifyLeak(const std::string&, const AnalysisScope&, const Mutation&) override { unused(); }
    std::optional<Leak> fetchLeak(const std::string&, const AnalysisScope&) override { unused(); }
    std::vector<Leak> fetchLeaks(const AnalysisScope&) override { unused(); }
    void saveLeak(const Leak&) override { unused(); }
    std::vector<Leak> fetchActiveLeaksForHero(const std::string&, std::optional<GameFormat>) override { unused(); }
    std::vector<Leak> fetchLeaksForHero(const std::string&, std::optional<GameFormat>) override { unused(); }
    void updateLeak(const Leak&) override { unused(); }
    std::vector<Leak> fetchAllLeaks(const AnalysisScope&) override { unused(); }
    std::optional<Leak> fetchLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>) override { unused(); }
    int64_t deleteLeaks(const std::string&) override { unused(); }
    void modifyLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>, const Mutation&) override { unused(); }

private:
    // The attribute lets overrides with a return type consist of this call alone, without a return
    // statement, so no template is needed as in the other two repositories.
    [[noreturn]] static void unused() {
        throw std::logic_error("the profile service called an unexpected leak repository operation");
    }
};

// Snapshot rows kept newest first by generatedAt. A row marked damaged throws the decoding
// error whenever a read would have to decode it, as a row with broken JSON does.
class MemorySnapshotRepository final : public PlayerProfileSnapshotRepository {
public:
    // The damage mark sits beside the stored data, so a row can be counted and listed through
    // rows() and fails just where a read goes through decoded().
    struct Row {
        StoredPlayerProfileSnapshot stored;
        bool damaged = false;
    };

    std::vector<std::string> calls;
    // The named operation throws ProfileRepositoryFailure, `failures` times (negative: always).
    std::string failing;
    // Calls of the named operation that are still to fail. With 1 the first call throws and the
    // second succeeds; with 0 nothing throws even if `failing` is set; -1 is not counted down.
    int failures = -1;

    // For test setup as well as saveSnapshot. Called directly it is neither logged nor subject to
    // injected failures, so prepared rows leave `calls` untouched.
    void add(const StoredPlayerProfileSnapshot& stored, bool damaged = false) {
        rows_.push_back({stored, damaged});
        // The readers rely on this order: the latest snapshot is the front row and the recent ones
        // are a prefix. Rows with equal generatedAt keep insertion order, so a row saved with the
        // same time as the front row lands behind it and does not become the latest.
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return a.stored.generatedAt > b.stored.generatedAt;
        });
    }
    size_t rowCount() const { return rows_.size(); }
    // A view of the live rows, damaged ones included; a later add can reorder or reallocate them,
    // so references into it should not be held across a save.
    const std::vector<Row>& rows() const { return rows_; }

    int64_t countSnapshots(const AnalysisScope&) override {
        note("countSnapshots");
        // Counting decodes nothing, so damaged rows are included and do not throw.
        return static_cast<int64_t>(rows_.size());
    }
    std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshots(int64_t limit, const AnalysisScope&) override {
        note("fetchRecentSnapshots");
        std::vector<StoredPlayerProfileSnapshot> recent;
        for (const Row& row : rows_) {
            // The limit is tested before the row is decoded, so a damaged row beyond it does no
            // harm: with limit 2 and a damaged third row the call succeeds. A limit of zero or
            // less gives an empty result.
            if (static_cast<int64_t>(recent.size()) >= limit) break;
            // A damaged row within the limit ends the whole call with the decoding error; the rows
            // gathered before it are lost.
            recent.push_back(decoded(row));
        }
        return recent;
    }
    std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshot(const AnalysisScope&) override {
        note("fetchLatestSnapshot");
        if (rows_.empty()) return std::nullopt;
        // Older rows are not decoded, so damage there goes unnoticed, while a damaged newest row
        // throws instead of falling back to the next one.
        return decoded(rows_.front());
    }
    void saveSnapshot(const StoredPlayerProfileSnapshot& snapshot) override {
        // Must come before add: an injected failure then leaves the rows as they were, like a
        // write that did not happen.
        note("saveSnapshot");
        add(snapshot);
    }

    std::optional<StoredPlayerProfileSnapshot> fetchLatestSnapshotForHero(const std::string&, GameFormat) override { return unused<std::optional<StoredPlayerProfileSnapshot>>(); }
    std::vector<StoredPlayerProfileSnapshot> fetchRecentSnapshotsForHero(int64_t, const std::string&, GameFormat) override { return unused<std::vector<StoredPlayerProfileSnapshot>>(); }
    int64_t countSnapshotsForHero(const std::string&, GameFormat) override { return unused<int64_t>(); }
    int64_t deleteSnapshots(const std::string&) override { return unused<int64_t>(); }

private:
    template <typename T>
    static T unused() {
        throw std::logic_error("the profile service called an unexpected snapshot repository operation");
    }
    // Single point through which stored rows reach the service, so both reads treat damage alike.
    static StoredPlayerProfileSnapshot decoded(const Row& row) {
        if (row.damaged)
            throw PlayerProfileSnapshotDecodingError("snapshot " + row.stored.id.string() + " does not decode");
        return row.stored;
    }
    void note(const std::string& operation) {
        calls.push_back(operation);
        // A call of a different operation returns here and does not use up a failure.
        if (failing != operation || failures == 0) return;
        // Counted down before the throw, since nothing after it would run. Starting from 2, two
        // calls throw and the third finds 0 and passes.
        if (failures > 0) --failures;
        throw ProfileRepositoryFailure(operation + " failed");
    }

    // Kept sorted by add, the one place that changes it.
    std::vector<Row> rows_;
};

// A bare hand of the hero at the given second; enough for counting and dating.
inline ParsedHand profileHand(const std::string& hero, double second) {
    return storedHand(hero, GameFormat::cash, std::nullopt, second);
}

// Each hand is one second later than the one before: a count of 3 from 1000 gives 1000, 1001 and
// 1002, so the last element is the newest. A count of zero or less gives no hands.
inline std::vector<ParsedHand> profileHands(const std::string& hero, int count, double firstSecond = 1000) {
    std::vector<ParsedHand> hands;
    for (int i = 0; i < count; ++i) hands.push_back(profileHand(hero, firstSecond + i));
    return hands;
}

// A catalogue of no leaks over a rulebook with a valid policy and no bands or areas, so every
// area stays ungraded.
inline LeakCatalogService profileCatalogue(GradingRulebook rulebook = validRulebook()) {
    return LeakCatalogService(LeakSpecRegistry::build({}, std::move(rulebook)), LeakCopyRegistry{});
}

// A stored row as a rebuild of `handsAnalyzed` hands up to `latestHandAt` would have written it.
inline StoredPlayerProfileSnapshot storedRow(const AnalysisScope& scope, int64_t handsAnalyzed,
                                             std::optional<Date> latestHandAt, Date generatedAt,
                                             int64_t schemaVersion = PlayerProfileSnapshot::currentSchemaVersion) {
    // Fields not set below keep their defaults, so a test that depends on another part of the
    // snapshot has to fill it in itself.
    PlayerProfileSnapshot snapshot;
    // A fresh id per call keeps several rows in one test distinct.
    snapshot.id = Uuid::random();
    // Overridable so that a test can store a row carrying a schema version other than the current
    // one.
    snapshot.schemaVersion = schemaVersion;
    // Hero and format come from the same scope that is passed to the conversion below, so the
    // snapshot and its stored row cannot disagree about them.
    snapshot.heroUsername = scope.heroUsername;
    snapshot.gameFormat = scope.gameFormat;
    snapshot.generatedAt = generatedAt;
    snapshot.latestHandAt = latestHandAt;
    snapshot.handsAnalyzed = handsAnalyzed;
    return storedProfileSnapshot(scope, snapshot);
}

} // namespace oxa::testing
