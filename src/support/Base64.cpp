/*
 * Converts bytes to Base64 text and back. Both encoders share encodeWith and differ in alphabet
 * and padding; decode reads the standard alphabet only, so URL-safe text holding "-" or "_" fails
 * there.
 */
#include "support/Base64.h"

#include <array>
#include <cstdint>

namespace oxa::base64 {
namespace {

constexpr char standardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char urlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Takes three bytes as 24 bits and writes four 6-bit indexes: "Man" is 0x4D616E, which gives 19,
// 22, 5, 46 and so "TWFu".
std::string encodeWith(std::string_view bytes, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Where char is signed, the uint8_t casts keep a byte of 0x80 or more from being
        // sign-extended over its neighbours.
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out.push_back(alphabet[v >> 18 & 63]);
        out.push_back(alphabet[v >> 12 & 63]);
        out.push_back(alphabet[v >> 6 & 63]);
        out.push_back(alphabet[v & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the absent ones count as zero bits. "M" gives "TQ",
        // padded to "TQ==", and "Ma" gives "TWE=".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out.push_back(alphabet[v >> 18 & 63]);
        out.push_back(alphabet[v >> 12 & 63]);
        if (rest == 2) out.push_back(alphabet[v >> 6 & 63]);
        if (pad) out.append(rest == 1 ? "==" : "=");
    }
    return out;
}

} // namespace

std::string encode(std::string_view bytes) { return encodeWith(bytes, standardAlphabet, true); }

std::string encodeURLSafeNoPadding(std::string_view bytes) { return encodeWith(bytes, urlAlphabet, false); }

std::optional<std::string> decode(std::string_view text) {
    std::array<int, 256> table;
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(standardAlphabet[i])] = i;
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A lone last character carries 6 bits, less than a byte, so no input encodes to this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = table[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        buffer = buffer << 6 | static_cast<uint32_t>(v);
        bits += 6;
        // A byte leaves as soon as 8 bits are waiting; "TQ" has 12 bits, so one byte leaves and
        // the last 4 bits are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>(buffer >> bits & 0xFF));
        }
    }
    return out;
}

} // namespace oxa::base64
