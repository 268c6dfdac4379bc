#pragma once

#include "Service.h"
#include "ServiceState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace devservice {

// The accounts and their sessions, kept in "users.json" and "tokens.json". Users are stored in
// their wire form (id, email, display_name, role, status, created_at, last_login_at). Tokens
// and sign-in codes are kept only as fingerprints, so the folder holds no usable secret. A
// fresh folder starts with a player ("player@oxapoker.test") and an administrator
// ("admin@oxapoker.test").
class Accounts {
public:
    struct IssuedSession {
        QString accessToken;
        QString refreshToken;
    };

    explicit Accounts(const ServiceState& state);

    QJsonArray users() const;
    std::optional<QJsonObject> user(const QString& id) const;
    std::optional<QJsonObject> userByEmail(const QString& email) const;
    // Creates the account of that e-mail address or changes it: "role", "status" and
    // "display_name" (null removes it) when given.
    QJsonObject upsert(const QString& email, const QJsonObject& fields);
    // Changes an existing account the same way; none when there is no such account.
    std::optional<QJsonObject> update(const QString& id, const QJsonObject& fields);
    void recordLogin(const QString& id);

    // A single-use sign-in code for the account, kept with the PKCE challenge of the sign-in
    // that asked for it.
    QString createSignInCode(const QString& userID, const QString& codeChallenge);
    // The account of an unused code whose challenge is the S256 of `codeVerifier`; none for any
    // other code or verifier. The code is used up either way.
    std::optional<QString> redeemCode(const QString& code, const QString& codeVerifier);

    // base64url (no padding) of the SHA-256 of the verifier: PKCE's S256 challenge.
    static QString challengeOf(const QString& codeVerifier);

    IssuedSession issueSession(const QString& userID);
    // Trades a live refresh token for a new session; the old refresh token and its access
    // tokens stop working (rotation). None for an unknown or revoked token.
    std::optional<std::pair<QString, IssuedSession>> rotate(const QString& refreshToken);
    // Ends the session of a refresh token, its access tokens included. Unknown tokens are fine.
    void revoke(const QString& refreshToken);
    std::optional<QString> userForAccessToken(const QString& accessToken) const;
    // Every access token (of one account, or of all when the id is empty) stops working, as if
    // it had expired; the refresh tokens stay.
    void expireAccessTokens(const QString& userID);

    // {"access_token", "refresh_token", "token_type": "bearer", "user"}.
    static QJsonObject sessionPayload(const IssuedSession& session, const QJsonObject& user);

private:
    void saveUsers() const;
    void saveTokens() const;

    const ServiceState& state_;
    QJsonArray users_;
    QJsonObject access_;
    QJsonObject refresh_;
    QJsonObject codes_;
};

// The account a request's bearer token belongs to, or the answer that refuses the request:
// 401 without a token or with one that is unknown or expired, 403 for a disabled account.
std::variant<QJsonObject, ServiceReply> authenticate(const ServiceRequest& request, const Accounts& accounts);
// The same, and 403 for an account whose role is not "admin".
std::variant<QJsonObject, ServiceReply> authenticateAdmin(const ServiceRequest& request, const Accounts& accounts);

} // namespace devservice
