#pragma once

#include "application/telemetry/QueuedTelemetryEvent.h"
#include "application/telemetry/TelemetryDeliveryPolicy.h"
#include "application/telemetry/TelemetryEventDescriptor.h"
#include "application/telemetry/TelemetryQueueStoring.h"
#include "application/telemetry/TelemetryTransporting.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

class PipelineTask;

// Scheduled work that can be called off before it runs.
class TelemetryScheduledAction {
public:
    virtual ~TelemetryScheduledAction() = default;
    // A cancelled action never runs.
    virtual void cancel() = 0;
};

// The one object that turns usage events into deliveries. It accepts events only while usage
// analytics is on and the catalogue accepts them, stamps them with the signed-in account, the
// time and the application's metadata, keeps them in a bounded queue mirrored into a file, and
// delivers that queue in batches of one scope with a retry back-off.
//
// All state belongs to the main thread; the waiting parts of its work are coroutines that
// resume there. Work that waits remembers `consentEpoch` and drops its result when the
// pipeline was switched off meanwhile; every coroutine holds the pipeline weakly and ends
// quietly once it is gone.
class TelemetryPipeline : public std::enable_shared_from_this<TelemetryPipeline> {
public:
    using MetadataProvider = std::function<QCoro::Task<TelemetryAppMetadata>()>;
    using CurrentAccount = std::function<std::optional<std::string>()>;
    using CurrentAccessToken = std::function<std::optional<std::string>(const std::string& accountID)>;
    using ScheduledActionBody = std::function<QCoro::Task<void>()>;
    // Runs the action after the delay in whole seconds, on the main thread.
    using Schedule =
        std::function<std::shared_ptr<TelemetryScheduledAction>(int delaySeconds, ScheduledActionBody action)>;
    using Now = std::function<Date()>;
    using Log = std::function<void(const std::string& message)>;

    // Switched off, with an empty queue that is not read yet. Without `schedule` the pipeline
    // waits on a main-thread timer.
    static std::shared_ptr<TelemetryPipeline> create(std::shared_ptr<TelemetryQueueStoring> store,
                                                     std::shared_ptr<TelemetryTransporting> transport,
                                                     MetadataProvider metadataProvider, CurrentAccount currentAccount,
                                                     CurrentAccessToken currentAccessToken, Schedule schedule, Now now,
                                                     Log log);

    // The main-thread timer behind a pipeline created without a scheduler.
    static std::shared_ptr<TelemetryScheduledAction> defaultSchedule(int delaySeconds, ScheduledActionBody action);

    // Accepts one event for admission: false while usage analytics is off, when the catalogue
    // refuses the descriptor, or for an authenticated event while nobody is signed in. Never
    // waits.
    bool record(const TelemetryEventDescriptor& descriptor);

    // The usage-analytics switch. Off drops everything pending and writes an empty queue file.
    void setEnabled(bool enabled);
    bool isEnabled() const { return isEnabled_; }

    // Delivers what can be delivered now; joins a delivery run that is already going.
    QCoro::Task<void> flush();

    // Offers every queued authenticated event of an account whose sign-in has ended to the
    // service, once, and then removes them all whatever the answers.
    QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken);

    // Returns when no admission runs and the latest save has finished.
    QCoro::Task<void> waitUntilIdle();

private:
    struct Recorded {
        TelemetryEventDescriptor event;
        std::optional<std::string> accountID;
        Date occurredAt;
    };
    struct Run {
        Uuid id;
        std::shared_ptr<PipelineTask> task;
    };
    using Weak = std::weak_ptr<TelemetryPipeline>;

    TelemetryPipeline() = default;

    static QCoro::Task<void> admitRecorded(Weak weak);
    static QCoro::Task<void> ensureLoaded(Weak weak);
    static QCoro::Task<void> loadQueue(Weak weak, std::shared_ptr<TelemetryQueueStoring> store, int64_t epoch);
    static QCoro::Task<std::optional<TelemetryAppMetadata>> ensureMetadata(Weak weak);
    static QCoro::Task<void> saveQueue(std::shared_ptr<TelemetryQueueStoring> store,
                                       std::vector<QueuedTelemetryEvent> queue, std::shared_ptr<PipelineTask> previous,
                                       Log log);
    static QCoro::Task<void> followSwitchOn(Weak weak, int64_t epoch);
    static QCoro::Task<void> runScheduledFlush(Weak weak);
    static QCoro::Task<void> flushRun(Weak weak);
    static QCoro::Task<void> deliverQueued(Weak weak, std::shared_ptr<PipelineTask> run);
    static QCoro::Task<void> deliverPendingRun(Weak weak, std::string accountID, std::optional<std::string> accessToken);
    static QCoro::Task<void> waitForAdmission(Weak weak);
    static QCoro::Task<void> waitUntilIdleRun(Weak weak);

    void persistQueue();
    void scheduleFlush(int delaySeconds);
    void removeDelivered(const std::vector<QueuedTelemetryEvent>& batch);

    std::shared_ptr<TelemetryQueueStoring> store_;
    std::shared_ptr<TelemetryTransporting> transport_;
    MetadataProvider metadataProvider_;
    CurrentAccount currentAccount_;
    CurrentAccessToken currentAccessToken_;
    Schedule schedule_;
    Now now_;
    Log log_;

    bool isEnabled_ = false;
    int64_t consentEpoch_ = 0;
    std::vector<QueuedTelemetryEvent> queue_;
    bool isLoaded_ = false;
    std::shared_ptr<PipelineTask> loading_;
    std::optional<TelemetryAppMetadata> metadata_;
    std::vector<Recorded> recorded_;
    std::shared_ptr<PipelineTask> admitting_;
    std::shared_ptr<PipelineTask> saving_;
    std::optional<Run> flushing_;
    std::shared_ptr<TelemetryScheduledAction> scheduled_;
    int retryDelay_ = TelemetryDeliveryPolicy::initialRetryDelay;
    // The last token the service answered as unauthorized; only the next refused one replaces it.
    std::optional<std::string> refusedToken_;
};

} // namespace oxa
