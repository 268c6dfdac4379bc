#pragma once

#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "application/coach/live/OxaLivePolicyProviding.h"
#include "application/coach/contract/OxaManifest.h"
#include "application/coach/layer/OxaParticipationPersisting.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "application/settings/AppSettings.h"
#endif

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The four small ports of an account's coach layer over its settings and app model, made once
// by the coach integration. Main thread.

// The resting participation in the account's preferences. Live is never stored: a restart or a
// new layer of the account starts in Listen or Silent.
class OxaAppParticipationStore final : public OxaParticipationPersisting {
public:
    explicit OxaAppParticipationStore(std::shared_ptr<AppSettings> settings) : settings_(std::move(settings)) {}

    OxaParticipationState load() override;
    // The settings store nothing (and save nothing) when the value is already the stored one.
    void save(OxaParticipationState state) override;

private:
    std::shared_ptr<AppSettings> settings_;
};

// The player's consent to Live: the stored answer, else the app model's consent question. It
// never writes the consent itself: the question's answer does.
class OxaAppLiveConsent final : public OxaLiveConsentProviding {
public:
    // The app model is held weakly: it belongs to the account context, which outlives the
    // layer; without it the consent is not given.
    OxaAppLiveConsent(std::shared_ptr<AppSettings> settings, AppModel& appModel)
        : settings_(std::move(settings)), appModel_(&appModel) {}

    bool hasConsented() const override { return settings_->oxaLiveModeConsentAccepted(); }
    QCoro::Task<bool> requestConsent() override;

private:
    std::shared_ptr<AppSettings> settings_;
    QPointer<AppModel> appModel_;
};

// Live may start when the settings have it switched on.
class OxaAppLivePolicy final : public OxaLivePolicyProviding {
public:
    static constexpr std::string_view liveTurnedOff = "Live conversations are turned off in Settings.";

    explicit OxaAppLivePolicy(std::shared_ptr<AppSettings> settings) : settings_(std::move(settings)) {}

    bool isLiveAvailable() const override { return !liveUnavailableReason(); }
    std::optional<std::string> liveUnavailableReason() const override;

private:
    std::shared_ptr<AppSettings> settings_;
};

// The manifest decoded once for the account; never rebuilt while the account is signed in.
class OxaAppManifestProvider final : public OxaManifestProviding {
public:
    explicit OxaAppManifestProvider(OxaManifest stored) : stored_(std::move(stored)) {}

    OxaManifest manifest() const override { return stored_; }

private:
    OxaManifest stored_;
};

} // namespace oxa
