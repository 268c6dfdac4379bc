/*
 * Backs both repository interfaces with vectors that are scanned from front to back under a mutex.
 * An operation that leak analysis uses first passes through note() or noteWrite(), which logs its
 * name and may throw the injected failure, and then locks again to work on the rows. The helpers
 * for tests, such as add(), store() and rows(), bypass both the log and the failures. Two free
 * predicates settle what belongs to a scope for either fake. The remaining interface operations
 * throw std::logic_error, so an unplanned dependency shows up at once.
 */
#pragma once

// In-memory stand-ins for the hand and leak repositories, with a call log and error injection,
// shared by the leak analysis tests.

#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "application/repositories/LeakRepositoryError.h"
#include "domain/leak/Leak.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

// Thrown where a test wants a repository to fail.
struct InjectedFailure : std::runtime_error {
    // A type of its own lets a test tell an injected failure from the std::logic_error of an
    // unexpected call.
    explicit InjectedFailure(const std::string& what) : std::runtime_error(what) {}
};

// A bare stored hand of the hero; enough for counting, scoping and ordering.
inline ParsedHand storedHand(const std::string& hero, GameFormat format,
                             std::optional<PokerIdentityID> identity = std::nullopt, double timestamp = 100) {
    ParsedHand hand;
    // A new id per call keeps hands with equal arguments distinct; a test that looks hands up by
    // id must keep the returned hand.
    hand.id = Uuid::random();
    hand.heroUsername = hero;
    hand.gameFormat = format;
    hand.pokerIdentityID = identity;
    hand.timestamp = Date{timestamp};
    return hand;
}

// The format must match in either case. If the scope has an identity, that alone decides and the
// name is ignored; if not, only hands without an identity match, by exact name. A hand of Alice
// with identity X is therefore outside the scope of plain "Alice", but inside the scope of X
// whatever name that scope carries.
inline bool handInScope(const ParsedHand& hand, const AnalysisScope& scope) {
    if (hand.gameFormat != scope.gameFormat) return false;
    if (scope.pokerIdentityID) return hand.pokerIdentityID == scope.pokerIdentityID;
    return !hand.pokerIdentityID && hand.heroUsername == scope.heroUsername;
}

// Follows the rule of handInScope and has to change along with it, or the fakes would disagree on
// which hands and leaks share a scope.
inline bool leakInScope(const Leak& leak, const AnalysisScope& scope) {
    if (leak.gameFormat != scope.gameFormat) return false;
    if (scope.pokerIdentityID) return leak.pokerIdentityID == scope.pokerIdentityID;
    return !leak.pokerIdentityID && leak.heroUsername == scope.heroUsername;
}

// Rows stay in insertion order, which also breaks ties in the sorted reads. The mutex is not
// recursive: code that holds it must not call note(), select() or the public accessors, which is
// why operations call note() before they lock.
class FakeHandRepository final : public HandRepository {
public:
    struct Stored {
        ParsedHand hand;
        // Empty for a hand outside any session; fetchHandsWithSessions skips such rows.
        std::optional<Uuid> sessionId;
        SessionSource source = SessionSource::imported;
    };

    // Ids are not checked, so a hand added twice makes two rows and counts twice.
    void add(const ParsedHand& hand, std::optional<Uuid> sessionId = std::nullopt,
             SessionSource source = SessionSource::imported) {
        std::lock_guard lock(mutex_);
        stored_.push_back({hand, sessionId, source});
    }
    // Returns a copy, which stays valid while other threads go on logging. It holds names only;
    // some arguments are kept in the `last...` fields.
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // The named operation throws InjectedFailure from now on.
    void failOn(const std::string& operation) {
        std::lock_guard lock(mutex_);
        failing_ = operation;
    }
    // Called inside fetchHands before it answers (tests that hold an analysis in flight).
    std::function<void(const AnalysisScope&)> onFetchHands;

    std::vector<ParsedHand> fetchHands(const HandAnalysisQuery& query) override {
        note("fetchHands");
        // Runs with the mutex free, so the hook may block, or call add() on this fake, without a
        // deadlock. Hands it adds are part of this answer, because the rows are selected
        // afterwards. Set the hook before another thread starts fetching.
        if (onFetchHands) onFetchHands(query.scope);
        auto hands = select([&](const Stored& s) { return handInScope(s.hand, query.scope); });
        // Newest first, and stable for equal times: hands added at 300, 100, 200 and 200 come back
        // as 300, 200, 200, 100, with the two at 200 in the order they were added.
        std::stable_sort(hands.begin(), hands.end(),
                         [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp > b.timestamp; });
        return hands;
    }
    std::vector<ParsedHand> fetchRecentHands(int limit, std::optional<SessionSource> source,
                                             const HandAnalysisQuery& query) override {
        note("fetchRecentHands");
        // Stored after note(), so a call that fails by injection leaves the values of the previous
        // one.
        lastRecentLimit = limit;
        lastRecentSource = source;
        std::vector<Stored> rows;
        {
            // Matches are copied inside this block so that the lock is released before sorting. An
            // empty source accepts rows of every source.
            std::lock_guard lock(mutex_);
            for (const auto& s : stored_)
                if (handInScope(s.hand, query.scope) && (!source || s.source == *source)) rows.push_back(s);
        }
        // Sorting must precede the cut below, or the limit would keep the rows added first instead
        // of the newest.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Stored& a, const Stored& b) { return a.hand.timestamp > b.hand.timestamp; });
        std::vector<ParsedHand> hands;
        // A limit below 1 is treated as 1: asking for 0 hands still returns the newest one. If
        // fewer rows match than the limit allows, all of them are returned.
        for (const auto& s : rows)
            if (static_cast<int>(hands.size()) < std::max(limit, 1)) hands.push_back(s.hand);
        return hands;
    }
    // Applies the filter of fetchRecentHands without its limit, so the count can exceed what that
    // call returns.
    int countHands(const HandAnalysisQuery& query, std::optional<SessionSource> source) override {
        note("countHands");
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(stored_.begin(), stored_.end(), [&](const Stored& s) {
            return handInScope(s.hand, query.scope) && (!source || s.source == *source);
        }));
    }
    // Matches by name alone, unlike handInScope, so hands with an identity count too. Given two
    // cash hands of Alice, one with an identity and one without, this returns 2, while countHands
    // for her cash scope without identity returns 1. An empty format accepts every format.
    int countHandsForHero(const std::string& heroUsername, std::optional<SessionSource> source,
                          std::optional<GameFormat> gameFormat) override {
        note("countHandsForHero");
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(stored_.begin(), stored_.end(), [&](const Stored& s) {
            return s.hand.heroUsername == heroUsername && (!source || s.source == *source) &&
                   (!gameFormat || s.hand.gameFormat == *gameFormat);
        }));
    }
    // The scan runs over the rows, not the ids: the answer comes in insertion order, a repeated id
    // yields its row once, and ids that are unknown or out of scope are dropped silently.
    std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query) override {
        note("fetchHandsWithIDs");
        lastIds = ids;
        return select([&](const Stored& s) {
            return handInScope(s.hand, query.scope) && std::find(ids.begin(), ids.end(), s.hand.id) != ids.end();
        });
    }
    // The same lookup without the scope, so hands of any hero or format are returned. It
    // overwrites the `lastIds` of the scoped lookup.
    std::vector<ParsedHand> fetchHandsByIDs(const std::vector<Uuid>& ids) override {
        note("fetchHandsByIDs");
        lastIds = ids;
        return select([&](const Stored& s) { return std::find(ids.begin(), ids.end(), s.hand.id) != ids.end(); });
    }
    // The answer may be shorter than `ids` even when all the hands exist, since those without a
    // session are left out. `lastIds` is not touched here.
    std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>& ids) override {
        note("fetchHandsWithSessions");
        std::lock_guard lock(mutex_);
        std::vector<HandWithSession> rows;
        for (const auto& s : stored_)
            if (s.sessionId && std::find(ids.begin(), ids.end(), s.hand.id) != ids.end())
                rows.push_back({s.hand, s.sessionId});
        return rows;
    }

    std::vector<Uuid> lastIds;
    int lastRecentLimit = 0;
    std::optional<SessionSource> lastRecentSource;

    // Not used by leak analysis.
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRows(const std::optional<Uuid>&, const HandAnalysisQuery&) override { return unexpected<std::vector<HandMoneySummaryRow>>(); }
    int countSessions(const HandAnalysisQuery&, std::optional<SessionSource>) override { return unexpected<int>(); }
    HeroAggregateStats fetchHeroAggregateStats(const HandAnalysisQuery&) override { return unexpected<HeroAggregateStats>(); }
    std::vector<TableInventoryRow> fetchTableInventory(const HandAnalysisQuery&) override { return unexpected<std::vector<TableInventoryRow>>(); }
    std::vector<SessionSummaryRow> fetchSessionSummaries(int, const HandAnalysisQuery&) override { return unexpected<std::vector<SessionSummaryRow>>(); }
    std::optional<Date> lastHandDate(const std::string&, const std::string&) override { return unexpected<std::optional<Date>>(); }
    std::vector<ParsedHand> fetchAllHands() override { return unexpected<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchRecentHandsForHero(int, std::optional<SessionSource>, const std::string&, std::optional<GameFormat>) override { return unexpected<std::vector<ParsedHand>>(); }
    std::optional<ParsedHand> fetchHand(const Uuid&) override { return unexpected<std::optional<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsForHero(const std::string&, std::optional<GameFormat>) override { return unexpected<std::vector<ParsedHand>>(); }
    std::vector<ParsedHand> fetchHandsInSession(const Uuid&) override { return unexpected<std::vector<ParsedHand>>(); }
    std::vector<HandMoneySummaryRow> fetchMoneySummaryRowsForHero(const std::optional<Uuid>&, const std::string&, std::optional<GameFormat>) override { return unexpected<std::vector<HandMoneySummaryRow>>(); }
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter&) override { return unexpected<std::vector<ParsedHand>>(); }
    int countSessionsForHero(const std::string&, std::optional<SessionSource>, std::optional<GameFormat>) override { return unexpected<int>(); }
    bool containsHand(const std::string&, const std::string&) override { return unexpected<bool>(); }
    std::optional<std::string> latestHeroUsername() override { return unexpected<std::optional<std::string>>(); }
    HeroAggregateStats fetchHeroAggregateStatsForHero(const std::string&, std::optional<GameFormat>) override { return unexpected<HeroAggregateStats>(); }
    std::map<Position, double> profitByPosition() override { return unexpected<std::map<Position, double>>(); }
    std::vector<TableInventoryRow> fetchTableInventoryForHero(const std::string&, std::optional<GameFormat>) override { return unexpected<std::vector<TableInventoryRow>>(); }
    std::vector<SessionSummaryRow> fetchSessionSummariesForHero(int, const std::string&, std::optional<GameFormat>) override { return unexpected<std::vector<SessionSummaryRow>>(); }

private:
    // No value is ever produced; the return type merely lets an override with any result type use
    // this in its return statement.
    template <typename T>
    static T unexpected() {
        throw std::logic_error("leak analysis called an unexpected hand repository operation");
    }
    // Logs before it throws, so failed calls appear in calls() as well. The lock ends with this
    // method, by return or by exception, which lets the caller lock again.
    void note(const std::string& operation) {
        std::lock_guard lock(mutex_);
        calls_.push_back(operation);
        if (failing_ == operation) throw InjectedFailure(operation + " failed");
    }
    // The predicate runs under the lock and so must not call back into this fake. The hands
    // returned are copies that callers may sort freely.
    template <typename Predicate>
    std::vector<ParsedHand> select(Predicate predicate) {
        std::lock_guard lock(mutex_);
        std::vector<ParsedHand> hands;
        for (const auto& s : stored_)
            if (predicate(s)) hands.push_back(s.hand);
        return hands;
    }

    // Mutable so that the const accessor calls() can lock it.
    mutable std::mutex mutex_;
    std::vector<Stored> stored_;
    std::vector<std::string> calls_;
    std::string failing_;
};

// store() plants a row unchecked, to set up a test, while saveLeak() is the interface operation
// with log, failure and duplicate check. Writes identify a row by `id`; `leakId` need not be
// unique among the rows.
class FakeLeakRepository final : public LeakRepository {
public:
    void store(const Leak& leak) {
        std::lock_guard lock(mutex_);
        rows_.push_back(leak);
    }
    std::vector<Leak> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    // Returns the first match in insertion order, whatever its scope and even if retired. Where
    // several scopes hold the same `leakId`, search rows() instead.
    std::optional<Leak> row(const std::string& leakId) const {
        std::lock_guard lock(mutex_);
        for (const auto& leak : rows_)
            if (leak.leakId == leakId) return leak;
        return std::nullopt;
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // The named operation throws InjectedFailure; for writes, only once `afterWrites` writes
    // have succeeded.
    void failOn(const std::string& operation, int afterWrites = 0) {
        std::lock_guard lock(mutex_);
        failing_ = operation;
        failAfterWrites_ = afterWrites;
    }

    // Retired leaks are left out here; fetchAllLeaks applies the same scope rule but keeps them.
    std::vector<Leak> fetchLeaks(const AnalysisScope& scope) override {
        note("fetchLeaks");
        std::lock_guard lock(mutex_);
        std::vector<Leak> out;
        for (const auto& leak : rows_)
            if (leakInScope(leak, scope) && !leak.isRetired) out.push_back(leak);
        return out;
    }
    std::vector<Leak> fetchAllLeaks(const AnalysisScope& scope) override {
        note("fetchAllLeaks");
        std::lock_guard lock(mutex_);
        std::vector<Leak> out;
        for (const auto& leak : rows_)
            if (leakInScope(leak, scope)) out.push_back(leak);
        return out;
    }
    // Inserts only: if the id exists already it throws and the rows stay as they were. Changes to
    // a stored leak go through updateLeak.
    void saveLeak(const Leak& leak) override {
        noteWrite("saveLeak");
        std::lock_guard lock(mutex_);
        for (const auto& row : rows_)
            if (row.id == leak.id) throw InjectedFailure("duplicate id");
        rows_.push_back(leak);
    }
    // Replaces the whole row in place, so the leak keeps its position in later fetches. An unknown
    // id is not inserted but reported with the repository's own error type, which tests can tell
    // from an injected failure.
    void updateLeak(const Leak& leak) override {
        noteWrite("updateLeak");
        std::lock_guard lock(mutex_);
        for (auto& row : rows_)
            if (row.id == leak.id) {
                row = leak;
                return;
            }
        throw LeakRepositoryError::notFound(leak.leakId);
    }

    void modifyLeak(const std::string&, const AnalysisScope&, const Mutation&) override { unexpected(); }
    std::optional<Leak> fetchLeak(const std::string&, const AnalysisScope&) override { unexpected(); }
    std::vector<Leak> fetchActiveLeaks(const AnalysisScope&) override { unexpected(); }
    std::vector<Leak> fetchActiveLeaksForHero(const std::string&, std::optional<GameFormat>) override { unexpected(); }
    std::vector<Leak> fetchLeaksForHero(const std::string&, std::optional<GameFormat>) override { unexpected(); }
    std::optional<Leak> fetchLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>) override { unexpected(); }
    int64_t deleteLeaks(const std::string&) override { unexpected(); }
    void modifyLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>, const Mutation&) override { unexpected(); }

private:
    // Being [[noreturn]], it lets overrides with a result type consist of this call alone, with no
    // return statement.
    [[noreturn]] static void unexpected() {
        throw std::logic_error("leak analysis called an unexpected leak repository operation");
    }
    // Used by the reads. The write threshold plays no part here, so a read named in failOn() fails
    // from its next call on.
    void note(const std::string& operation) {
        std::lock_guard lock(mutex_);
        calls_.push_back(operation);
        if (failing_ == operation) throw InjectedFailure(operation + " failed");
    }
    // Saves and updates share one counter, which rises only if the check lets the write pass.
    // After failOn("saveLeak", 2) on a new fake, a save and an update bring it to 2; the next save
    // throws, and so do later ones, while updates still pass.
    void noteWrite(const std::string& operation) {
        std::lock_guard lock(mutex_);
        calls_.push_back(operation);
        if (failing_ == operation && writes_ >= failAfterWrites_) throw InjectedFailure(operation + " failed");
        ++writes_;
    }

    mutable std::mutex mutex_;
    std::vector<Leak> rows_;
    std::vector<std::string> calls_;
    std::string failing_;
    // Compared with all writes since the fake was created, not just those since failOn() was
    // called.
    int failAfterWrites_ = 0;
    int writes_ = 0;
};

} // namespace oxa::testing
