#pragma once

#include "application/session/SessionRefreshTokenStoring.h"
#include "application/session/SessionTask.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The refresh token in the user's keyring, through the Secret Service (QtKeychain): one item
// with the application's id as service and "OXAPOKER_SESSION_REFRESH_TOKEN" as key, holding
// the token's UTF-8 text. There is never a plaintext fallback: when no Secret Service answers
// (or it refuses), a save answers false and the session lasts only for this run.
//
// Operations run strictly one after another in the order they were asked for. Items of earlier
// versions ("OXAPOKER_SESSION_CREDENTIALS", "OXAPOKER_ACCESS_TOKEN", "OXAPOKER_REFRESH_TOKEN")
// are deleted at every read and every clear. The token is never held in memory here.
class KeychainSessionRefreshTokenStore final : public SessionRefreshTokenStoring {
public:
    static constexpr const char* account = "OXAPOKER_SESSION_REFRESH_TOKEN";

    // Items under the application's id; tests name a service of their own.
    KeychainSessionRefreshTokenStore();
    explicit KeychainSessionRefreshTokenStore(QString service);

    QCoro::Task<std::optional<std::string>> refreshToken() override;
    QCoro::Task<bool> saveRefreshToken(std::string token) override;
    QCoro::Task<void> clearRefreshToken() override;

private:
    // Waits for the operations asked for before; the returned task is ended when this one is.
    QCoro::Task<std::shared_ptr<SessionTask>> takeTurn();
    QCoro::Task<void> removeLegacyItems();

    QString service_;
    std::shared_ptr<SessionTask> last_;
};

} // namespace oxa
