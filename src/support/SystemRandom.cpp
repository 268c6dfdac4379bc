/*
 * Fills a buffer from getrandom, looping until the whole size is written.
 */
#include "support/SystemRandom.h"

#include <cerrno>
#include <stdexcept>
#include <sys/random.h>

namespace oxa {

void fillWithSystemRandomBytes(void* bytes, size_t size) {
    auto* next = static_cast<unsigned char*>(bytes);
    size_t filled = 0;
    while (filled < size) {
        // getrandom may return fewer bytes than asked, so each call continues at the first
        // unfilled byte; an interrupted call is repeated.
        const ssize_t n = getrandom(next + filled, size - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("The system random source is unavailable.");
        }
        filled += static_cast<size_t>(n);
    }
}

} // namespace oxa
