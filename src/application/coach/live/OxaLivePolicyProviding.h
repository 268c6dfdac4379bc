#pragma once

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace oxa {

// Whether the account's settings allow Live, and why not when they do not.
class OxaLivePolicyProviding {
public:
    virtual ~OxaLivePolicyProviding() = default;
    virtual bool isLiveAvailable() const = 0;
    virtual std::optional<std::string> liveUnavailableReason() const = 0;
};

// The player's consent to Live: given once, asked for when missing.
class OxaLiveConsentProviding {
public:
    virtual ~OxaLiveConsentProviding() = default;
    virtual bool hasConsented() const = 0;
    // True at once when already given; otherwise asks the player and gives the answer.
    virtual QCoro::Task<bool> requestConsent() = 0;
};

} // namespace oxa
