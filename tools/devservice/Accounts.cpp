/*
 * Keeps the service's users, sessions and sign-in codes as JSON, loaded once from ServiceState and
 * written back after changes. Tokens and codes are stored under their fingerprint, and their plain
 * text is only handed to the caller that asked for them. A code from createSignInCode is traded by
 * redeemCode for a user id, which issueSession turns into an access and a refresh token. rotate
 * later replaces that pair. The authenticate functions turn a request's bearer token into a user
 * or an error reply.
 */
#include "Accounts.h"

#include <QCryptographicHash>

namespace devservice {
namespace {

const QString usersFile = QStringLiteral("users.json");
const QString tokensFile = QStringLiteral("tokens.json");

QJsonObject newUser(const QString& email, const QString& role) {
    return QJsonObject{{"id", newID()}, {"email", email}, {"role", role}, {"status", "active"}, {"created_at", nowText()}};
}

// Copies only the known fields, so an id or email among them is ignored. A role or status that is
// not a string leaves the old value in place.
void applyFields(QJsonObject& user, const QJsonObject& fields) {
    for (const char* key : {"role", "status"})
        if (fields.value(key).isString()) user[key] = fields.value(key);
    // There are three cases: without the key the name stays, a string replaces it, and anything
    // else, such as null, removes it.
    if (fields.contains("display_name")) {
        if (fields.value("display_name").isString())
            user["display_name"] = fields.value("display_name");
        else
            user.remove("display_name");
    }
}

} // namespace

Accounts::Accounts(const ServiceState& state) : state_(state) {
    users_ = state_.document(usersFile).value("users").toArray();
    const QJsonObject tokens = state_.document(tokensFile);
    access_ = tokens.value("access").toObject();
    refresh_ = tokens.value("refresh").toObject();
    codes_ = tokens.value("codes").toObject();
    // With no users loaded, one ordinary and one admin account are created. They are saved at once
    // so that their ids are the same after a restart.
    if (users_.isEmpty()) {
        users_.append(newUser("player@oxapoker.test", "user"));
        users_.append(newUser("admin@oxapoker.test", "admin"));
        saveUsers();
    }
}

void Accounts::saveUsers() const { state_.save(usersFile, QJsonObject{{"users", users_}}); }

// The three maps share one document, so a change to one has to write them all or the others would
// be lost from it.
void Accounts::saveTokens() const {
    state_.save(tokensFile, QJsonObject{{"access", access_}, {"refresh", refresh_}, {"codes", codes_}});
}

QJsonArray Accounts::users() const { return users_; }

// Returns a copy, so changing it does not touch the store; changes go through update.
std::optional<QJsonObject> Accounts::user(const QString& id) const {
    for (const QJsonValue& user : users_)
        if (user.toObject().value("id").toString() == id) return user.toObject();
    return std::nullopt;
}

std::optional<QJsonObject> Accounts::userByEmail(const QString& email) const {
    for (const QJsonValue& user : users_)
        if (user.toObject().value("email").toString().compare(email, Qt::CaseInsensitive) == 0) return user.toObject();
    return std::nullopt;
}

// An address that differs only in case finds the existing user, whose stored spelling stays. The
// result of update can be dereferenced because the id was just read from users_. A new user starts
// with the role "user", which fields may replace.
QJsonObject Accounts::upsert(const QString& email, const QJsonObject& fields) {
    if (auto existing = userByEmail(email)) return *update(existing->value("id").toString(), fields);
    QJsonObject user = newUser(email, "user");
    applyFields(user, fields);
    users_.append(user);
    saveUsers();
    return user;
}

std::optional<QJsonObject> Accounts::update(const QString& id, const QJsonObject& fields) {
    for (qsizetype i = 0; i < users_.size(); ++i) {
        QJsonObject user = users_[i].toObject();
        if (user.value("id").toString() != id) continue;
        applyFields(user, fields);
        // The object above is a copy, so without this line the change would be lost.
        users_[i] = user;
        saveUsers();
        return user;
    }
    return std::nullopt;
}

void Accounts::recordLogin(const QString& id) {
    for (qsizetype i = 0; i < users_.size(); ++i) {
        QJsonObject user = users_[i].toObject();
        if (user.value("id").toString() != id) continue;
        user["last_login_at"] = nowText();
        users_[i] = user;
        saveUsers();
    }
}

QString Accounts::createSignInCode(const QString& userID, const QString& codeChallenge) {
    const QString code = newToken();
    codes_[fingerprint(code)] = QJsonObject{
        {"user_id", userID}, {"code_challenge", codeChallenge}, {"used", false}, {"created_at", nowText()}};
    saveTokens();
    return code;
}

std::optional<QString> Accounts::redeemCode(const QString& code, const QString& codeVerifier) {
    const QString key = fingerprint(code);
    QJsonObject entry = codes_.value(key).toObject();
    // An unknown code gives an empty object and is refused the same way as a used one.
    if (entry.isEmpty() || entry.value("used").toBool()) return std::nullopt;
    // The code is marked and saved before the verifier is checked, so a wrong verifier uses it up
    // as well and there is no second try.
    entry["used"] = true;
    codes_[key] = entry;
    saveTokens();
    const QString challenge = entry.value("code_challenge").toString();
    if (challenge.isEmpty() || codeVerifier.isEmpty() || challengeOf(codeVerifier) != challenge) return std::nullopt;
    return entry.value("user_id").toString();
}

// This is the S256 method of PKCE: the SHA-256 digest in URL-safe Base64 without padding. The 32
// bytes always give 43 characters, and a challenge that kept its trailing = would never match.
QString Accounts::challengeOf(const QString& codeVerifier) {
    const QByteArray digest = QCryptographicHash::hash(codeVerifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

Accounts::IssuedSession Accounts::issueSession(const QString& userID) {
    IssuedSession session{newToken(), newToken()};
    const QString refreshKey = fingerprint(session.refreshToken);
    refresh_[refreshKey] = QJsonObject{{"user_id", userID}, {"revoked", false}, {"created_at", nowText()}};
    // The access entry records the fingerprint of its refresh token; revoke finds the access
    // tokens of a session through it.
    access_[fingerprint(session.accessToken)] =
        QJsonObject{{"user_id", userID}, {"refresh", refreshKey}, {"expired", false}, {"created_at", nowText()}};
    saveTokens();
    return session;
}

// A refresh token works once: it is revoked before the new pair is issued, which also ends the
// access tokens made with it. An unknown or already revoked token gives no value.
std::optional<std::pair<QString, Accounts::IssuedSession>> Accounts::rotate(const QString& refreshToken) {
    const QJsonObject entry = refresh_.value(fingerprint(refreshToken)).toObject();
    if (entry.isEmpty() || entry.value("revoked").toBool()) return std::nullopt;
    const QString userID = entry.value("user_id").toString();
    revoke(refreshToken);
    return std::pair{userID, issueSession(userID)};
}

void Accounts::revoke(const QString& refreshToken) {
    const QString key = fingerprint(refreshToken);
    if (!refresh_.contains(key)) return;
    QJsonObject entry = refresh_.value(key).toObject();
    // The entry is kept and marked, not removed, and rotate refuses it from then on.
    entry["revoked"] = true;
    refresh_[key] = entry;
    for (auto it = access_.begin(); it != access_.end(); ++it) {
        QJsonObject token = it.value().toObject();
        if (token.value("refresh").toString() != key) continue;
        token["expired"] = true;
        it.value() = token;
    }
    saveTokens();
}

// Expiry is a flag set by revoke and expireAccessTokens; it is not worked out from created_at.
std::optional<QString> Accounts::userForAccessToken(const QString& accessToken) const {
    const QJsonObject entry = access_.value(fingerprint(accessToken)).toObject();
    if (entry.isEmpty() || entry.value("expired").toBool()) return std::nullopt;
    return entry.value("user_id").toString();
}

// An empty userID expires the access tokens of all users. Refresh tokens are left alone, so a
// client can still get a new pair through rotate.
void Accounts::expireAccessTokens(const QString& userID) {
    for (auto it = access_.begin(); it != access_.end(); ++it) {
        QJsonObject token = it.value().toObject();
        if (!userID.isEmpty() && token.value("user_id").toString() != userID) continue;
        token["expired"] = true;
        it.value() = token;
    }
    saveTokens();
}

QJsonObject Accounts::sessionPayload(const IssuedSession& session, const QJsonObject& user) {
    return QJsonObject{{"access_token", session.accessToken},
                       {"refresh_token", session.refreshToken},
                       {"token_type", "bearer"},
                       {"user", user}};
}

// Returns the user, or the reply to send instead: 401 when the token is missing or does not lead
// to a user, 403 when the account is not active. The status is read from the store on each call,
// so a disabled user is refused even with a live token.
std::variant<QJsonObject, ServiceReply> authenticate(const ServiceRequest& request, const Accounts& accounts) {
    const QByteArray authorization = request.header("Authorization");
    // "Bearer " is seven bytes long, so a header of exactly that size carries no token.
    if (!authorization.startsWith("Bearer ") || authorization.size() == 7)
        return ServiceReply::error(401, "access_missing", "Sign in to use this service.");
    const auto userID = accounts.userForAccessToken(QString::fromUtf8(authorization.mid(7)));
    const auto user = userID ? accounts.user(*userID) : std::nullopt;
    if (!user) return ServiceReply::error(401, "invalid_access_token", "Your session has expired. Please sign in again.");
    if (user->value("status").toString() != "active")
        return ServiceReply::error(403, "user_disabled", "This account has been disabled.");
    return *user;
}

std::variant<QJsonObject, ServiceReply> authenticateAdmin(const ServiceRequest& request, const Accounts& accounts) {
    auto caller = authenticate(request, accounts);
    // The role is checked only when a user came back; an error reply from authenticate passes
    // through unchanged.
    if (const auto* user = std::get_if<QJsonObject>(&caller); user && user->value("role").toString() != "admin")
        return ServiceReply::error(403, "admin_required", "Administrator access is required.");
    return caller;
}

} // namespace devservice
