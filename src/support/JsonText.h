#pragma once

// The pieces shared by the direct coders of JSON text (a hand's cards, actions and players;
// leak evidence): a writer of the document encoder's exact text and a reader of that text that
// gives up (answers false) on anything else, so the caller falls back to the document coder.

#include "support/Uuid.h"

#include <nlohmann/detail/conversions/to_chars.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace oxa::json_text {

// The length of the well-formed UTF-8 sequence that starts at `at` (a byte of 0x80 or more),
// or 0. Overlong forms, surrogates and code points above U+10FFFF are not well formed; the
// document coder refuses them as well.
inline size_t utf8SequenceLength(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    const auto remaining = static_cast<size_t>(end - at);
    auto continuation = [&](size_t index, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return index < remaining && at[index] >= low && at[index] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
    if (lead == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (lead == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    if (lead == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
}

// --- writing

class Writer {
public:
    explicit Writer(size_t capacity) { out_.reserve(capacity); }
    // Writes into `buffer`'s memory, its text cleared.
    Writer(std::string buffer, size_t capacity) : out_(std::move(buffer)) {
        out_.clear();
        out_.reserve(capacity);
    }

    void raw(std::string_view text) { out_ += text; }
    void raw(char character) { out_ += character; }

    // A JSON string with the document encoder's escapes: the two-letter forms for quote,
    // backslash, backspace, tab, line feed, form feed and carriage return, \u00xx (lower-case
    // hex) for the other control characters, every other character as its UTF-8 bytes.
    bool text(std::string_view value) {
        static constexpr char hex[] = "0123456789abcdef";
        out_ += '"';
        const auto* at = reinterpret_cast<const unsigned char*>(value.data());
        const auto* end = at + value.size();
        const auto* plainStart = at;
        auto flushPlain = [&] { out_.append(reinterpret_cast<const char*>(plainStart), static_cast<size_t>(at - plainStart)); };
        while (at < end) {
            const unsigned char byte = *at;
            if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
                ++at;
                continue;
            }
            if (byte >= 0x80) {
                const size_t length = utf8SequenceLength(at, end);
                if (length == 0) return false;
                at += length;
                continue;
            }
            flushPlain();
            switch (byte) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case 0x08: out_ += "\\b"; break;
            case 0x09: out_ += "\\t"; break;
            case 0x0A: out_ += "\\n"; break;
            case 0x0C: out_ += "\\f"; break;
            case 0x0D: out_ += "\\r"; break;
            default:
                out_ += "\\u00";
                out_ += hex[byte >> 4];
                out_ += hex[byte & 0xF];
                break;
            }
            ++at;
            plainStart = at;
        }
        flushPlain();
        out_ += '"';
        return true;
    }

    // A floating-point number as the document encoder writes it ("3.0", "0.1", "1e+16").
    bool number(double value) {
        if (!std::isfinite(value)) return false;
        std::array<char, 64> buffer{};
        const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
        return true;
    }

    void integer(int value) {
        std::array<char, 16> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    }

    // An enumeration's raw word; these are plain ASCII and need no escapes.
    void word(std::string_view value) {
        out_ += '"';
        out_ += value;
        out_ += '"';
    }

    void boolean(bool value) { out_ += value ? "true" : "false"; }

    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view text)
        : at_(reinterpret_cast<const unsigned char*>(text.data())), end_(at_ + text.size()) {}

    bool take(char character) {
        skipSpace();
        if (at_ == end_ || *at_ != static_cast<unsigned char>(character)) return false;
        ++at_;
        return true;
    }

    bool atEnd() {
        skipSpace();
        return at_ == end_;
    }

    // A string without escapes or control characters, in well-formed UTF-8; a view into the text.
    bool string(std::string_view& value) {
        if (!take('"')) return false;
        const unsigned char* start = at_;
        while (at_ < end_) {
            const unsigned char byte = *at_;
            if (byte == '"') {
                value = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(at_ - start));
                ++at_;
                return true;
            }
            if (byte == '\\' || byte < 0x20) return false;
            if (byte < 0x80) {
                ++at_;
                continue;
            }
            const size_t length = utf8SequenceLength(at_, end_);
            if (length == 0) return false;
            at_ += length;
        }
        return false;
    }

    bool null() { return word("null"); }

    bool boolean(bool& value) {
        if (word("true")) {
            value = true;
            return true;
        }
        if (word("false")) {
            value = false;
            return true;
        }
        return false;
    }

    // A number as a double. An integer form reads as the document decoder's integer would
    // (so "-0" is 0); a form out of range is left to the document decoder.
    bool number(double& value) {
        const unsigned char* start = nullptr;
        bool isInteger = false;
        if (!numberToken(start, isInteger)) return false;
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(at_);
        if (isInteger) {
            int64_t integer = 0;
            const auto result = std::from_chars(first, last, integer);
            if (result.ec != std::errc() || result.ptr != last) return false;
            value = static_cast<double>(integer);
            return true;
        }
        const auto result = std::from_chars(first, last, value);
        return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
    }

    // An integer form that fits an int; "3.0" and the like are left to the document decoder.
    bool integer(int& value) {
        const unsigned char* start = nullptr;
        bool isInteger = false;
        if (!numberToken(start, isInteger) || !isInteger) return false;
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(at_);
        const auto result = std::from_chars(first, last, value);
        return result.ec == std::errc() && result.ptr == last;
    }

private:
    void skipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    bool word(std::string_view literal) {
        skipSpace();
        if (static_cast<size_t>(end_ - at_) < literal.size()) return false;
        if (std::string_view(reinterpret_cast<const char*>(at_), literal.size()) != literal) return false;
        at_ += literal.size();
        return true;
    }

    static bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

    // The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool numberToken(const unsigned char*& start, bool& isInteger) {
        skipSpace();
        start = at_;
        isInteger = true;
        if (at_ < end_ && *at_ == '-') ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (*at_ >= '1' && *at_ <= '9') {
            while (at_ < end_ && isDigit(*at_)) ++at_;
        } else {
            return false;
        }
        if (at_ < end_ && *at_ == '.') {
            isInteger = false;
            ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            while (at_ < end_ && isDigit(*at_)) ++at_;
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            isInteger = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            while (at_ < end_ && isDigit(*at_)) ++at_;
        }
        return true;
    }

    const unsigned char* at_;
    const unsigned char* end_;
};

// Reads the members of one object, handing each key to `member`, which reads the value and
// answers whether it could. An empty object has no members.
template <class Member>
bool readObject(Reader& reader, Member&& member) {
    if (!reader.take('{')) return false;
    if (reader.take('}')) return true;
    do {
        std::string_view key;
        if (!reader.string(key) || !reader.take(':')) return false;
        if (!member(key)) return false;
    } while (reader.take(','));
    return reader.take('}');
}

template <class T, class Element>
bool readArray(Reader& reader, std::vector<T>& values, Element&& element) {
    if (!reader.take('[')) return false;
    values.clear();
    if (reader.take(']')) return true;
    do {
        if (!element(reader, values.emplace_back())) return false;
    } while (reader.take(','));
    return reader.take(']');
}

// The raw word of an enumeration, as the encoder writes it; other spellings are the document
// decoder's to read.
template <class E, class FromRaw>
bool rawWord(Reader& reader, E& value, FromRaw&& fromRaw) {
    std::string_view text;
    if (!reader.string(text)) return false;
    const auto found = fromRaw(text);
    if (!found) return false;
    value = *found;
    return true;
}

// An identifier in the form Uuid::parse reads.
inline bool uuid(Reader& reader, Uuid& value) {
    std::string_view text;
    if (!reader.string(text)) return false;
    const std::optional<Uuid> parsed = Uuid::parse(text);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

} // namespace oxa::json_text
