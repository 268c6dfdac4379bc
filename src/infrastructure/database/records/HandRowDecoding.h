#pragma once

#include "domain/hand/ParsedHand.h"
#include "infrastructure/database/DatabaseStatement.h"
#include "infrastructure/database/records/HandRecord.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace oxa {

// Decoding many hand rows at once. Past a threshold the rows are decoded on worker threads
// (the calling thread taking part) and come back in row order: the same hands in the same
// order as one thread gives, rows that are no hand left out, their failure lines logged in
// row order, and the first error in row order thrown.
namespace hand_row_decoding {

// Fewer rows than this are decoded on the calling thread alone.
constexpr size_t parallelThreshold = 2'048;

// Worker threads to start for a large read (besides the calling thread).
size_t workerCount();

// Steps the statement to its end, appending the hand of each remaining row to `hands`. The
// calling thread steps and copies each row; workers decode the copies. positions: the
// statement's (HandRecord::columnPositions).
void appendRemainingHands(DatabaseStatement& statement, const HandRecord::ColumnPositions& positions,
                          std::vector<ParsedHand>& hands, size_t workers = workerCount());

// Decodes copied rows one by one as they are added (on worker threads when given any) and
// gives each row's outcome, in the order the rows were added, at the end.
class HeldHandDecodings {
public:
    explicit HeldHandDecodings(size_t workers);
    ~HeldHandDecodings();
    HeldHandDecodings(const HeldHandDecodings&) = delete;
    HeldHandDecodings& operator=(const HeldHandDecodings&) = delete;

    void add(HandRowCopy row);
    std::vector<HandRecord::HeldDecoding> finish();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::vector<HandRowCopy> batch_;
    std::vector<HandRecord::HeldDecoding> decoded_;
};

// Decodes copied rows as they are added (on worker threads when given any) and hands each
// hand, with the row it came from, to `visit` on the thread that decoded it, in no set order,
// dropping it afterwards (`visit` may take it). Failure lines are logged, and the first error
// thrown, in the order the rows were added.
class VisitedHandDecodings {
public:
    using Visit = std::function<void(ParsedHand& hand, const HandRowCopy& row)>;

    VisitedHandDecodings(size_t workers, Visit visit);
    ~VisitedHandDecodings();
    VisitedHandDecodings(const VisitedHandDecodings&) = delete;
    VisitedHandDecodings& operator=(const VisitedHandDecodings&) = delete;

    void add(HandRowCopy row);
    void finish();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::vector<HandRowCopy> batch_;
};

} // namespace hand_row_decoding
} // namespace oxa
