#include "support/Uuid.h"

#include "support/SystemRandom.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <pthread.h>

namespace oxa {
namespace {

// A forked child must not hand out the bytes its parent will also use.
std::atomic<unsigned> forkGeneration{0};

void registerForkHandler() {
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(nullptr, nullptr, [] { forkGeneration.fetch_add(1); }); });
}

// Parsers give every hand and action a new id; one system call per id would dominate their
// cost, so each thread draws from a buffer refilled a few kilobytes at a time.
struct Pool {
    static constexpr size_t size = 4096;
    uint8_t bytes[size];
    size_t used = size;
    unsigned generation = 0;

    void refill() {
        fillWithSystemRandomBytes(bytes, size);
        used = 0;
    }
};

// The value of each hex digit, -1 for every other byte. A table, not comparisons: the digits of
// random identifiers defeat branch prediction, and millions are read per analysis.
constexpr std::array<int8_t, 256> hexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values[static_cast<size_t>('0' + digit)] = static_cast<int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values[static_cast<size_t>('a' + digit)] = static_cast<int8_t>(10 + digit);
        values[static_cast<size_t>('A' + digit)] = static_cast<int8_t>(10 + digit);
    }
    return values;
}();

// Where each byte's two digits start in the 36-character text form.
constexpr std::array<size_t, 16> digitPairStarts{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};

} // namespace

Uuid Uuid::random() {
    registerForkHandler();
    thread_local Pool pool;
    const unsigned generation = forkGeneration.load(std::memory_order_relaxed);
    if (pool.generation != generation) {
        pool.generation = generation;
        pool.used = Pool::size;
    }
    Bytes bytes;
    if (pool.used + bytes.size() > Pool::size) pool.refill();
    std::memcpy(bytes.data(), pool.bytes + pool.used, bytes.size());
    pool.used += bytes.size();
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

Uuid Uuid::timeOrdered() {
    Bytes bytes = random().bytes();
    const auto milliseconds = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    for (size_t index = 0; index < 6; ++index) bytes[index] = static_cast<uint8_t>(milliseconds >> (8 * (5 - index)));
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x70);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    Bytes bytes;
    int invalid = 0; // negative once any digit is not one
    for (size_t index = 0; index < bytes.size(); ++index) {
        const int high = hexValues[static_cast<unsigned char>(text[digitPairStarts[index]])];
        const int low = hexValues[static_cast<unsigned char>(text[digitPairStarts[index] + 1])];
        invalid |= high | low;
        bytes[index] = static_cast<uint8_t>(high << 4 | low);
    }
    if (invalid < 0) return std::nullopt;
    return Uuid(bytes);
}

Uuid Uuid::fromDigest(const std::array<uint8_t, 32>& digest) {
    Bytes bytes;
    std::memcpy(bytes.data(), digest.data(), bytes.size());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::string Uuid::string() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes_[i] >> 4]);
        out.push_back(digits[bytes_[i] & 0x0F]);
    }
    return out;
}

bool Uuid::isNil() const {
    for (uint8_t b : bytes_)
        if (b != 0) return false;
    return true;
}

} // namespace oxa

size_t std::hash<oxa::Uuid>::operator()(const oxa::Uuid& id) const noexcept {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, id.bytes().data(), 8);
    std::memcpy(&b, id.bytes().data() + 8, 8);
    return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ULL));
}
