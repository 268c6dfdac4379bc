/*
 * Hashes bytes with OpenSSL's one-shot EVP digest and writes bytes as lower-case hex; sha256Hex
 * chains the two.
 */
#include "support/Sha256.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace oxa {

Sha256Digest sha256(std::string_view bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. Any other result, or a length other than 32, throws, so no
    // partly filled digest is returned.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("SHA-256 is unavailable.");
    return digest;
}

std::string hexLower(const uint8_t* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High four bits first: 0xAF gives "af".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

std::string sha256Hex(std::string_view bytes) {
    const Sha256Digest digest = sha256(bytes);
    return hexLower(digest.data(), digest.size());
}

} // namespace oxa
