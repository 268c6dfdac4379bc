/*
 * Hands out access tokens for one fixed session owner by asking the shared lifecycle. The owner is
 * set at construction and passed with each request, and a missing owner or token becomes the same
 * notSignedIn error.
 */
#include "application/session/SessionAccessTokenProvider.h"

#include "application/coach/contract/OxaChannelError.h"

namespace oxa {

// Reads the owner through the member because the parameter has already been moved from. This
// relies on lifecycle_ being declared before owner_, and on a non-null lifecycle.
SessionAccessTokenProvider::SessionAccessTokenProvider(std::shared_ptr<SessionLifecycle> lifecycle)
    : lifecycle_(std::move(lifecycle)), owner_(lifecycle_->currentOwner()) {}

SessionAccessTokenProvider::SessionAccessTokenProvider(std::shared_ptr<SessionLifecycle> lifecycle,
                                                       std::optional<SessionOwner> owner)
    : lifecycle_(std::move(lifecycle)), owner_(std::move(owner)) {}

QCoro::Task<std::string> SessionAccessTokenProvider::accessToken() {
    // Must precede the dereference of owner_ below.
    if (!owner_) throw OxaChannelError::notSignedIn();
    const std::optional<std::string> token = co_await lifecycle_->accessToken(*owner_);
    if (!token) throw OxaChannelError::notSignedIn();
    co_return *token;
}

QCoro::Task<std::string> SessionAccessTokenProvider::refreshedAccessToken() {
    if (!owner_) throw OxaChannelError::notSignedIn();
    const std::optional<std::string> token = co_await lifecycle_->refreshedAccessToken(*owner_);
    if (!token) throw OxaChannelError::notSignedIn();
    co_return *token;
}

} // namespace oxa
