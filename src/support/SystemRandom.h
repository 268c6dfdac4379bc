#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace oxa {

// The project's one random source: the kernel's (getrandom), which blocks only until the
// kernel's pool is first seeded at boot. Fills `size` bytes at `bytes`; throws
// std::runtime_error when the source is unavailable.
void fillWithSystemRandomBytes(void* bytes, size_t size);

// Uniform random bits from the system random source, drawn a batch at a time, for the standard
// library's shuffles and distributions. One per thread.
class SystemRandomBits {
public:
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()() {
        if (next_ == buffer_.size()) {
            fillWithSystemRandomBytes(buffer_.data(), sizeof(buffer_));
            next_ = 0;
        }
        return buffer_[next_++];
    }

private:
    std::array<result_type, 64> buffer_{};
    size_t next_ = buffer_.size();
};

} // namespace oxa
