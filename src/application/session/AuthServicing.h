#pragma once

#include "application/session/SessionAuthenticating.h"
#include "domain/account/SessionStatusPayload.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace oxa {

// The sign-in service as the session store holds it: the session's authenticator, plus the
// hosted sign-in and the display-name change.
class AuthServicing : public SessionAuthenticating {
public:
    virtual QCoro::Task<AuthSessionPayload> signIn() = 0;
    virtual QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string> displayName) = 0;
};

} // namespace oxa
