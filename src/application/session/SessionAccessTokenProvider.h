#pragma once

#include "application/coach/channel/OxaAccessTokenProviding.h"
#include "application/session/SessionLifecycle.h"
#include "domain/account/SessionOwner.h"

#include <memory>
#include <optional>

namespace oxa {

// The coach's token source: bound to the session that was current when it was made, it gives
// tokens of that session only. Once the session ends or another user signs in, every call
// fails with notSignedIn; the coach gets a new provider with the new account's context.
class SessionAccessTokenProvider final : public OxaAccessTokenProviding {
public:
    // Bound to the lifecycle's current owner of this moment (none while nobody is signed in).
    explicit SessionAccessTokenProvider(std::shared_ptr<SessionLifecycle> lifecycle);
    SessionAccessTokenProvider(std::shared_ptr<SessionLifecycle> lifecycle, std::optional<SessionOwner> owner);

    const std::optional<SessionOwner>& owner() const { return owner_; }

    QCoro::Task<std::string> accessToken() override;
    QCoro::Task<std::string> refreshedAccessToken() override;

private:
    std::shared_ptr<SessionLifecycle> lifecycle_;
    std::optional<SessionOwner> owner_;
};

} // namespace oxa
