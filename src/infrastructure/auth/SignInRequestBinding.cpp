/*
 * Makes the random values of one sign-in and puts them on its start page. The verifier stays in
 * this object; the URL carries its hash.
 */
#include "infrastructure/auth/SignInRequestBinding.h"

#include "support/Base64.h"
#include "support/Sha256.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <array>

namespace oxa {
namespace {

// Bytes must be a multiple of 4, as the array holds Bytes / 4 whole words: 32 bytes fill 8.
template <std::size_t Bytes>
std::string randomText() {
    std::array<quint32, Bytes / 4> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return base64::encodeURLSafeNoPadding(std::string_view(reinterpret_cast<const char*>(words.data()), Bytes));
}

} // namespace

SignInRequestBinding SignInRequestBinding::random() { return SignInRequestBinding{randomText<16>(), randomText<32>()}; }

std::string SignInRequestBinding::codeChallenge() const {
    // Hashes the verifier's text, not the bytes it encodes.
    const Sha256Digest digest = sha256(codeVerifier);
    return base64::encodeURLSafeNoPadding(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

QUrl SignInRequestBinding::startURL(QUrl startPage) const {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), QString::fromStdString(state));
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromStdString(codeChallenge()));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Replaces any query the page already had.
    startPage.setQuery(query);
    return startPage;
}

} // namespace oxa
