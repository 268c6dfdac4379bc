#pragma once

#include "infrastructure/database/DatabaseValue.h"

#include <cstddef>
#include <string_view>

namespace oxa {

// How a column keeps the values written into it, from its declared type, by SQLite's rules.
enum class ColumnAffinity { text, numeric, integer, real, blob };

ColumnAffinity columnAffinity(std::string_view declaredType);

// The bytes of a table row's record as SQLite stores it: a header of each value's serial type,
// then the values, each as its column's affinity keeps it (a whole number in a numeric column in
// the fewest bytes that hold it, 0 and 1 in none). The sizes are those of a database whose text
// is UTF-8.
//
// What the size is for, and why a wrong one is safe: SQLite overwrites a row whose new record has
// exactly the old one's size where it lies, writing only the pages whose bytes change; a record
// of any other size is written anew, every one of its pages. A writer that pads a large text so
// the record keeps its size therefore writes little, and one that misjudges the size writes the
// whole row, as it would without padding: the stored values are the same either way, only the
// pages written differ. Where a size cannot be worked out (`add` answers false), the writer
// must not guess: it gives the row fresh room and writes it whole. Nothing reads the padding as
// data; readers skip the spaces around the text.
class StoredRecordSize {
public:
    // False where the column would turn the value into another kind in a way not worked out here
    // (a number into text, a text that reads as a number into a number): the size is then unknown.
    bool add(const DatabaseValue& value, ColumnAffinity affinity);
    // A text value of that many bytes.
    void addText(size_t bytes);
    // The header, its own size included: where the first value begins.
    size_t headerBytes() const;
    // The values added.
    size_t valueBytes() const { return body_; }
    size_t bytes() const { return headerBytes() + body_; }

private:
    size_t header_ = 0; // the serial types
    size_t body_ = 0;
};

} // namespace oxa
