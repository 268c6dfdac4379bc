#pragma once

#include "application/session/SessionAuthenticating.h"
#include "domain/account/AuthSessionPayload.h"
#include "domain/account/SessionStatusPayload.h"
#include "infrastructure/auth/HostedAuthCallback.h"
#include "infrastructure/auth/HostedAuthRequest.h"
#include "support/Json.h"

#include <QCoro/QCoroTask>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace oxa {

// The answer to a logout: any object whose values are all booleans; read and dropped.
struct HostedAuthLogoutAnswer {};
void from_json(const Json& json, HostedAuthLogoutAnswer& value);

// A request with a body that is a flat object of texts.
HostedAuthRequest hostedAuthBodyRequest(std::string path, std::string method,
                                        const std::map<std::string, std::string>& body, bool authenticated);

// The wire format of the hosted account service: the path, method and body of each account
// operation and the answer it decodes. A Transport performs one request and decodes its answer:
//
//     template <class T> QCoro::Task<T> send(HostedAuthRequest request);
//
// failing with its own errors, which pass through unchanged; a transport that is shared is given
// as a reference type (HostedAuthClient<URLSessionHostedAuthTransport&>). Every operation sends
// exactly one request; nothing is retried here.
template <class Transport>
class HostedAuthClient final : public SessionAuthenticating {
public:
    HostedAuthClient(Transport transport, std::string clientLabel)
        : transport_(std::forward<Transport>(transport)), clientLabel_(std::move(clientLabel)) {}

    // Redeems the code of a sign-in callback with the PKCE verifier of the sign-in that asked
    // for it. An unacceptable callback fails with HostedAuthCallbackError before anything is sent.
    QCoro::Task<AuthSessionPayload> redeem(std::string callbackURL, std::string codeVerifier) {
        HostedAuthRequest request = hostedAuthBodyRequest("auth/redeem", "POST",
                                                          {{"code", HostedAuthCallback::code(callbackURL)},
                                                           {"client_label", clientLabel_},
                                                           {"code_verifier", codeVerifier}},
                                                          false);
        QCoro::Task<AuthSessionPayload> sending = transport_.template send<AuthSessionPayload>(std::move(request));
        co_return co_await sending;
    }

    QCoro::Task<AuthSessionPayload> refresh(std::string refreshToken) override {
        HostedAuthRequest request = hostedAuthBodyRequest(
            "auth/refresh", "POST", {{"refresh_token", refreshToken}, {"client_label", clientLabel_}}, false);
        QCoro::Task<AuthSessionPayload> sending = transport_.template send<AuthSessionPayload>(std::move(request));
        co_return co_await sending;
    }

    QCoro::Task<void> logout(std::string refreshToken) override {
        HostedAuthRequest request =
            hostedAuthBodyRequest("auth/logout", "POST", {{"refresh_token", refreshToken}}, false);
        QCoro::Task<HostedAuthLogoutAnswer> sending = transport_.template send<HostedAuthLogoutAnswer>(std::move(request));
        co_await sending;
    }

    QCoro::Task<SessionStatusPayload> currentUser() {
        HostedAuthRequest request{"auth/me", "GET", std::nullopt, true, true};
        QCoro::Task<SessionStatusPayload> sending = transport_.template send<SessionStatusPayload>(std::move(request));
        co_return co_await sending;
    }

    // The name as given (the caller has normalised it); without one the body is {}, never null.
    QCoro::Task<SessionStatusPayload> updateProfile(std::optional<std::string> displayName) {
        std::map<std::string, std::string> body;
        if (displayName) body.emplace("display_name", *displayName);
        HostedAuthRequest request = hostedAuthBodyRequest("auth/me", "PATCH", body, true);
        QCoro::Task<SessionStatusPayload> sending = transport_.template send<SessionStatusPayload>(std::move(request));
        co_return co_await sending;
    }

private:
    Transport transport_;
    std::string clientLabel_;
};

} // namespace oxa
