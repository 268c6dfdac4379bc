/*
 * Drives a coach text turn as a chain of coroutines: `run` claims the client, `send` gets a token
 * and keeps connecting, and `receiveLoop` reads frames until one decides the outcome. Failures
 * travel as exceptions up to `send`, which turns them into a resubmission or a completion.
 * `activeTurnID_` marks the client as busy, while `cancelRequested_` is set by `cancel` and read
 * by the coroutines after their waits. A delegate call or a wait can end with the client released,
 * so a weak pointer is tested before members are touched again. `closeConnection` has to come
 * last, because it frees the client for callers queued in `waitForFinish`.
 */
#include "application/coach/channel/OxaTurnStreamClient.h"

#include "application/coach/contract/OxaContractCoding.h"
#include "support/Log.h"

#include <QTimer>

#include <spdlog/spdlog.h>

#include <utility>

namespace oxa {

namespace {
std::shared_ptr<spdlog::logger> turnLog() {
    static const auto logger = log::category("OxaTurnStreamClient");
    return logger;
}

// The pointer must not be null, since rethrowing a null one is undefined; the callers pass a
// caught exception.
std::string turnFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown failure";
    }
}
} // namespace

// A caller of waitForFinish, resumed on a later turn of the event loop so that it never runs
// inside the call that released it.
struct OxaTurnStreamClient::FinishWaiter {
    std::coroutine_handle<> handle;

    static void release(std::shared_ptr<FinishWaiter> waiter) {
        QTimer::singleShot(0, [waiter] {
            // Emptying the handle before resuming means a second release of the same waiter does
            // nothing. A waiter that never suspended has an empty handle and is skipped as well.
            if (auto handle = std::exchange(waiter->handle, {})) handle.resume();
        });
    }
};

namespace {
// Always suspends and leaves the coroutine's handle in `slot`, so whoever owns the slot decides
// when to resume. The slot must outlive the suspension.
struct TurnFinishAwaiter {
    std::coroutine_handle<>* slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { *slot = handle; }
    void await_resume() const noexcept {}
};
} // namespace

// The constructor is private, so `std::make_shared` cannot reach it. Shared ownership is required:
// `weak_from_this` gives an expired pointer for an object no shared_ptr owns, and every turn would
// then end as cancelled.
std::shared_ptr<OxaTurnStreamClient> OxaTurnStreamClient::make(OxaChannelEnvironment environment,
                                                               std::shared_ptr<OxaWebSocketTransport> transport,
                                                               std::shared_ptr<OxaToolExchange> exchange,
                                                               Policy policy, std::shared_ptr<OxaSleeping> sleeper) {
    return std::shared_ptr<OxaTurnStreamClient>(new OxaTurnStreamClient(
        std::move(environment), std::move(transport), std::move(exchange), std::move(policy), std::move(sleeper)));
}

namespace {

// Sent on its own: the grace does not wait for it.
QCoro::Task<void> sendCancelFrame(std::shared_ptr<OxaWebSocketConnection> connection, std::string turnID) {
    // Nobody awaits this task, so a failed send has to be absorbed here. It holds its own
    // connection and turn id and does not need the client to stay alive.
    try {
        co_await connection->send(OxaContractCoding::encode(OxaTurnClientMessage(OxaCancelMessage(turnID))));
    } catch (...) {
        // The close after the grace ends the turn all the same.
    }
}

} // namespace

OxaTurnStreamClient::OxaTurnStreamClient(OxaChannelEnvironment environment,
                                         std::shared_ptr<OxaWebSocketTransport> transport,
                                         std::shared_ptr<OxaToolExchange> exchange, Policy policy,
                                         std::shared_ptr<OxaSleeping> sleeper)
    : environment_(std::move(environment)), transport_(std::move(transport)), exchange_(std::move(exchange)),
      policy_(std::move(policy)), sleeper_(std::move(sleeper)) {}

// Closing the connection makes a waiting receive fail, so a suspended turn wakes, finds the client
// gone and ends as cancelled. Released waiters resume later from the event loop and reach the same
// check in `run`.
OxaTurnStreamClient::~OxaTurnStreamClient() {
    if (cancelGraceTask_) cancelGraceTask_->cancel();
    if (connection_) connection_->close();
    for (auto& waiter : finishWaiters_) FinishWaiter::release(std::move(waiter));
}

OxaErrorMessage OxaTurnStreamClient::signInError(const std::string& turnID) {
    return OxaErrorMessage(OxaErrorCode::unauthenticated, signInErrorMessage, turnID, false);
}

QCoro::Task<OxaTurnCompletion> OxaTurnStreamClient::run(OxaTurnMessage message, std::function<bool()> isCurrent) {
    const std::weak_ptr<OxaTurnStreamClient> weak = weak_from_this();
    // Tested before the loop so that a caller who has lost interest does not cancel somebody
    // else's turn.
    if (!isCurrent()) co_return OxaTurnCompletion::cancelled();
    // Another caller may start a turn while this one waits: wait until the client is idle.
    while (activeTurnID_) {
        // One finished turn releases all waiters, and the first to resume may claim the client.
        // The others then find it busy again, cancel that turn and wait once more, which is why
        // this is a loop.
        cancel();
        co_await waitForFinish();
        if (weak.expired()) co_return OxaTurnCompletion::cancelled();
        if (!isCurrent()) co_return OxaTurnCompletion::cancelled();
    }
    activeTurnID_ = message.turnID;
    cancelRequested_ = false;
    // Copied before `message` is moved away, because the delegate call below still needs it.
    const std::string turnID = message.turnID;
    const OxaTurnCompletion completion = co_await send(std::move(message));
    if (weak.expired()) co_return completion;
    // The turn still counts as active during this call, so a `run` started from inside it queues
    // up until `closeConnection` below.
    if (const auto listener = delegate.lock()) listener->turnStreamDidFinish(*this, turnID, completion);
    if (weak.expired()) co_return completion;
    closeConnection();
    co_return completion;
}

QCoro::Task<OxaTurnCompletion> OxaTurnStreamClient::send(OxaTurnMessage message) {
    const std::weak_ptr<OxaTurnStreamClient> weak = weak_from_this();
    const std::string turnID = message.turnID;
    // A local copy, so that the token calls do not read a member of a client released during a
    // wait.
    const auto tokens = environment_.tokenProvider;

    std::string token;
    bool haveToken = false;
    if (tokens) {
        try {
            token = co_await tokens->accessToken();
            haveToken = true;
        } catch (...) {
            turnLog()->info("No access token for a coach turn: {}", turnFailureText(std::current_exception()));
        }
    }
    if (weak.expired()) co_return OxaTurnCompletion::cancelled();
    // The player must hear why the question stopped, as after a failed refresh.
    if (!haveToken) co_return signInFailure(turnID);
    // A cancel that came while the token was being fetched had no connection to send a frame on,
    // so the turn ends here before one is opened.
    if (cancelRequested_) co_return OxaTurnCompletion::cancelled();

    // Counts failed connections over the whole turn; a token refresh neither raises nor resets it.
    // With the default limit of 3, failures one to three wait about 0.4, 0.8 and 1.2 seconds and
    // try again, and the fourth ends the turn as dropped.
    int attempts = 0;
    bool refreshed = false;
    while (true) {
        std::optional<LoopResult> loopResult;
        // The exception is kept and dealt with after the handler, because `co_await` is not
        // allowed inside a catch block and the retry has to sleep.
        std::exception_ptr failure;
        try {
            const OxaChannelRequest request = environment_.webSocketRequest(OxaChannelEnvironment::turnPath, token);
            const auto transport = transport_;
            auto connection = co_await transport->connect(request);
            if (weak.expired()) {
                // Not yet stored in `connection_`, so the destructor could not have closed it.
                connection->close();
                co_return OxaTurnCompletion::cancelled();
            }
            connection_ = connection;
            // Sends a copy; the original is needed again if the turn is resubmitted.
            co_await sendClientMessage(connection, OxaTurnClientMessage(message));
            if (weak.expired()) co_return OxaTurnCompletion::cancelled();
            loopResult = co_await receiveLoop(turnID, connection);
        } catch (...) {
            failure = std::current_exception();
        }
        if (weak.expired()) co_return OxaTurnCompletion::cancelled();

        if (!failure) {
            if (const auto* completion = std::get_if<OxaTurnCompletion>(&*loopResult)) co_return *completion;
            if (std::get<LoopEnd>(*loopResult) == LoopEnd::clientGone) co_return OxaTurnCompletion::cancelled();
            // The service refused the token: one refresh per turn, which is no resubmission.
            if (refreshed) co_return signInFailure(turnID);
            closeCurrentConnection();
            bool haveFreshToken = false;
            try {
                token = co_await tokens->refreshedAccessToken();
                haveFreshToken = true;
            } catch (...) {
                turnLog()->info("Coach token refresh failed: {}", turnFailureText(std::current_exception()));
            }
            if (weak.expired()) co_return OxaTurnCompletion::cancelled();
            if (!haveFreshToken) co_return signInFailure(turnID);
            if (cancelRequested_) co_return OxaTurnCompletion::cancelled();
            refreshed = true;
            continue;
        }

        // The failure path: the whole turn again on a new connection, a bounded number of times.
        turnLog()->info("Coach turn connection failed: {}", turnFailureText(failure));
        // This is also where a cancelled turn lands when the grace runs out: the close fails the
        // waiting receive, and the turn ends as cancelled and is not sent again.
        if (cancelRequested_) co_return OxaTurnCompletion::cancelled();
        ++attempts;
        closeCurrentConnection();
        if (attempts > policy_.maxResubmissions) co_return OxaTurnCompletion::dropped();
        const auto sleeper = sleeper_;
        // Not tied to the cancellation, so a cancel during the delay is noticed once the sleep
        // returns.
        co_await sleeper->sleep(policy_.resubmissionDelay(attempts));
        if (weak.expired() || cancelRequested_) co_return OxaTurnCompletion::cancelled();
        if (const auto listener = delegate.lock()) listener->turnStreamWillResubmit(*this, turnID, attempts);
        // The delegate may have released the client or cancelled the turn inside the call above.
        if (weak.expired() || cancelRequested_) co_return OxaTurnCompletion::cancelled();
    }
}

QCoro::Task<OxaTurnStreamClient::LoopResult> OxaTurnStreamClient::receiveLoop(
    std::string turnID, std::shared_ptr<OxaWebSocketConnection> connection) {
    const std::weak_ptr<OxaTurnStreamClient> weak = weak_from_this();
    while (true) {
        // An exception from here, from a reply's send or from the tool exchange leaves the loop
        // and counts as a failed connection in `send`.
        const std::string frame = co_await connection->receive();
        if (weak.expired()) co_return LoopEnd::clientGone;

        OxaTurnServerMessage message;
        try {
            message = OxaTurnServerMessage::decode(frame);
        } catch (const std::exception& error) {
            // A frame that does not decode is dropped; the turn goes on.
            turnLog()->info("Dropped a coach frame of {} bytes: {}", frame.size(), error.what());
            continue;
        }

        if (message.as<OxaManifestRequestMessage>()) {
            co_await sendClientMessage(connection, exchange_->manifestMessage());
            if (weak.expired()) co_return LoopEnd::clientGone;
        } else if (const auto* done = message.as<OxaReplyDoneMessage>()) {
            const bool thisTurn = done->turnID == turnID;
            tellReceived(message);
            if (weak.expired()) co_return LoopEnd::clientGone;
            // A reply of another turn id ends this turn as completed, even after a cancel.
            co_return thisTurn && cancelRequested_ ? OxaTurnCompletion::cancelled() : OxaTurnCompletion::completed();
        } else if (const auto* request = message.as<OxaToolRequestMessage>()) {
            // After a cancel, requests are refused without running the tool, except those of kind
            // `outcome`, which still reach the exchange.
            if (cancelRequested_ && request->kind != OxaToolRequestKind::outcome) {
                co_await sendClientMessage(
                    connection, OxaToolResultMessage(request->requestID, false, std::nullopt, std::string(stoppedTurnError)));
            } else {
                // The local copy keeps the exchange alive while it works, even if the client is
                // released. `request` points into `message`, which stays in this coroutine's frame
                // during the wait.
                const auto exchange = exchange_;
                const OxaToolReply reply = co_await exchange->handle(*request);
                if (weak.expired()) co_return LoopEnd::clientGone;
                co_await sendClientMessage(connection, reply.clientMessage());
            }
            if (weak.expired()) co_return LoopEnd::clientGone;
        } else if (const auto* error = message.as<OxaErrorMessage>()) {
            // The delegate is not told, because `send` may still recover with a fresh token; it
            // hears a sign-in error only if that fails.
            if (error->code == OxaErrorCode::unauthenticated) co_return LoopEnd::tokenRejected;
            const OxaErrorMessage ended = *error;
            tellReceived(message);
            if (weak.expired()) co_return LoopEnd::clientGone;
            co_return ended.code == OxaErrorCode::cancelled ? OxaTurnCompletion::cancelled()
                                                            : OxaTurnCompletion::failed(ended);
        } else {
            tellReceived(message);
            if (weak.expired()) co_return LoopEnd::clientGone;
        }
    }
}

QCoro::Task<void> OxaTurnStreamClient::sendClientMessage(std::shared_ptr<OxaWebSocketConnection> connection,
                                                         OxaTurnClientMessage message) {
    // Touches no member after the wait, so the caller's own check for a released client is enough.
    co_await connection->send(OxaContractCoding::encode(message));
}

void OxaTurnStreamClient::cancel() {
    // A repeated cancel neither sends a second frame nor restarts the grace.
    if (!activeTurnID_ || cancelRequested_) return;
    cancelRequested_ = true;
    OxaCancellation cancellation;
    // A grace task stored before goes on; only closeConnection stops one.
    cancelGraceTask_ = cancellation;
    // Started without being awaited, so `cancel` returns at once. The task gets a weak pointer and
    // copies, and so does not keep the client alive for the length of the grace.
    graceTask(weak_from_this(), connection_, *activeTurnID_, sleeper_, policy_.cancelGrace, cancellation);
}

QCoro::Task<void> OxaTurnStreamClient::graceTask(std::weak_ptr<OxaTurnStreamClient> client,
                                                 std::shared_ptr<OxaWebSocketConnection> connection,
                                                 std::string turnID, std::shared_ptr<OxaSleeping> sleeper,
                                                 double grace, OxaCancellation cancellation) {
    // The grace runs from the cancel, not from the frame's send: a connection whose handshake
    // hangs would hold the send (and the turn) until its own time-out. The close below fails
    // a send still waiting.
    if (connection) sendCancelFrame(connection, turnID);
    co_await sleeper->sleep(grace, cancellation);
    // Once the turn has ended, `connection_` may belong to the next turn, which this task must not
    // close.
    if (cancellation.isCancelled()) co_return;
    const auto owner = client.lock();
    // Reads the client's current connection, which may be newer than the one the cancel frame went
    // to.
    if (owner && owner->connection_) owner->connection_->close();
}

QCoro::Task<void> OxaTurnStreamClient::waitForFinish() {
    if (!activeTurnID_) co_return;
    // Shared between the list and this coroutine's frame, so the handle's slot stays valid even
    // when the client and its list are gone.
    auto waiter = std::make_shared<FinishWaiter>();
    finishWaiters_.push_back(waiter);
    co_await TurnFinishAwaiter{&waiter->handle};
}

void OxaTurnStreamClient::closeConnection() {
    // Cleared before the waiters are released, so that they find the client idle when they resume.
    activeTurnID_.reset();
    if (cancelGraceTask_) {
        cancelGraceTask_->cancel();
        cancelGraceTask_.reset();
    }
    closeCurrentConnection();
    auto waiters = std::exchange(finishWaiters_, {});
    for (auto& waiter : waiters) FinishWaiter::release(std::move(waiter));
}

void OxaTurnStreamClient::closeCurrentConnection() {
    // The member is emptied before the close, so a repeated call does nothing. The active turn and
    // its grace are left alone, which lets `send` use this between attempts.
    if (const auto connection = std::exchange(connection_, nullptr)) connection->close();
}

void OxaTurnStreamClient::tellReceived(const OxaTurnServerMessage& message) {
    // The locked pointer keeps the delegate alive during the call; without a delegate the message
    // is dropped. The client may be gone on return, so callers check before using it.
    if (const auto listener = delegate.lock()) listener->turnStreamDidReceive(*this, message);
}

OxaTurnCompletion OxaTurnStreamClient::signInFailure(const std::string& turnID) {
    const OxaErrorMessage error = signInError(turnID);
    // The delegate receives the error like one from the service, and the same error then ends the
    // turn as failed. Only locals are used after this call, as it may release the client.
    tellReceived(OxaTurnServerMessage(error));
    return OxaTurnCompletion::failed(error);
}

} // namespace oxa
