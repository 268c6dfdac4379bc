/*
 * Loads one leak's deep-dive snapshot off the main thread and settles each load at most once. A
 * load takes a generation from the request, clears the old result, starts the timer and awaits the
 * worker. Whichever comes first, the build's end or the timer, clears the request's loading flag,
 * and the other then finds it cleared and does nothing.
 */
#include "app/commandcenter/LeakDeepDiveController.h"

#include "app/container/ServiceContainer.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/service/ServiceErrorMessages.h"

#include <QTimer>

namespace oxa {
namespace {

// The production wait: a single-shot timer owned by the controller's thread.
class QtDeepDiveTimeout final : public LeakDeepDiveController::Timeout {
public:
    QtDeepDiveTimeout() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_) fire_();
        });
    }
    void start(double seconds, std::function<void()> fire) override {
        fire_ = std::move(fire);
        // Seconds become whole milliseconds, so 30 gives 30000.
        timer_.start(static_cast<int>(seconds * 1000));
    }
    void cancel() override {
        timer_.stop();
        fire_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace

// The first load returns 1; the same record again, unforced, returns none and leaves the
// generation at 1. A failed or timed-out load keeps its leak here, so retrying that record needs
// `force`.
std::optional<int64_t> LeakDeepDiveRequest::begin(const Leak& candidate, bool force) {
    if (!force && leak && *leak == candidate) return std::nullopt;
    leak = candidate;
    ++generation;
    isLoading = true;
    return generation;
}

LeakDeepDiveController::LeakDeepDiveController(Leak leak, std::unique_ptr<Timeout> timeout, QObject* parent)
    : QObject(parent), leak_(std::move(leak)),
      timeout_(timeout ? std::move(timeout) : std::make_unique<QtDeepDiveTimeout>()) {}

LeakDeepDiveController::~LeakDeepDiveController() = default;

void LeakDeepDiveController::setLeak(Leak leak) {
    leak_ = std::move(leak);
    Q_EMIT changed();
}

QCoro::Task<void> LeakDeepDiveController::load(std::shared_ptr<const ServiceContainer> services, bool force) {
    // The container rides along with the build, so the service it holds outlives it. The task is
    // made before it is awaited, so no argument temporary spans the suspension.
    SnapshotBuilding build = [services = std::move(services)](const Leak& leak) {
        return services->leakDeepDiveService.buildSnapshot(leak);
    };
    auto loading = load(std::move(build), force);
    co_await std::move(loading);
}

QCoro::Task<void> LeakDeepDiveController::load(SnapshotBuilding build, bool force) {
    const std::optional<int64_t> begun = request_.begin(leak_, force);
    if (!begun) co_return;
    const int64_t generation = *begun;
    isLoading_ = true;
    errorMessage_.reset();
    snapshot_.reset();
    Q_EMIT changed();

    QPointer<LeakDeepDiveController> self(this);
    timeout_->start(LeakDeepDiveCopy::loadTimeoutSeconds, [self, generation] {
        if (self) self->settleTimedOut(generation);
    });

    std::shared_ptr<const LeakDeepDiveSnapshot> built;
    std::string failure;
    try {
        // The worker gets its own copy of the leak, so `setLeak` during the build cannot change
        // what is being read.
        auto building = runInBackground([build = std::move(build), leak = leak_] {
            return std::make_shared<const LeakDeepDiveSnapshot>(build(leak));
        });
        built = co_await std::move(building);
    } catch (...) {
        failure = userFacingServiceErrorMessage(std::current_exception());
    }
    // The controller may have gone with its deep-dive slot meanwhile.
    if (!self) co_return;
    // If load 1 is still building when a forced load 2 begins, load 1 resumes to find generation 2
    // and leaves. It must do so before the cancel below, since the timer now belongs to load 2.
    if (!request_.isLoading || request_.generation != generation) co_return;
    request_.isLoading = false;
    timeout_->cancel();
    if (built) {
        snapshot_ = std::move(built);
    } else {
        errorMessage_ = LeakDeepDiveCopy::loadFailureMessage(failure);
    }
    isLoading_ = false;
    Q_EMIT changed();
}

void LeakDeepDiveController::settleTimedOut(int64_t generation) {
    if (!request_.isLoading || request_.generation != generation) return;
    request_.isLoading = false;
    isLoading_ = false;
    errorMessage_ = std::string(LeakDeepDiveCopy::loadTimeoutMessage);
    Q_EMIT changed();
}

// Raising the generation drops a build still running, and forgetting the leak lets the next
// unforced load of the same record go ahead.
void LeakDeepDiveController::showUnavailable(const std::string& message) {
    ++request_.generation;
    request_.isLoading = false;
    request_.leak.reset();
    timeout_->cancel();
    snapshot_.reset();
    isLoading_ = false;
    errorMessage_ = message;
    Q_EMIT changed();
}

} // namespace oxa
