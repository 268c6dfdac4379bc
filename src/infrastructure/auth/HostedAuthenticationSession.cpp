/*
 * Holds the one sign-in that waits for the browser and decides how it ends. Starting one claims
 * the pending slot, opens the page, arms a timer and suspends. A matching callback, a cancel or
 * the time-out then all go through the same finishing step, which frees the slot, stores the
 * outcome and wakes the waiting coroutine. Whichever comes first wins, and later ones find the
 * slot empty or taken by another sign-in.
 */
#include "infrastructure/auth/HostedAuthenticationSession.h"

#include "application/service/APIClientError.h"
#include "infrastructure/auth/HostedAuthCallback.h"
#include "support/Log.h"

#include <QTimer>

namespace oxa {

// The state and outcome of one sign-in, shared by the slot and the waiting coroutine. Finishing
// sets either the URL or the error, never both.
struct HostedAuthenticationSession::Pending {
    std::string state;
    std::shared_ptr<SessionTask> done = std::make_shared<SessionTask>();
    std::optional<std::string> url;
    std::exception_ptr error;
    std::unique_ptr<QTimer> timer;
};

HostedAuthenticationSession::HostedAuthenticationSession(BrowserOpening& browser, std::chrono::milliseconds timeout)
    : browser_(&browser), timeout_(timeout) {}

HostedAuthenticationSession::~HostedAuthenticationSession() {
    // Ends a waiting sign-in as cancelled, so that its coroutine is not left suspended for good.
    if (pending_) cancel();
}

QCoro::Task<std::string> HostedAuthenticationSession::authenticate(std::string startURL, std::string callbackURLScheme,
                                                                   std::string state) {
    // The check and the claim happen without a suspension between them, so two sign-ins
    // started on the same turn cannot both open a page.
    if (pending_)
        throw APIClientError::api(409, "authentication_in_progress",
                                  "A sign-in session is already active. Finish or close it before trying again.", {},
                                  std::nullopt);
    const auto pending = std::make_shared<Pending>();
    pending->state = std::move(state);
    // Claimed before the page opens, so even a callback that comes back at once finds it.
    pending_ = pending;
    if (!browser_->open(startURL)) {
        // Without this release every later sign-in would be refused with 409.
        pending_.reset();
        throw APIClientError::invalidResponse("The secure sign-in window could not be opened.", std::nullopt);
    }
    log::category("HostedSignIn")->info("The sign-in page is open in the browser; waiting for its {} callback",
                                        callbackURLScheme);

    pending->timer = std::make_unique<QTimer>();
    pending->timer->setSingleShot(true);
    // The timer belongs to the pending sign-in, so a strong pointer captured here would form a
    // cycle and keep both alive.
    QObject::connect(pending->timer.get(), &QTimer::timeout, [this, weak = std::weak_ptr<Pending>(pending)] {
        if (const auto timedOut = weak.lock())
            finish(timedOut, std::nullopt,
                   std::make_exception_ptr(APIClientError::network(
                       "The secure sign-in window could not be completed.", std::nullopt)));
    });
    pending->timer->start(timeout_);

    co_await pending->done;
    // After the wait only the local pointer is read, since the slot is already cleared and may
    // hold a newer sign-in.
    if (pending->error) std::rethrow_exception(pending->error);
    co_return std::string(*pending->url);
}

void HostedAuthenticationSession::deliverCallback(const std::string& url) {
    if (!pending_) {
        // The URL carries a sign-in code: it is not logged.
        log::category("HostedSignIn")->warn("A sign-in callback arrived while no sign-in was waiting; it is dropped");
        return;
    }
    // A URL without a usable state yields none, which differs from any text and is dropped as
    // well.
    if (HostedAuthCallback::state(url) != pending_->state) {
        log::category("HostedSignIn")->warn(
            "A sign-in callback that does not answer the waiting sign-in (another state, or none) is dropped");
        return;
    }
    finish(pending_, url, nullptr);
}

void HostedAuthenticationSession::cancel() {
    // Cancelling with nothing waiting does nothing.
    if (!pending_) return;
    finish(pending_, std::nullopt,
           std::make_exception_ptr(APIClientError::api(401, "authentication_cancelled", "Sign in was cancelled.", {},
                                                       std::nullopt)));
}

void HostedAuthenticationSession::finish(std::shared_ptr<Pending> pending, std::optional<std::string> url,
                                         std::exception_ptr error) {
    // Compares identity, not state, so a late time-out of an earlier sign-in cannot end the one
    // that waits now.
    if (pending_ != pending) return;
    pending_.reset();
    pending->timer->stop();
    pending->url = std::move(url);
    pending->error = std::move(error);
    // Signalled last: the woken coroutine reads the URL or error at once, and by then the slot is
    // free for another sign-in.
    pending->done->finish();
}

} // namespace oxa
