/*
 * Works out how many bytes a row's record takes in SQLite's format without writing it. Each added
 * value puts its serial type into the header total and its content into the body total, after the
 * changes the column's affinity would make. The header's own length is added only when asked for,
 * since it depends on all the values added before.
 */
#include "infrastructure/database/StoredRecordSize.h"

#include "support/Text.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace oxa {
namespace {

// Each byte carries seven bits, except that a ninth carries eight, so no value needs more than
// nine. 127 takes one byte, 128 two and 16384 three.
size_t varintBytes(uint64_t value) {
    size_t bytes = 1;
    while (value > 0x7F && bytes < 9) {
        value >>= 7;
        ++bytes;
    }
    return bytes;
}

// The bytes of a whole number's value; 0 and 1 are told by their serial type alone.
size_t integerBytes(int64_t value) {
    if (value == 0 || value == 1) return 0;
    // Inverting the bits of a negative number gives the magnitude its width depends on: -128
    // becomes 127 and fits one byte, while +128 needs two. It also holds for the smallest int64_t,
    // whose negation would overflow.
    const uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude <= 0x7F) return 1;
    if (magnitude <= 0x7FFF) return 2;
    if (magnitude <= 0x7FFFFF) return 3;
    if (magnitude <= 0x7FFFFFFF) return 4;
    // The format has no integers of five or seven bytes, hence the steps from 4 to 6 to 8.
    if (magnitude <= 0x7FFFFFFFFFFF) return 6;
    return 8;
}

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Whether a numeric column would read the text as a number (leading and trailing spaces, a sign,
// digits with a point, an exponent), which it would then store as one.
bool readsAsNumber(std::string_view text) {
    const auto space = [](char character) {
        return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\f' ||
               character == '\v';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    // Digits on either side of the point are enough: "5." and ".5" go on, a lone "." or sign does
    // not.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        size_t exponent = 0;
        while (at < text.size() && isDigit(text[at])) ++at, ++exponent;
        if (exponent == 0) return false;
    }
    // Anything left over makes it plain text, as in "12a".
    return at == text.size();
}

} // namespace

ColumnAffinity columnAffinity(std::string_view declaredType) {
    const std::string type = text::uppercased(declaredType);
    const auto contains = [&type](std::string_view part) { return type.find(part) != std::string::npos; };
    // The order of the tests decides when several match: "FLOATING POINT" contains INT and is
    // therefore integer, not real.
    if (contains("INT")) return ColumnAffinity::integer;
    if (contains("CHAR") || contains("CLOB") || contains("TEXT")) return ColumnAffinity::text;
    if (type.empty() || contains("BLOB")) return ColumnAffinity::blob;
    if (contains("REAL") || contains("FLOA") || contains("DOUB")) return ColumnAffinity::real;
    return ColumnAffinity::numeric;
}

bool StoredRecordSize::add(const DatabaseValue& value, ColumnAffinity affinity) {
    // Integer, real and numeric columns are treated alike here.
    const bool numeric = affinity != ColumnAffinity::text && affinity != ColumnAffinity::blob;
    const auto integer = [this](int64_t whole) {
        header_ += 1;
        body_ += integerBytes(whole);
        return true;
    };
    // Each refusal returns before header_ or body_ changes, so a false leaves the totals as they
    // were.
    return std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                header_ += 1;
                return true;
            } else if constexpr (std::is_same_v<Held, int64_t>) {
                return affinity == ColumnAffinity::text ? false : integer(held);
            } else if constexpr (std::is_same_v<Held, double>) {
                if (affinity == ColumnAffinity::text || !std::isfinite(held)) return false;
                // A whole number in a numeric column is stored as an integer.
                constexpr double bound = 9223372036854775808.0; // 2^63
                // The bounds keep the cast defined, as 2^63 does not fit int64_t. In a numeric
                // column 3.0 takes one byte; in a blob column it keeps its eight.
                if (numeric && held == std::trunc(held) && held > -bound && held < bound)
                    return integer(static_cast<int64_t>(held));
                header_ += 1;
                body_ += 8;
                return true;
            } else if constexpr (std::is_same_v<Held, std::string>) {
                if (numeric && readsAsNumber(held)) return false;
                addText(held.size());
                return true;
            } else {
                // A blob's serial type is twice its length plus 12, a text's plus 13. At 57 bytes
                // either still fits one header byte (126 or 127); at 58 it needs two.
                header_ += varintBytes(2 * static_cast<uint64_t>(held.size()) + 12);
                body_ += held.size();
                return true;
            }
        },
        value.storage());
}

void StoredRecordSize::addText(size_t bytes) {
    header_ += varintBytes(2 * static_cast<uint64_t>(bytes) + 13);
    body_ += bytes;
}

size_t StoredRecordSize::headerBytes() const {
    // The header begins with its own size, which that size includes.
    size_t header = header_;
    // 126 bytes of serial types plus one make 127, the largest size a single byte can tell.
    if (header <= 126) {
        header += 1;
    } else {
        const size_t own = varintBytes(header);
        header += own;
        // Adding the size can push it over a varint step: 127 plus one byte is 128, which itself
        // needs two, so the header is 129.
        if (own < varintBytes(header)) ++header;
    }
    return header;
}

} // namespace oxa
