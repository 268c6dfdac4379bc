#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace oxa {

// A request to stop waiting, shared by copies: the owner of a wait keeps one and cancels it when
// the wait should end early (a turn that finished, an owner going away). Main thread only.
class OxaCancellation {
public:
    OxaCancellation();

    // Ends every wait that listens, once; later cancels do nothing.
    void cancel();
    bool isCancelled() const;

    // While the listener lives, `handler` runs at the cancel; at once when already cancelled.
    class Listener {
    public:
        Listener() = default;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        Listener(Listener&& other) noexcept;
        Listener& operator=(Listener&& other) noexcept;
        ~Listener();

    private:
        friend class OxaCancellation;
        void stopListening();
        std::weak_ptr<void> state_;
        size_t id_ = 0;
    };
    [[nodiscard]] Listener onCancel(std::function<void()> handler) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Waits a number of seconds inside a coroutine: the coach's delays (a press's beat, a resend's
// pause, a cancel's grace) go through it, so tests drive them by hand.
class OxaSleeping {
public:
    virtual ~OxaSleeping() = default;
    // Returns after `seconds`; at once for 0 or less. A cancelled sleep ends early and returns
    // normally: a sleep never fails.
    virtual QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation = {}) = 0;
};

// The sleeper of the application: a timer of the event loop, never early (the duration is
// rounded up to the timer's milliseconds).
class OxaTaskSleeper final : public OxaSleeping {
public:
    QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation = {}) override;
};

} // namespace oxa
