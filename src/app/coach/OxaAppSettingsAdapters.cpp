/*
 * Bridges the account's settings and app model to the coach's ports: participation is reduced to
 * its resting state both when read and when saved, and consent is asked for only when none is
 * stored.
 */
#include "app/coach/OxaAppSettingsAdapters.h"

namespace oxa {

OxaParticipationState OxaAppParticipationStore::load() {
    return restingState(settings_->oxaParticipationState());
}

void OxaAppParticipationStore::save(OxaParticipationState state) {
    settings_->storeOxaParticipationState(restingState(state));
}

QCoro::Task<bool> OxaAppLiveConsent::requestConsent() {
    if (settings_->oxaLiveModeConsentAccepted()) co_return true;
    if (!appModel_) co_return false;
    co_return co_await appModel_->oxaLiveConsent().ask();
}

std::optional<std::string> OxaAppLivePolicy::liveUnavailableReason() const {
    if (settings_->oxaLiveModeEnabled()) return std::nullopt;
    return std::string(liveTurnedOff);
}

} // namespace oxa
