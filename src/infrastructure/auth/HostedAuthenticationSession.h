#pragma once

#include "application/session/SessionTask.h"
#include "application/session/BrowserOpening.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace oxa {

// The hosted sign-in window of this platform: the start page opens in the player's browser,
// and the page's callback ("oxapoker://auth/callback?...") comes back through the desktop
// entry and the hand-off to the running instance, which gives it to `deliverCallback`.
//
// One sign-in waits at a time. A browser never says that its tab was closed, so a waiting
// sign-in also ends when the player cancels it in the application (as a cancelled sign-in) or
// after `timeout` (as a window that could not be completed). A callback that arrives while no
// sign-in waits, or whose "state" is not the waiting sign-in's (another or none), is logged
// without its content and dropped, and the waiting sign-in goes on waiting: only a sign-in this
// instance started may take a code, and only the answer to its own request.
//
// Lives on the main thread, as long as the sign-in service that holds it.
class HostedAuthenticationSession {
public:
    static constexpr std::chrono::minutes defaultTimeout{10};

    explicit HostedAuthenticationSession(BrowserOpening& browser,
                                         std::chrono::milliseconds timeout = defaultTimeout);
    ~HostedAuthenticationSession();
    HostedAuthenticationSession(const HostedAuthenticationSession&) = delete;
    HostedAuthenticationSession& operator=(const HostedAuthenticationSession&) = delete;

    // Opens the start page and waits for the callback URL that carries `state`. Fails with
    // APIClientError: api 409
    // "authentication_in_progress" while another sign-in waits (that one goes on), invalidResponse
    // "The secure sign-in window could not be opened." when no browser starts, api 401
    // "authentication_cancelled" "Sign in was cancelled." when the player cancels, network
    // "The secure sign-in window could not be completed." when it times out.
    QCoro::Task<std::string> authenticate(std::string startURL, std::string callbackURLScheme, std::string state);

    void deliverCallback(const std::string& url);
    void cancel();
    bool isActive() const { return pending_ != nullptr; }

private:
    struct Pending;
    // By value: the waiting one may be the member this clears.
    void finish(std::shared_ptr<Pending> pending, std::optional<std::string> url, std::exception_ptr error);

    BrowserOpening* browser_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<Pending> pending_;
};

} // namespace oxa
