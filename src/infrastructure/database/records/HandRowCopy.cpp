#include "infrastructure/database/records/HandRowCopy.h"

#include "infrastructure/database/DatabaseError.h"

#include <limits>

namespace oxa {
namespace {

// The columns decoding reads, by how it reads them (numbered as in the hand table), and the
// session's, which totals over a scope's rows read.
constexpr std::array<size_t, 18> textColumns{0, 1, 2, 3, 5, 6, 8, 9, 10, 14, 16, 17, 21, 22, 23, 24, 30, 31};
constexpr std::array<size_t, 4> integerColumns{4, 7, 13, 15};
constexpr std::array<size_t, 5> realColumns{11, 12, 18, 19, 20};

} // namespace

HandRowCopy HandRowCopy::fromStatement(const DatabaseStatement& statement, const std::array<int, columnCount>& at) {
    HandRowCopy copy;
    // The views stay valid until the statement steps, so the texts are gathered first and
    // copied with one allocation.
    std::array<std::optional<std::string_view>, textColumns.size()> views;
    size_t total = 0;
    for (size_t index = 0; index < textColumns.size(); ++index) {
        views[index] = statement.columnTextView(at[textColumns[index]]);
        if (views[index]) total += views[index]->size();
    }
    if (total > std::numeric_limits<int32_t>::max()) throw DatabaseError(SQLITE_TOOBIG, "hand row too large to copy");
    copy.bytes_.reserve(total);
    for (size_t index = 0; index < textColumns.size(); ++index) {
        if (!views[index]) continue;
        copy.texts_[textColumns[index]] =
            Span{static_cast<uint32_t>(copy.bytes_.size()), static_cast<int32_t>(views[index]->size())};
        copy.bytes_.append(*views[index]);
    }
    for (const size_t column : integerColumns) {
        if (const auto value = statement.optionalInt64(at[column]))
            copy.integers_[column] = *value;
        else
            copy.nullNumbers_ |= uint64_t{1} << column;
    }
    for (const size_t column : realColumns) copy.reals_[column] = statement.columnDouble(at[column]);
    return copy;
}

} // namespace oxa
