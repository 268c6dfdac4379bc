#include "application/autoimport/DelayedCallScheduling.h"

#include <QCoreApplication>
#include <QTimer>

namespace oxa {

namespace {
// The timer stays queued after a cancel and finds the flag set; the action it holds is small
// and goes with it.
class FlaggedCall final : public DelayedCallScheduling::PendingCall {
public:
    explicit FlaggedCall(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    void cancel() override { *cancelled_ = true; }

private:
    std::shared_ptr<bool> cancelled_;
};
} // namespace

std::unique_ptr<DelayedCallScheduling::PendingCall> QtDelayedCallScheduler::schedule(std::chrono::nanoseconds delay,
                                                                                     std::function<void()> action) {
    auto cancelled = std::make_shared<bool>(false);
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds(0)));
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(),
                       [cancelled, action = std::move(action)] {
                           if (!*cancelled) action();
                       });
    return std::make_unique<FlaggedCall>(std::move(cancelled));
}

} // namespace oxa
