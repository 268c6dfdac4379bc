#pragma once

#include "infrastructure/derived/HandFactsCoding.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The byte writer and reader of the hand facts' coding, and the parts of a hand's facts that the
// coding of counted blocks (MeasuredBlockCoding.cpp) writes too.
namespace oxa::hand_facts_coding {

inline uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
inline int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Integers as base-128 varints (signed ones zigzagged), doubles as their eight bytes or, for a
// hand's amounts, most often as whole hundredths; texts and lists with their length first.
class Writer {
public:
    std::string bytes;

    void unsignedNumber(uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<char>(value));
    }
    void number(int64_t value) { unsignedNumber(zigzag(value)); }
    void flag(bool value) { bytes.push_back(value ? 1 : 0); }
    template <typename Enum>
    void enumeration(Enum value) {
        static_assert(std::is_enum_v<Enum>);
        unsignedNumber(static_cast<uint64_t>(static_cast<std::underlying_type_t<Enum>>(value)));
    }
    void real(double value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes.append(raw, sizeof value);
    }
    // Most amounts of a hand (stakes, stacks, bets, results, counts, its time) are whole
    // hundredths: written as their number of hundredths, two or three bytes instead of eight.
    // Any other value (a fraction of a big blind, -0, not a number) as its eight bytes behind a
    // marker. Only a value that reads back to the same bits is written as hundredths.
    void amount(double value) {
        const double hundredths = value * 100.0;
        if (std::fabs(hundredths) < 0x1p52) {
            const auto whole = static_cast<int64_t>(std::nearbyint(hundredths));
            if (std::bit_cast<uint64_t>(static_cast<double>(whole) / 100.0) == std::bit_cast<uint64_t>(value)) {
                unsignedNumber(zigzag(whole) << 1);
                return;
            }
        }
        unsignedNumber(1);
        real(value);
    }
    void text(std::string_view value) {
        unsignedNumber(value.size());
        bytes.append(value);
    }
    void uuid(const Uuid& id) { bytes.append(reinterpret_cast<const char*>(id.bytes().data()), id.bytes().size()); }

    template <typename T, typename Write>
    void optional(const std::optional<T>& value, Write&& write) {
        flag(value.has_value());
        if (value) write(*value);
    }
    template <typename T, typename Write>
    void list(const std::vector<T>& values, Write&& write) {
        unsignedNumber(values.size());
        for (const T& value : values) write(value);
    }
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ == bytes_.size(); }

    uint64_t unsignedNumber() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<uint8_t>(take(1)[0]);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        fail();
    }
    int64_t number() { return unzigzag(unsignedNumber()); }
    bool flag() {
        const char value = take(1)[0];
        if (value != 0 && value != 1) fail();
        return value == 1;
    }
    template <typename Enum>
    Enum enumeration(Enum last) {
        const uint64_t raw = unsignedNumber();
        if (raw > static_cast<uint64_t>(last)) fail();
        return static_cast<Enum>(raw);
    }
    double real() {
        double value = 0;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    double amount() {
        const uint64_t raw = unsignedNumber();
        if (raw == 1) return real();
        if (raw & 1) fail();
        return static_cast<double>(unzigzag(raw >> 1)) / 100.0;
    }
    std::string text() { return std::string(segment()); }
    // A text's bytes where they lie.
    std::string_view segment() {
        const uint64_t size = unsignedNumber();
        if (size > bytes_.size() - at_) fail();
        return take(static_cast<size_t>(size));
    }
    size_t at() const { return at_; }
    size_t left() const { return bytes_.size() - at_; }
    Uuid uuid() {
        Uuid::Bytes raw{};
        std::memcpy(raw.data(), take(raw.size()).data(), raw.size());
        return Uuid(raw);
    }
    int integer() { return static_cast<int>(number()); }

    template <typename Read>
    auto optional(Read&& read) -> std::optional<decltype(read())> {
        if (!flag()) return std::nullopt;
        return read();
    }
    template <typename Read>
    auto list(Read&& read) -> std::vector<decltype(read())> {
        const uint64_t size = unsignedNumber();
        if (size > bytes_.size() - at_) fail(); // every element takes at least one byte
        std::vector<decltype(read())> values;
        values.reserve(static_cast<size_t>(size));
        for (uint64_t index = 0; index < size; ++index) values.push_back(read());
        return values;
    }

    [[noreturn]] static void fail() { throw HandFactsDecodingError("the derived hand facts could not be read"); }

private:
    std::string_view take(size_t count) {
        if (count > bytes_.size() - at_) fail();
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

// A spot's decision: where, what and with which cards, before the pot.
void writeSpotDecision(Writer& out, const LeakEvidenceSpot& spot);
void readSpotDecision(Reader& in, LeakEvidenceSpot& spot);

void writeContext(Writer& out, const GradingContext& context);
GradingContext readContext(Reader& in);

} // namespace oxa::hand_facts_coding
