/*
 * Runs each account operation by building a short-lived hosted-auth client over the shared API
 * client and awaiting its one request. Sign-in takes more steps: a random binding supplies the
 * state and verifier, the browser session waits for the callback with that state, the callback is
 * checked, and its code is then redeemed.
 */
#include "infrastructure/auth/AuthService.h"

#include "application/service/APIClientError.h"
#include "infrastructure/auth/SignInRequestBinding.h"
#include "infrastructure/service/APIEndpoints.h"

namespace oxa {

AuthService::AuthService(APIClient& apiClient, HostedAuthenticationSession& authenticationSession)
    : apiClient_(&apiClient), authenticationSession_(&authenticationSession) {}

HostedAuthClient<ServiceAuthTransport> AuthService::client() const {
    return HostedAuthClient<ServiceAuthTransport>(ServiceAuthTransport(*apiClient_), std::string(clientLabel));
}

QCoro::Task<AuthSessionPayload> AuthService::signIn() {
    // The binding stays in the coroutine frame for the whole browser wait, because the verifier
    // sent at the end must belong to the challenge in the start URL.
    const SignInRequestBinding binding = SignInRequestBinding::random();
    const std::string startURL = binding.startURL(apiEndpointURL("auth/start")).toString(QUrl::FullyEncoded).toStdString();
    QCoro::Task<std::string> signingIn =
        authenticationSession_->authenticate(startURL, std::string(callbackURLScheme), binding.state);
    const std::string callbackURL = co_await signingIn;
    // Redeeming parses the same URL again and would fail with HostedAuthCallbackError; checking
    // here first gives the caller an APIClientError instead.
    validateCallback(callbackURL);
    // A named local, since the client's coroutine reads its own members and so needs the client
    // alive until the await ends.
    auto client = this->client();
    QCoro::Task<AuthSessionPayload> redeeming = client.redeem(callbackURL, binding.codeVerifier);
    co_return co_await redeeming;
}

QCoro::Task<AuthSessionPayload> AuthService::refresh(std::string refreshToken) {
    auto client = this->client();
    QCoro::Task<AuthSessionPayload> refreshing = client.refresh(std::move(refreshToken));
    co_return co_await refreshing;
}

QCoro::Task<void> AuthService::logout(std::string refreshToken) {
    auto client = this->client();
    QCoro::Task<void> loggingOut = client.logout(std::move(refreshToken));
    co_await loggingOut;
}

QCoro::Task<SessionStatusPayload> AuthService::updateDisplayName(std::optional<std::string> displayName) {
    auto client = this->client();
    QCoro::Task<SessionStatusPayload> updating = client.updateProfile(std::move(displayName));
    co_return co_await updating;
}

void AuthService::validateCallback(const std::string& url) {
    try {
        // Only the failure matters here, so the code itself is dropped.
        HostedAuthCallback::code(url);
    } catch (const HostedAuthCallbackError& error) {
        // An exception thrown inside this handler is not caught by the handler below, so the 401
        // errors leave unchanged.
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
