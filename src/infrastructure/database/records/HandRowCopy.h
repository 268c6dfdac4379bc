#pragma once

#include "infrastructure/database/DatabaseStatement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The columns of one hand row that decoding into a hand reads, copied out of a stepping
// statement so that the row can be decoded after the statement has moved on (on another
// thread). Each column is read once with the statement's own conversions, as decoding in
// place reads it. Columns are numbered as in HandRecord::databaseColumnNames; the flag columns,
// which decoding never reads, are not copied (the session's is, for totals over the rows).
class HandRowCopy {
public:
    static constexpr size_t columnCount = 32;

    // positions: where each column stands in the statement (HandRecord::columnPositions).
    static HandRowCopy fromStatement(const DatabaseStatement& statement, const std::array<int, columnCount>& positions);

    // None for NULL.
    std::optional<std::string_view> textView(size_t column) const {
        const Span span = texts_[column];
        if (span.length < 0) return std::nullopt;
        return std::string_view(bytes_).substr(span.start, static_cast<size_t>(span.length));
    }
    std::optional<int64_t> optionalInt64(size_t column) const {
        if (nullNumbers_ & (uint64_t{1} << column)) return std::nullopt;
        return integers_[column];
    }
    int64_t columnInt64(size_t column) const { return integers_[column]; }
    double columnDouble(size_t column) const { return reals_[column]; }

private:
    struct Span {
        uint32_t start = 0;
        int32_t length = -1; // NULL
    };

    std::string bytes_; // every text column, one after the other
    std::array<Span, columnCount> texts_{};
    std::array<int64_t, columnCount> integers_{};
    std::array<double, columnCount> reals_{};
    uint64_t nullNumbers_ = 0;
};

} // namespace oxa
