// Large hand reads decode their rows on worker threads; these pin that they give exactly
// what decoding each row in place, one after the other, gives: the same hands in the same
// order (ties in time included), the same rows left out, the same log lines in the same
// order and the same error.

#include "infrastructure/database/OrderedParallelMap.h"
#include "infrastructure/database/records/HandRowDecoding.h"
#include "infrastructure/database/records/RecordTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "support/ParallelPieces.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace oxa {
namespace {

using namespace oxa::testing;

// Enough rows that most of a read goes through the workers.
constexpr int handCount = static_cast<int>(hand_row_decoding::parallelThreshold) + 1'500;

// What a read gave: the hands, the lines the hand record's log received, and the error text.
struct ReadOutcome {
    std::vector<HandRecord> hands; // every field of each hand, in stored form
    std::vector<std::string> logged;
    std::optional<std::string> error;

    friend bool operator==(const ReadOutcome&, const ReadOutcome&) = default;
};

template <class Read>
ReadOutcome outcomeOf(Read&& read) {
    ReadOutcome outcome;
    CapturedDiagnostics log;
    try {
        for (const auto& hand : read()) outcome.hands.push_back(HandRecord::fromHand(hand));
    } catch (const std::exception& error) {
        outcome.error = error.what();
    }
    outcome.logged = log.errors();
    return outcome;
}

class ParallelHandReadingTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    SQLiteHandRepository repository{database.handle()};
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");
    std::vector<ParsedHand> stored; // in insertion order

    // Three hands share each second, so the order of ties shows; every fifth is Bob's.
    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
        database.write([&](DatabaseConnection& connection) {
            for (int index = 0; index < handCount; ++index) {
                const PokerIdentity& owner = index % 5 == 4 ? bob : ann;
                ParsedHand value = hand("PokerStars", fmt::format("{}", index), *owner.knownExportedNickname,
                                        at(0).addingSeconds(index / 3), HeroLine::raiseAndCBet);
                value.pokerIdentityID = owner.id;
                insertRecord(connection, HandRecord::fromHand(value));
                stored.push_back(std::move(value));
            }
        });
    }

    // Damages the stored rows of these hand numbers with one SQL assignment.
    void damage(const std::string& assignment, const std::vector<int>& numbers) {
        database.write([&](DatabaseConnection& connection) {
            for (int number : numbers)
                connection.execute("UPDATE hand SET " + assignment + " WHERE handNumber = ?", {fmt::format("{}", number)});
        });
    }

    // The same statement, each row decoded in place before the next step.
    ReadOutcome rowByRow(const std::string& sql, const DatabaseArguments& arguments = {}) {
        return outcomeOf([&] {
            return database.read([&](DatabaseConnection& connection) {
                auto statement = connection.prepare(sql);
                statement.bindAll(arguments);
                std::vector<ParsedHand> hands;
                std::optional<HandRecord::ColumnPositions> positions;
                while (statement.step()) {
                    if (!positions) positions = HandRecord::columnPositions(statement);
                    if (auto hand = HandRecord::parsedHandFromStatement(statement, *positions))
                        hands.push_back(std::move(*hand));
                }
                return hands;
            });
        });
    }

    HandAnalysisQuery annsCash() const {
        return HandAnalysisQuery{AnalysisScope(ann.id, *ann.knownExportedNickname, GameFormat::cash)};
    }
};

// Rows near both ends of the read, before and after the point where workers take over.
const std::vector<int> scattered{3, 40, 1'000, 2'900, 3'100, handCount - 2};

// Damage done to the stored rows, case after case on the same table.
const struct {
    const char* what;
    std::string assignment;
    std::vector<int> numbers;
} damageCases[] = {
    {"intact rows", "", {}},
    {"damaged actions are logged and lost", "actionsJSON = '[{not json'", scattered},
    {"damaged players and board are logged and lost", "playersJSON = '{}', boardJSON = '[1'", scattered},
    {"rows that are no hand are logged and left out", "heroPosition = 'nowhere'", scattered},
    // Junk after the date keeps each row where it stood in time order.
    {"a row without a readable date fails the read", "timestamp = timestamp || ' later'", {1'000, 40}},
};

TEST_F(ParallelHandReadingTest, LargeReadMatchesRowByRowDecoding) {
    for (const auto& entry : damageCases) {
        SCOPED_TRACE(entry.what);
        if (!entry.assignment.empty()) damage(entry.assignment, entry.numbers);
        const ReadOutcome expected = rowByRow("SELECT * FROM hand ORDER BY timestamp DESC");
        EXPECT_EQ(outcomeOf([&] { return repository.fetchAllHands(); }), expected);
        if (!entry.assignment.empty()) {
            if (entry.assignment.starts_with("timestamp")) {
                ASSERT_TRUE(expected.error);
                // The damage in rows before the failing one is logged, none after it.
                EXPECT_GT(expected.logged.size(), 0u);
                EXPECT_LT(expected.logged.size(), 2 * scattered.size());
            } else {
                EXPECT_FALSE(expected.error);
                EXPECT_GE(expected.logged.size(), entry.numbers.size());
            }
        }
    }
}

TEST_F(ParallelHandReadingTest, ScopedReadMatchesRowByRowDecoding) {
    damage("heroPosition = 'nowhere'", {4, 2'500});
    damage("actionsJSON = '[{not json'", {5, 3'000});
    const ReadOutcome read = outcomeOf([&] { return repository.fetchHands(annsCash()); });
    EXPECT_EQ(read, rowByRow("SELECT * FROM hand WHERE pokerIdentityID = ? AND gameFormat = ? ORDER BY timestamp DESC",
                             {DatabaseValue(ann.id.rawValue), std::string("cash")}));
    EXPECT_EQ(read.hands.size(), static_cast<size_t>(handCount - handCount / 5 - 1));
}

TEST_F(ParallelHandReadingTest, HandsByIDsMatchRowByRowDecodingOfTheSameRecords) {
    damage("actionsJSON = '[{not json'", scattered);
    damage("heroPosition = 'nowhere'", {7, 2'222});
    // More ids than one statement takes, out of time order, some twice, some unknown.
    std::vector<Uuid> ids;
    for (int index = 0; index < handCount; index += 1) ids.push_back(stored[static_cast<size_t>((index * 7) % handCount)].id);
    for (int index = 0; index < 300; ++index) ids.push_back(stored[static_cast<size_t>(index * 3)].id);
    for (int index = 0; index < 20; ++index) ids.push_back(Uuid::random());

    // The records path decodes each record in place, one after the other.
    const ReadOutcome expected = outcomeOf([&] {
        std::vector<ParsedHand> hands;
        for (auto& row : repository.fetchHandsWithSessions(ids)) hands.push_back(std::move(row.hand));
        return hands;
    });
    EXPECT_EQ(outcomeOf([&] { return repository.fetchHandsByIDs(ids); }), expected);
    EXPECT_EQ(expected.hands.size(), static_cast<size_t>(handCount - 2));
    EXPECT_EQ(expected.logged.size(), scattered.size() + 2);
}

TEST_F(ParallelHandReadingTest, HandsWithIDsKeepTheScopeAndTimeOrderAndReadEachHandOnce) {
    std::vector<Uuid> ids;
    for (int index = handCount - 1; index >= 0; index -= 2) ids.push_back(stored[static_cast<size_t>(index)].id);
    for (int index = 0; index < handCount; index += 10) ids.push_back(stored[static_cast<size_t>(index)].id);
    ids.push_back(Uuid::random());

    const auto hands = repository.fetchHandsWithIDs(ids, annsCash());
    std::set<Uuid> expected;
    for (const auto& id : ids)
        for (const auto& value : stored)
            if (value.id == id && value.pokerIdentityID == ann.id) expected.insert(id);
    std::set<Uuid> read;
    for (const auto& value : hands) {
        EXPECT_TRUE(read.insert(value.id).second) << "hand " << value.handNumber << " read twice";
        EXPECT_EQ(value.pokerIdentityID, ann.id);
    }
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(std::is_sorted(hands.begin(), hands.end(),
                               [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp > b.timestamp; }));
    EXPECT_GT(ids.size(), hand_row_decoding::parallelThreshold);
}

// One statement's worth of ids, asked for in reverse: newest first, and hands of one second in
// the order of their keys, as the rows are looked up by key.
TEST_F(ParallelHandReadingTest, HandsWithIDsOfOneStatementBreakTimeTiesByKey) {
    std::vector<Uuid> ids;
    for (int index = 299; index >= 0; --index) ids.push_back(stored[static_cast<size_t>(index)].id);

    std::vector<const ParsedHand*> expected;
    for (int index = 0; index < 300; ++index)
        if (stored[static_cast<size_t>(index)].pokerIdentityID == ann.id) expected.push_back(&stored[static_cast<size_t>(index)]);
    std::stable_sort(expected.begin(), expected.end(), [](const ParsedHand* a, const ParsedHand* b) {
        if (a->timestamp != b->timestamp) return a->timestamp > b->timestamp;
        return a->id.string() < b->id.string();
    });

    const auto hands = repository.fetchHandsWithIDs(ids, annsCash());
    ASSERT_EQ(hands.size(), expected.size());
    for (size_t index = 0; index < hands.size(); ++index)
        EXPECT_EQ(hands[index].id, expected[index]->id) << "position " << index;
}

// Visiting hands by id reads them in no set order on several threads: the same hands as the
// fetched list, each once (visited with their sessions, the fetched rows' sessions), and the
// same lines logged and error thrown for damaged rows.
TEST_F(ParallelHandReadingTest, VisitedHandsWithIDsAreTheFetchedHandsEachOnce) {
    std::vector<Uuid> ids;
    for (int index = handCount - 1; index >= 0; --index) ids.push_back(stored[static_cast<size_t>(index)].id);
    ids.push_back(Uuid::random());
    const Session filed = session(ann.id);
    database.insertSession(filed);
    database.write([&](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET sessionId = ? WHERE CAST(handNumber AS INTEGER) % 7 = 2",
                           {DatabaseValue(filed.id)});
    });
    using Sessions = std::map<Uuid, std::optional<Uuid>>;
    const auto byID = [](ReadOutcome outcome) {
        std::sort(outcome.hands.begin(), outcome.hands.end(),
                  [](const HandRecord& a, const HandRecord& b) { return a.id < b.id; });
        std::sort(outcome.logged.begin(), outcome.logged.end());
        return outcome;
    };
    for (const auto& entry : damageCases) {
        SCOPED_TRACE(entry.what);
        if (!entry.assignment.empty()) damage(entry.assignment, entry.numbers);
        const ReadOutcome fetched = byID(outcomeOf([&] { return repository.fetchHandsWithIDs(ids, annsCash()); }));
        std::mutex mutex;
        const ReadOutcome visited = byID(outcomeOf([&] {
            std::vector<ParsedHand> hands;
            repository.visitHandsWithIDs(ids, annsCash(), [&](const ParsedHand& hand) {
                std::lock_guard lock(mutex);
                hands.push_back(hand);
            });
            return hands;
        }));
        Sessions fetchedSessions, visitedSessions;
        const ReadOutcome fetchedRows = byID(outcomeOf([&] {
            std::vector<ParsedHand> hands;
            for (HandWithSession& row : repository.fetchHandsWithSessionsWithIDs(ids, annsCash())) {
                fetchedSessions[row.hand.id] = row.sessionId;
                hands.push_back(std::move(row.hand));
            }
            return hands;
        }));
        const ReadOutcome visitedRows = byID(outcomeOf([&] {
            std::vector<ParsedHand> hands;
            repository.visitHandsWithSessionsWithIDs(ids, annsCash(), [&](HandWithSession& row) {
                std::lock_guard lock(mutex);
                visitedSessions[row.hand.id] = row.sessionId;
                hands.push_back(std::move(row.hand));
            });
            return hands;
        }));
        EXPECT_EQ(visited.error, fetched.error);
        EXPECT_EQ(visitedRows.error, fetched.error);
        if (fetched.error) continue; // which rows were read before the failure differs with the order
        EXPECT_EQ(visited.hands, fetched.hands);
        EXPECT_EQ(visited.logged, fetched.logged);
        EXPECT_GT(visited.hands.size(), hand_row_decoding::parallelThreshold);
        EXPECT_EQ(visitedRows.hands, fetched.hands);
        EXPECT_EQ(visitedRows.logged, fetched.logged);
        EXPECT_EQ(fetchedRows.hands, fetched.hands);
        EXPECT_EQ(visitedSessions, fetchedSessions);
        const auto filedHands = std::count_if(visitedSessions.begin(), visitedSessions.end(),
                                              [&](const auto& entry) { return entry.second == filed.id; });
        EXPECT_GT(filedHands, 0);
        EXPECT_LT(filedHands, static_cast<std::ptrdiff_t>(visitedSessions.size()));
    }
}

// --- the ordered map under the decoding

TEST(OrderedParallelMapTest, OutputsComeBackInOrderWhateverTheThreads) {
    using enum OrderedParallelSubmitter;
    const struct {
        size_t workers;
        size_t inFlight;
        int batches;
        OrderedParallelSubmitter submitter;
    } cases[] = {{0, 1, 5, maps},    {0, 4, 5, maps},    {1, 1, 40, maps}, {3, 2, 200, maps}, {7, 16, 200, maps},
                 {3, 8, 0, maps},    {0, 4, 5, waits},   {1, 1, 40, waits}, {3, 2, 200, waits}, {7, 16, 200, waits}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(fmt::format("{} workers, {} in flight, submitter {}", entry.workers, entry.inFlight,
                                 entry.submitter == maps ? "maps" : "waits"));
        // A submitting thread that waits maps nothing itself while there are workers.
        const std::thread::id submitting = std::this_thread::get_id();
        std::atomic<int> mappedBySubmitter = 0;
        auto square = [&](const int& value) {
            if (std::this_thread::get_id() == submitting) mappedBySubmitter += 1;
            return value * value;
        };
        OrderedParallelMap<int, int, decltype(square)> map(square, entry.workers, entry.inFlight, entry.submitter);
        std::vector<int> outputs;
        auto deliver = [&](int output) { outputs.push_back(output); };
        int next = 0;
        for (int batch = 0; batch < entry.batches; ++batch) {
            std::vector<int> inputs;
            for (int index = 0; index < 1 + batch % 7; ++index) inputs.push_back(next++);
            map.submit(std::move(inputs), deliver);
        }
        map.finish(deliver);
        ASSERT_EQ(outputs.size(), static_cast<size_t>(next));
        for (int index = 0; index < next; ++index) EXPECT_EQ(outputs[static_cast<size_t>(index)], index * index);
        if (entry.workers == 0) {
            EXPECT_EQ(mappedBySubmitter, next);
        } else if (entry.submitter == waits) {
            EXPECT_EQ(mappedBySubmitter, 0);
        }
    }
}

// A map made while other work holds every shared worker maps on its submitter, then takes the
// workers that work hands back: a read begun beside others is not left on one thread to its end.
TEST(OrderedParallelMapTest, AMapBegunWhileEveryWorkerIsBusyTakesThemWhenTheyAreFree) {
    // Every shared worker held (one still finishing earlier work is taken once it is free).
    const size_t workers = parallel_pieces::sharedWorkerCapacity();
    struct Holding {
        std::atomic<size_t> started = 0;
        std::atomic<bool> released = false;
    };
    const auto holding = std::make_shared<Holding>(); // the workers may read it after the test
    const auto hold = std::make_shared<const std::function<void()>>([holding] {
        holding->started += 1;
        while (!holding->released) std::this_thread::yield();
    });
    for (size_t held = 0; held < workers;) {
        held += parallel_pieces::runOnIdleWorkers(workers - held, hold);
        std::this_thread::yield();
    }
    while (holding->started < workers) std::this_thread::yield();

    const std::thread::id submitting = std::this_thread::get_id();
    auto mapper = [&](const int& value) { return std::pair{value, std::this_thread::get_id() != submitting}; };
    OrderedParallelMap<int, std::pair<int, bool>, decltype(mapper)> map(mapper, 2, 1, OrderedParallelSubmitter::waits);
    std::vector<std::pair<int, bool>> outputs;
    auto deliver = [&](std::pair<int, bool> output) { outputs.push_back(output); };
    map.submit({0}, deliver);
    EXPECT_FALSE(outputs.at(0).second) << "no worker was idle, so the submitter mapped it";

    holding->released = true;
    // The workers are idle again a moment after their jobs end; from the first batch a worker
    // mapped, the submitter only waits (the deadline only ends a run whose workers never come).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int next = 1;
    for (; !outputs.back().second && std::chrono::steady_clock::now() < deadline; ++next) map.submit({next}, deliver);
    const int firstOnAWorker = next - 1;
    for (int more = 0; more < 50; ++more, ++next) map.submit({next}, deliver);
    map.finish(deliver);
    ASSERT_EQ(outputs.size(), static_cast<size_t>(next));
    for (int index = 0; index < next; ++index) EXPECT_EQ(outputs[static_cast<size_t>(index)].first, index);
    ASSERT_TRUE(outputs[static_cast<size_t>(firstOnAWorker)].second) << "the freed workers were never taken";
    for (int index = firstOnAWorker; index < next; ++index)
        EXPECT_TRUE(outputs[static_cast<size_t>(index)].second) << index;
}

TEST(OrderedParallelMapTest, FirstFailingBatchInOrderIsRethrownAfterTheBatchesBeforeIt) {
    for (size_t workers : {0u, 3u}) {
        SCOPED_TRACE(workers);
        auto check = [](const int& value) {
            if (value == 45 || value == 95) throw std::runtime_error(fmt::format("bad {}", value));
            return value;
        };
        std::vector<int> outputs;
        try {
            OrderedParallelMap<int, int, decltype(check)> map(check, workers, 4);
            auto deliver = [&](int output) { outputs.push_back(output); };
            for (int batch = 0; batch < 10; ++batch) {
                std::vector<int> inputs;
                for (int index = 0; index < 10; ++index) inputs.push_back(batch * 10 + index);
                map.submit(std::move(inputs), deliver);
            }
            map.finish(deliver);
            FAIL() << "expected the failing batch to throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "bad 45");
        }
        EXPECT_EQ(outputs.size(), 40u);
    }
}

} // namespace
} // namespace oxa
