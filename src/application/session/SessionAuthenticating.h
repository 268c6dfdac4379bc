#pragma once

#include "domain/account/AuthSessionPayload.h"

#include <QCoro/QCoroTask>

#include <string>

namespace oxa {

// The service side of a session: exchanging a refresh token for new tokens, and revoking one.
// Called on the main thread; failures are the service client's errors.
class SessionAuthenticating {
public:
    virtual ~SessionAuthenticating() = default;
    virtual QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) = 0;
    virtual QCoro::Task<void> logout(std::string refreshToken) = 0;
};

} // namespace oxa
