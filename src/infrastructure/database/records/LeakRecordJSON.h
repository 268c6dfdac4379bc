#pragma once

// The leak row's evidence spots column, written and read without building a JSON document.
// A leak holds thousands of spots, and the document coder dominated the cost of storing and
// of reading leaks.
//
// The writer produces byte for byte the text of the document encoder (record_json::encode:
// compact, keys in the library's sorted order, numbers in its shortest form, its escapes).
// The reader takes the text the writer produces, and any other well-formed text whose values
// are the stored raw words; it gives the value the document decoder gives for it. Both answer
// none for anything else (a number that is not finite, text that is not UTF-8, escapes,
// unknown keys, lenient spellings, an empty list, malformed text), and the caller then takes
// the document coder, which alone decides about errors and their messages.

#include "domain/leak/LeakEvidenceSet.h"
#include "support/Sha256.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::leak_record_json {

// Large sets are written in pieces on several threads and joined; the text is the same.
std::optional<std::string> writeEvidenceSpots(const LeakEvidenceSet& spots);

// writeEvidenceSpots for one text after another, each written into memory used before: a
// leak's text runs to tens of megabytes, and fresh memory cost more than writing it. The pieces
// a large text is written in are released once joined: kept for the next text, they held as
// much again as the largest text while every later row was written.
class EvidenceWriting {
public:
    // Room for a writer that stores each text padded with spaces (which every reader of a JSON
    // value skips): the text begins with `leading` spaces and its memory holds `spare(length)`
    // bytes more than the text of `length` bytes, so the padding neither moves nor copies it.
    struct Room {
        size_t leading = 0;
        size_t (*spare)(size_t length) = nullptr;
    };

    EvidenceWriting() = default;
    explicit EvidenceWriting(Room room) : room_(room) {}

    // writeEvidenceSpots' text behind the room's leading spaces, written into `into` (its text
    // replaced, its memory used again); false where writeEvidenceSpots gives none.
    bool write(const LeakEvidenceSet& spots, std::string& into);

private:
    Room room_;
};

std::optional<LeakEvidenceSet> readEvidenceSpots(std::string_view text);

// A text of `length` bytes handed over by `read(offset, count, into)`, which copies that part of
// it into `into` (and may throw, which ends the reading).
using TextParts = std::function<void(size_t offset, size_t count, char* into)>;

struct TextReading {
    // Of the text's parts in turn: the same text always gives the same digest, and another
    // text another one.
    Sha256Digest digest{};
    // With `decode`: what readEvidenceSpots gives for the whole text.
    std::optional<LeakEvidenceSet> spots;
};

// Reads a long text part by part into a few buffers that are used again, and hands the parts
// to every core while the next ones are read: each part is hashed, and with `decode` its spots
// are read, cut where one spot object ends and the next begins. When any piece cannot be read
// so, the whole text is read once more and read in one go: the spots are always the ones
// readEvidenceSpots gives. `partBytes` is the size of each part read (at least 64).
TextReading readEvidenceText(size_t length, const TextParts& read, bool decode, size_t partBytes = size_t(1) << 20);

} // namespace oxa::leak_record_json
