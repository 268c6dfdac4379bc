/*
 * Reads and saves the display name through a session store held by QPointer, which becomes null
 * once the store is destroyed.
 */
#include "application/settings/DisplayNameSaving.h"

#include "application/session/SessionStore.h"
#include "domain/account/DisplayName.h"

namespace oxa {

SessionDisplayNameSaving::SessionDisplayNameSaving(QPointer<SessionStore> store) : store_(std::move(store)) {}

std::optional<std::string> SessionDisplayNameSaving::displayName() const {
    if (!store_ || !store_->user()) return std::nullopt;
    return store_->user()->displayName;
}

std::optional<std::string> SessionDisplayNameSaving::normalizedDisplayName(const std::string& text) const {
    return DisplayName::normalize(text);
}

QCoro::Task<std::optional<std::string>> SessionDisplayNameSaving::updateDisplayName(std::optional<std::string> name) {
    const QPointer<SessionStore> store = store_;
    // With the store gone, nothing is saved and the result is empty.
    if (!store) co_return std::nullopt;
    auto saving = store->updateDisplayName(std::move(name));
    // No member is read after this wait, so resuming does not depend on this object.
    co_return co_await std::move(saving);
}

} // namespace oxa
