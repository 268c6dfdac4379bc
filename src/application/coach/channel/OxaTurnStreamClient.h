#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/contract/OxaSleeping.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "application/coach/channel/OxaTurnServerMessage.h"
#include "application/coach/channel/OxaWebSocketTransport.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// How a text turn ended.
struct OxaTurnCompletion {
    struct Failed {
        OxaErrorMessage error;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Completed {
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Cancelled {
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    struct Dropped {
        friend bool operator==(const Dropped&, const Dropped&) = default;
    };
    std::variant<Failed, Completed, Cancelled, Dropped> value;

    static OxaTurnCompletion failed(OxaErrorMessage error) { return {Failed{std::move(error)}}; }
    static OxaTurnCompletion completed() { return {Completed{}}; }
    static OxaTurnCompletion cancelled() { return {Cancelled{}}; }
    static OxaTurnCompletion dropped() { return {Dropped{}}; }
    friend bool operator==(const OxaTurnCompletion&, const OxaTurnCompletion&) = default;
};

class OxaTurnStreamClient;

// Hears a turn's messages and its end; every call on the main thread.
class OxaTurnStreamDelegate {
public:
    virtual ~OxaTurnStreamDelegate() = default;
    virtual void turnStreamDidReceive(OxaTurnStreamClient& client, const OxaTurnServerMessage& message) = 0;
    virtual void turnStreamWillResubmit(OxaTurnStreamClient& client, const std::string& turnID, int attempt) = 0;
    virtual void turnStreamDidFinish(OxaTurnStreamClient& client, const std::string& turnID,
                                     const OxaTurnCompletion& completion) = 0;
};

// Runs one coach text turn at a time, each on its own "oxa/turn" connection: sends the turn,
// hands display messages to the delegate, answers manifest and tool requests itself, and ends
// with a completion, never an exception. A broken connection sends the whole turn again (a
// bounded number of times, after a delay); a rejected token is refreshed once; a stopped turn
// tells the service and is closed after a grace. Main thread only. The owner may release the
// client during any wait: every resumption checks that it still exists, and a turn whose client
// is gone ends `cancelled` without a delegate call.
class OxaTurnStreamClient : public std::enable_shared_from_this<OxaTurnStreamClient> {
public:
    struct Policy {
        int maxResubmissions = 3;
        // Seconds before resubmission `attempt` (1 for the first).
        std::function<double(int)> resubmissionDelay = [](int attempt) { return attempt * 0.4; };
        double cancelGrace = 2.0;
    };

    static constexpr const char* signInErrorMessage = "Sign in again to keep talking with OXA.";
    static constexpr const char* stoppedTurnError = "The player stopped this turn.";

    static std::shared_ptr<OxaTurnStreamClient> make(OxaChannelEnvironment environment,
                                                     std::shared_ptr<OxaWebSocketTransport> transport,
                                                     std::shared_ptr<OxaToolExchange> exchange, Policy policy,
                                                     std::shared_ptr<OxaSleeping> sleeper);
    ~OxaTurnStreamClient();

    std::weak_ptr<OxaTurnStreamDelegate> delegate;

    const OxaChannelEnvironment& environment() const { return environment_; }
    const std::shared_ptr<OxaWebSocketTransport>& transport() const { return transport_; }
    const std::shared_ptr<OxaToolExchange>& exchange() const { return exchange_; }
    const Policy& policy() const { return policy_; }
    const std::optional<std::string>& activeTurnID() const { return activeTurnID_; }

    // One whole turn; `isCurrent` answers whether the caller still wants it.
    QCoro::Task<OxaTurnCompletion> run(OxaTurnMessage message, std::function<bool()> isCurrent);
    // Connects, sends and receives until the turn ends; leaves activeTurnID to the caller.
    QCoro::Task<OxaTurnCompletion> send(OxaTurnMessage message);
    // Stops the active turn: a cancel frame, then a close after the grace at the latest.
    void cancel();
    // Returns once the active turn's bookkeeping has ended (at once when idle).
    QCoro::Task<void> waitForFinish();
    // Ends a turn's bookkeeping and releases every waiter.
    void closeConnection();

    // The sign-in error of a turn, made here.
    static OxaErrorMessage signInError(const std::string& turnID);

private:
    OxaTurnStreamClient(OxaChannelEnvironment environment, std::shared_ptr<OxaWebSocketTransport> transport,
                        std::shared_ptr<OxaToolExchange> exchange, Policy policy,
                        std::shared_ptr<OxaSleeping> sleeper);

    enum class LoopEnd { tokenRejected, clientGone };
    using LoopResult = std::variant<OxaTurnCompletion, LoopEnd>;
    QCoro::Task<LoopResult> receiveLoop(std::string turnID, std::shared_ptr<OxaWebSocketConnection> connection);
    QCoro::Task<void> sendClientMessage(std::shared_ptr<OxaWebSocketConnection> connection,
                                        OxaTurnClientMessage message);
    static QCoro::Task<void> graceTask(std::weak_ptr<OxaTurnStreamClient> client,
                                       std::shared_ptr<OxaWebSocketConnection> connection, std::string turnID,
                                       std::shared_ptr<OxaSleeping> sleeper, double grace,
                                       OxaCancellation cancellation);
    void tellReceived(const OxaTurnServerMessage& message);
    OxaTurnCompletion signInFailure(const std::string& turnID);
    void closeCurrentConnection();

    OxaChannelEnvironment environment_;
    std::shared_ptr<OxaWebSocketTransport> transport_;
    std::shared_ptr<OxaToolExchange> exchange_;
    Policy policy_;
    std::shared_ptr<OxaSleeping> sleeper_;
    std::shared_ptr<OxaWebSocketConnection> connection_;
    std::optional<std::string> activeTurnID_;
    bool cancelRequested_ = false;
    std::optional<OxaCancellation> cancelGraceTask_;
    struct FinishWaiter;
    std::vector<std::shared_ptr<FinishWaiter>> finishWaiters_;
};

} // namespace oxa
