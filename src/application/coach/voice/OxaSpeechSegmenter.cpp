/*
 * Buffers streamed text and cuts it into trimmed pieces at line breaks and sentence ends. Each
 * delta joins the pending text, which is scanned from its start again and again until no cut is
 * found; flushing hands out the remainder. The count of emitted pieces selects the length
 * threshold, so an instance serves a single stream.
 */
#include "application/coach/voice/OxaSpeechSegmenter.h"

#include "support/GraphemeClusters.h"
#include "support/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace oxa {
namespace {

UChar32 firstScalarOf(const std::string& cluster) {
    if (cluster.empty()) return U_SENTINEL;
    UChar32 scalar = U_SENTINEL;
    int32_t offset = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(cluster.data()), offset, static_cast<int32_t>(cluster.size()), scalar);
    return scalar;
}

bool isSegmentLineBreak(UChar32 scalar) {
    switch (scalar) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

bool isSentenceMark(const std::string& cluster) { return cluster == "." || cluster == "!" || cluster == "?"; }

// The index of the first cut point of the clusters, or none.
std::optional<size_t> firstCutPoint(const std::vector<std::string>& clusters, size_t threshold) {
    // Starting at threshold - 1 makes a cut span at least threshold clusters before trimming: with
    // 120 the scan begins at index 119, and earlier sentence ends are passed over.
    for (size_t index = threshold > 0 ? threshold - 1 : 0; index < clusters.size(); ++index) {
        if (isSegmentLineBreak(firstScalarOf(clusters[index]))) return index;
        // A mark in the last cluster is no cut yet, because what follows it has not arrived. In
        // "3.5" the mark is followed by a digit, so it does not cut either.
        if (isSentenceMark(clusters[index]) && index + 1 < clusters.size()) {
            const UChar32 next = firstScalarOf(clusters[index + 1]);
            if (next >= 0 && u_hasBinaryProperty(next, UCHAR_WHITE_SPACE)) return index;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> OxaSpeechSegmenter::segmentSpeech(const std::string& delta) {
    pending_ += delta;
    std::vector<std::string> segments;
    while (!pending_.empty()) {
        const size_t threshold = emittedCount_ == 0 ? firstThreshold : laterThreshold;
        const std::vector<std::string> clusters = text::graphemeClusters(pending_);
        const auto cut = firstCutPoint(clusters, threshold);
        if (!cut) break;
        size_t bytes = 0;
        for (size_t index = 0; index <= *cut; ++index) bytes += clusters[index].size();
        std::string candidate = text::trimWhitespaceNewlines(std::string_view(pending_).substr(0, bytes));
        pending_.erase(0, bytes);
        // A blank span leaves the buffer uncounted, so the first-piece threshold still applies to
        // the next one.
        if (candidate.empty()) continue;
        segments.push_back(std::move(candidate));
        ++emittedCount_;
    }
    return segments;
}

std::optional<std::string> OxaSpeechSegmenter::flush() {
    std::string rest = text::trimWhitespaceNewlines(pending_);
    pending_.clear();
    if (rest.empty()) return std::nullopt;
    ++emittedCount_;
    return rest;
}

} // namespace oxa
