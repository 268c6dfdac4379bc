#include "infrastructure/database/records/HandRowDecoding.h"

#include "infrastructure/database/OrderedParallelMap.h"
#include "support/UsableCores.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

namespace oxa::hand_row_decoding {
namespace {

// Rows per batch handed to a worker: large enough that handing over costs little, small
// enough that the rows held in flight (about 5 KB each) stay a few megabytes.
constexpr size_t batchSize = 256;

size_t batchesInFlight(size_t workers) { return 2 * (workers + 1); }

const auto decodeCopy = [](const HandRowCopy& row) { return HandRecord::decodeHolding(row); };
using CopyDecoder = OrderedParallelMap<HandRowCopy, HandRecord::HeldDecoding, decltype(decodeCopy)>;

// Hands every decoded row over in order: logs its held lines, throws its error, keeps its
// hand.
auto appendTo(std::vector<ParsedHand>& hands) {
    return [&hands](HandRecord::HeldDecoding decoding) {
        if (auto hand = std::move(decoding).release()) hands.push_back(std::move(*hand));
    };
}

} // namespace

size_t workerCount() {
    const size_t cores = usableCores();
    return std::min<size_t>(cores, 8) - 1;
}

void appendRemainingHands(DatabaseStatement& statement, const HandRecord::ColumnPositions& positions,
                          std::vector<ParsedHand>& hands, size_t workers) {
    CopyDecoder decoder(decodeCopy, workers, batchesInFlight(workers));
    auto deliver = appendTo(hands);
    std::vector<HandRowCopy> batch;
    batch.reserve(batchSize);
    try {
        while (statement.step()) {
            batch.push_back(HandRowCopy::fromStatement(statement, positions));
            if (batch.size() == batchSize) {
                decoder.submit(std::exchange(batch, {}), deliver);
                batch.reserve(batchSize);
            }
        }
    } catch (...) {
        // A failing step comes after every row already read: their errors come first, as
        // when each row is decoded before the next step.
        const std::exception_ptr stepError = std::current_exception();
        if (!batch.empty()) decoder.submit(std::move(batch), deliver);
        decoder.finish(deliver);
        std::rethrow_exception(stepError);
    }
    if (!batch.empty()) decoder.submit(std::move(batch), deliver);
    decoder.finish(deliver);
}

struct HeldHandDecodings::Decoder {
    explicit Decoder(size_t workers) : map(decodeCopy, workers, batchesInFlight(workers)) {}
    CopyDecoder map;
};

HeldHandDecodings::HeldHandDecodings(size_t workers) : decoder_(std::make_unique<Decoder>(workers)) {
    batch_.reserve(batchSize);
}

HeldHandDecodings::~HeldHandDecodings() = default;

void HeldHandDecodings::add(HandRowCopy row) {
    batch_.push_back(std::move(row));
    if (batch_.size() < batchSize) return;
    decoder_->map.submit(std::exchange(batch_, {}), [this](HandRecord::HeldDecoding decoding) {
        decoded_.push_back(std::move(decoding));
    });
    batch_.reserve(batchSize);
}

std::vector<HandRecord::HeldDecoding> HeldHandDecodings::finish() {
    auto keep = [this](HandRecord::HeldDecoding decoding) { decoded_.push_back(std::move(decoding)); };
    if (!batch_.empty()) decoder_->map.submit(std::exchange(batch_, {}), keep);
    decoder_->map.finish(keep);
    return std::move(decoded_);
}

namespace {

struct DecodeAndVisit {
    VisitedHandDecodings::Visit visit;

    HandRecord::HeldDecoding operator()(const HandRowCopy& row) const {
        HandRecord::HeldDecoding decoding = HandRecord::decodeHolding(row);
        if (decoding.hand && !decoding.error) {
            visit(*decoding.hand, row);
            decoding.hand.reset();
        }
        return decoding;
    }
};

// Logs the held lines and throws the error of each row in turn.
void releaseVisited(HandRecord::HeldDecoding decoding) { std::move(decoding).release(); }

} // namespace

struct VisitedHandDecodings::Decoder {
    Decoder(size_t workers, Visit visit)
        : map(DecodeAndVisit{std::move(visit)}, workers, batchesInFlight(workers)) {}
    OrderedParallelMap<HandRowCopy, HandRecord::HeldDecoding, DecodeAndVisit> map;
};

VisitedHandDecodings::VisitedHandDecodings(size_t workers, Visit visit)
    : decoder_(std::make_unique<Decoder>(workers, std::move(visit))) {
    batch_.reserve(batchSize);
}

VisitedHandDecodings::~VisitedHandDecodings() = default;

void VisitedHandDecodings::add(HandRowCopy row) {
    batch_.push_back(std::move(row));
    if (batch_.size() < batchSize) return;
    decoder_->map.submit(std::exchange(batch_, {}), releaseVisited);
    batch_.reserve(batchSize);
}

void VisitedHandDecodings::finish() {
    if (!batch_.empty()) decoder_->map.submit(std::exchange(batch_, {}), releaseVisited);
    decoder_->map.finish(releaseVisited);
}

} // namespace oxa::hand_row_decoding
