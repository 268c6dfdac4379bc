#include "app/platform/KeychainSessionRefreshTokenStore.h"

#include "support/ApplicationID.h"
#include "support/Log.h"
#include "support/Text.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

namespace oxa {
namespace {

const char* const legacyAccounts[] = {"OXAPOKER_SESSION_CREDENTIALS", "OXAPOKER_ACCESS_TOKEN",
                                      "OXAPOKER_REFRESH_TOKEN"};

auto keychainLog() { return log::category("SessionKeychain"); }

// Runs one keyring job to its end. Never with the plaintext fallback.
QCoro::Task<void> runJob(QKeychain::Job& job, const QString& key) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

KeychainSessionRefreshTokenStore::KeychainSessionRefreshTokenStore()
    : KeychainSessionRefreshTokenStore(
          QString::fromUtf8(applicationID.data(), static_cast<qsizetype>(applicationID.size()))) {}

KeychainSessionRefreshTokenStore::KeychainSessionRefreshTokenStore(QString service) : service_(std::move(service)) {}

QCoro::Task<std::shared_ptr<SessionTask>> KeychainSessionRefreshTokenStore::takeTurn() {
    const std::shared_ptr<SessionTask> previous = std::exchange(last_, std::make_shared<SessionTask>());
    std::shared_ptr<SessionTask> mine = last_;
    if (previous) co_await previous;
    co_return mine;
}

QCoro::Task<std::optional<std::string>> KeychainSessionRefreshTokenStore::refreshToken() {
    const std::shared_ptr<SessionTask> turn = co_await takeTurn();
    co_await removeLegacyItems();
    QKeychain::ReadPasswordJob job(service_);
    co_await runJob(job, QString::fromLatin1(account));
    std::optional<std::string> token;
    if (job.error() == QKeychain::NoError) {
        const QByteArray data = job.binaryData();
        const std::string text(data.constData(), static_cast<size_t>(data.size()));
        if (!text.empty() && text::isValidUTF8(text)) token = text;
    } else if (job.error() != QKeychain::EntryNotFound) {
        keychainLog()->warn("The refresh token cannot be read from the keyring: {}", job.errorString().toStdString());
    }
    turn->finish();
    co_return token;
}

QCoro::Task<bool> KeychainSessionRefreshTokenStore::saveRefreshToken(std::string token) {
    const std::shared_ptr<SessionTask> turn = co_await takeTurn();
    bool stored = false;
    if (!token.empty() && text::isValidUTF8(token)) {
        QKeychain::WritePasswordJob job(service_);
        job.setTextData(QString::fromStdString(token));
        co_await runJob(job, QString::fromLatin1(account));
        stored = job.error() == QKeychain::NoError;
        if (!stored)
            keychainLog()->warn("The refresh token cannot be kept in the keyring: {}",
                                   job.errorString().toStdString());
    }
    turn->finish();
    co_return stored;
}

QCoro::Task<void> KeychainSessionRefreshTokenStore::clearRefreshToken() {
    const std::shared_ptr<SessionTask> turn = co_await takeTurn();
    QKeychain::DeletePasswordJob job(service_);
    co_await runJob(job, QString::fromLatin1(account));
    co_await removeLegacyItems();
    turn->finish();
}

QCoro::Task<void> KeychainSessionRefreshTokenStore::removeLegacyItems() {
    for (const char* legacy : legacyAccounts) {
        QKeychain::DeletePasswordJob job(service_);
        co_await runJob(job, QString::fromLatin1(legacy));
    }
}

} // namespace oxa
