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

#include <optional>
#include <string>
#include <string_view>

namespace oxa::leak_record_json {

// Large sets are written in pieces on several threads and joined; the text is the same.
std::optional<std::string> writeEvidenceSpots(const LeakEvidenceSet& spots);

std::optional<LeakEvidenceSet> readEvidenceSpots(std::string_view text);

// readEvidenceSpots, a long text read on every core: cut into pieces where one spot object ends
// and the next begins, each piece read as the whole would be, straight into its place in the
// set. When any piece cannot be read so, the whole text is read in one go: the answer is always
// the one readEvidenceSpots gives.
std::optional<LeakEvidenceSet> readEvidenceSpotsSideBySide(std::string_view text);

} // namespace oxa::leak_record_json
