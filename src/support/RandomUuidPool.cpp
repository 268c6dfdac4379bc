#include "support/RandomUuidPool.h"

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

} // namespace

Uuid pooledRandomUuid() {
    registerForkHandler();
    thread_local Pool pool;
    const unsigned generation = forkGeneration.load(std::memory_order_relaxed);
    if (pool.generation != generation) {
        pool.generation = generation;
        pool.used = Pool::size;
    }
    Uuid::Bytes bytes;
    if (pool.used + bytes.size() > Pool::size) pool.refill();
    std::memcpy(bytes.data(), pool.bytes + pool.used, bytes.size());
    pool.used += bytes.size();
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

} // namespace oxa
