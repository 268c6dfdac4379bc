#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A 128-bit identifier. Its text is the 36-character form with upper-case hexadecimal
// digits; parsing accepts either letter case.
class Uuid {
public:
    using Bytes = std::array<uint8_t, 16>;

    Uuid() = default; // the nil UUID
    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A random version-4 UUID from the kernel's random source.
    static Uuid random();
    // A random version-7 UUID: its first 48 bits are the Unix time in milliseconds, so ids made
    // one after another sort near each other and an index on them takes new ones at its end
    // instead of on pages all over it.
    static Uuid timeOrdered();
    static std::optional<Uuid> parse(std::string_view text);
    // A UUID whose bytes are the first 16 bytes of the given 32-byte digest, with the
    // version-4 and RFC 4122 variant bits set, so content-derived ids look like any other.
    static Uuid fromDigest(const std::array<uint8_t, 32>& digest);

    std::string string() const;
    const Bytes& bytes() const { return bytes_; }
    bool isNil() const;

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

} // namespace oxa

template <>
struct std::hash<oxa::Uuid> {
    size_t operator()(const oxa::Uuid& id) const noexcept;
};
