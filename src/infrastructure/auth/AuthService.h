#pragma once

#include "application/session/AuthServicing.h"
#include "infrastructure/auth/HostedAuthClient.h"
#include "infrastructure/auth/HostedAuthenticationSession.h"
#include "infrastructure/auth/ServiceAuthTransport.h"
#include "infrastructure/service/APIClient.h"

#include <string>
#include <string_view>

namespace oxa {

// The application's one door to the hosted account service: the hosted sign-in (the start
// page in the browser, then the code of its callback redeemed), the session's token refresh
// and logout, and the display-name change. Every call goes through the API client and fails
// with APIClientError. Lives on the main thread for the life of the process.
class AuthService final : public AuthServicing {
public:
    // The client platform named in redeem and refresh requests.
    static constexpr std::string_view clientLabel = "Linux";
    static constexpr std::string_view callbackURLScheme = "oxapoker";

    AuthService(APIClient& apiClient, HostedAuthenticationSession& authenticationSession);

    // Opens "auth/start" with a fresh state and PKCE challenge, waits for the callback that
    // brings that state back, and redeems its code with the challenge's verifier.
    QCoro::Task<AuthSessionPayload> signIn() override;
    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override;
    QCoro::Task<void> logout(std::string refreshToken) override;
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string> displayName) override;

    // Reads the callback's code, with the callback's own failures as the API client's errors:
    // "authentication_cancelled" as api 401 "Sign in was cancelled.", any other reported error
    // as api 401 with that code and "Sign in could not be completed.", anything else as
    // invalidResponse "The sign-in callback is invalid.".
    static void validateCallback(const std::string& url);

    HostedAuthenticationSession& authenticationSession() const { return *authenticationSession_; }

private:
    HostedAuthClient<ServiceAuthTransport> client() const;

    APIClient* apiClient_;
    HostedAuthenticationSession* authenticationSession_;
};

} // namespace oxa
