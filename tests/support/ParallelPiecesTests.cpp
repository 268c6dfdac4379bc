#include "support/ParallelPieces.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
} // namespace oxa
