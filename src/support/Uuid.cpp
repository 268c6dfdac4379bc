#include "support/Uuid.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <sys/random.h>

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
        size_t filled = 0;
        while (filled < size) {
            const ssize_t n = getrandom(bytes + filled, size - filled, 0);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error("The system random source is unavailable.");
            }
            filled += static_cast<size_t>(n);
        }
        used = 0;
    }
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes;
    size_t b = 0;
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[b++] = static_cast<uint8_t>(hi << 4 | lo);
        i += 2;
    }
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
