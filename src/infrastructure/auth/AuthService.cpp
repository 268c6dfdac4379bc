#include "infrastructure/auth/AuthService.h"

#include "application/service/APIClientError.h"
#include "infrastructure/service/APIEndpoints.h"

namespace oxa {

AuthService::AuthService(APIClient& apiClient, HostedAuthenticationSession& authenticationSession)
    : apiClient_(&apiClient), authenticationSession_(&authenticationSession) {}

HostedAuthClient<ServiceAuthTransport> AuthService::client() const {
    return HostedAuthClient<ServiceAuthTransport>(ServiceAuthTransport(*apiClient_), std::string(clientLabel));
}

QCoro::Task<AuthSessionPayload> AuthService::signIn() {
    const std::string startURL = apiEndpointURL("auth/start").toString(QUrl::FullyEncoded).toStdString();
    const std::string callbackURL =
        co_await authenticationSession_->authenticate(startURL, std::string(callbackURLScheme));
    validateCallback(callbackURL);
    auto redeeming = client();
    co_return co_await redeeming.redeem(callbackURL);
}

QCoro::Task<AuthSessionPayload> AuthService::refresh(std::string refreshToken) {
    auto refreshing = client();
    co_return co_await refreshing.refresh(std::move(refreshToken));
}

QCoro::Task<void> AuthService::logout(std::string refreshToken) {
    auto loggingOut = client();
    co_await loggingOut.logout(std::move(refreshToken));
}

QCoro::Task<SessionStatusPayload> AuthService::updateDisplayName(std::optional<std::string> displayName) {
    auto updating = client();
    co_return co_await updating.updateProfile(std::move(displayName));
}

void AuthService::validateCallback(const std::string& url) {
    try {
        HostedAuthCallback::code(url);
    } catch (const HostedAuthCallbackError& error) {
        if (const auto* provider = std::get_if<HostedAuthCallbackError::Provider>(&error.value())) {
            if (provider->error == "authentication_cancelled")
                throw APIClientError::api(401, "authentication_cancelled", "Sign in was cancelled.", {}, std::nullopt);
            throw APIClientError::api(401, provider->error, "Sign in could not be completed.", {}, std::nullopt);
        }
        throw APIClientError::invalidResponse("The sign-in callback is invalid.", std::nullopt);
    } catch (const std::exception&) {
        throw APIClientError::invalidResponse("The sign-in callback is invalid.", std::nullopt);
    }
}

} // namespace oxa
