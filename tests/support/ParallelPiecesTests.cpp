#include "support/ParallelPieces.h"
#include "support/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {
namespace {

TEST(ParallelPiecesTest, RunsEveryPieceExactlyOnce) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{64}, size_t{1'000}}) {
        std::vector<std::atomic<int>> runs(count);
        forEachPiece(count, [&](size_t piece) { runs[piece].fetch_add(1); });
        for (size_t piece = 0; piece < count; ++piece) EXPECT_EQ(runs[piece].load(), 1) << count << " " << piece;
    }
}

// Every piece still runs, and the caller sees the error of the earliest failed piece, whatever
// thread happened to fail first.
TEST(ParallelPiecesTest, RethrowsTheFirstErrorInPieceOrderAfterAllPiecesRan) {
    std::atomic<int> ran{0};
    try {
        forEachPiece(200, [&](size_t piece) {
            ran.fetch_add(1);
            if (piece == 150 || piece == 37 || piece == 199) throw std::runtime_error(std::to_string(piece));
        });
        FAIL() << "no error reached the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "37");
    }
    EXPECT_EQ(ran.load(), 200);
}

// On a thread of a parallel stage the pieces run on that thread, in order, every one of them,
// and the first failure by piece order still reaches the caller.
TEST(ParallelPiecesTest, InlinePiecesRunOnTheCallerInOrder) {
    const parallel_pieces::InlinePieces inlinePieces;
    EXPECT_TRUE(parallel_pieces::piecesRunInline());
    std::vector<size_t> order;
    std::set<std::thread::id> threads;
    try {
        forEachPiece(100, [&](size_t piece) {
            order.push_back(piece);
            threads.insert(std::this_thread::get_id());
            if (piece == 60 || piece == 20) throw std::runtime_error(std::to_string(piece));
        });
        FAIL() << "no error reached the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "20");
    }
    ASSERT_EQ(order.size(), 100u);
    for (size_t piece = 0; piece < order.size(); ++piece) EXPECT_EQ(order[piece], piece);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

size_t threadsOfProcess() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Pieces nested in pieces all run and end, however many are taken at once, and calls one after
// another reuse the same workers: the process gains no thread per call, and never more than two
// threads for each of its usable cores.
TEST(ParallelPiecesTest, NestedCallsEndAndCallsStartNoThreadsOfTheirOwn) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> inner{0};
    const auto run = [&] {
        forEachPiece(16, [&](size_t) {
            {
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            forEachPiece(16, [&](size_t) {
                inner.fetch_add(1);
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
        });
    };
    run();
    const size_t afterFirst = threadsOfProcess();
    for (int call = 0; call < 50; ++call) run();
    EXPECT_EQ(inner.load(), 51 * 16 * 16);
    EXPECT_EQ(threadsOfProcess(), afterFirst);
    EXPECT_LE(threads.size(), 2 * std::max<size_t>(usableCores(), 1));
}

// The cores are those the thread may run on, not the machine's.
TEST(UsableCoresTest, FollowsTheAffinity) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    const int allowed = CPU_COUNT(&original);
    EXPECT_EQ(usableCores(), static_cast<size_t>(allowed));
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core)
        if (CPU_ISSET(core, &original)) cores.push_back(core);
    for (size_t take = 1; take <= cores.size(); ++take) {
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (size_t index = 0; index < take; ++index) CPU_SET(cores[index], &fewer);
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
        EXPECT_EQ(usableCores(), take);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

} // namespace
} // namespace oxa
