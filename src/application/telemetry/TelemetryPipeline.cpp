/*
 * Takes recorded events through admission, a stored queue and delivery over a transport. Recording
 * only appends to a list and makes sure an admission runs; admission loads the stored queue,
 * obtains the metadata, queues the events, saves and schedules a flush. A flush sends batches
 * scope by scope and removes the ones that were sent or rejected. Loading, admission, saving and
 * flushing each have a task slot that other work waits on. After a wait, the coroutines lock the
 * pipeline again, and the consent epoch tells them whether a switch-off has made their work stale.
 */
#include "application/telemetry/TelemetryPipeline.h"

#include "application/telemetry/PipelineTask.h"
#include "application/telemetry/TelemetryCatalog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <set>

namespace oxa {

namespace {

// Public batches go first because they need neither account nor token; the authenticated pass ends
// the whole run when either is missing.
constexpr TelemetryEventScope deliveryOrder[] = {TelemetryEventScope::publicScope, TelemetryEventScope::authenticated};

// A one-shot main-thread timer; a cancelled one never runs its action.
class TimerScheduledAction final : public TelemetryScheduledAction {
public:
    TimerScheduledAction(int delaySeconds, TelemetryPipeline::ScheduledActionBody action)
        : context_(new QObject), cancelled_(std::make_shared<bool>(false)) {
        // The context ties the timer to an object that cancel() can delete. The lambda holds its
        // own reference to the flag, since it can outlive this action until the deferred deletion
        // happens.
        QTimer::singleShot(std::chrono::seconds(delaySeconds), context_,
                           [cancelled = cancelled_, action = std::move(action)] {
                               if (*cancelled) return;
                               // A QCoro task starts at once, and a suspended one runs on after
                               // its task object is dropped here.
                               [[maybe_unused]] auto running = action();
                           });
    }
    // Dropping the last handle cancels too, so whoever schedules an action has to keep the handle
    // until it fires.
    ~TimerScheduledAction() override { cancel(); }

    void cancel() override {
        *cancelled_ = true;
        if (context_) {
            // Deleting the context stops the timer; later, since this may run inside its call.
            context_->deleteLater();
            context_ = nullptr;
        }
    }

private:
    // Null after the first cancel, which makes a second one harmless.
    QObject* context_;
    std::shared_ptr<bool> cancelled_;
};

// Copies the oldest matching events, at most batchSize of them. Events that do not match are
// stepped over and keep their place. The result is a copy because the queue may change while the
// batch is being sent.
std::vector<QueuedTelemetryEvent> firstBatch(const std::vector<QueuedTelemetryEvent>& queue,
                                             TelemetryEventScope scope, const std::optional<std::string>& account) {
    std::vector<QueuedTelemetryEvent> batch;
    for (const auto& event : queue) {
        if (batch.size() == TelemetryDeliveryPolicy::batchSize) break;
        if (TelemetryDeliveryPolicy::belongsToBatch(event, scope, account)) batch.push_back(event);
    }
    return batch;
}

} // namespace

std::shared_ptr<TelemetryPipeline>
TelemetryPipeline::create(std::shared_ptr<TelemetryQueueStoring> store, std::shared_ptr<TelemetryTransporting> transport,
                          MetadataProvider metadataProvider, CurrentAccount currentAccount,
                          CurrentAccessToken currentAccessToken, Schedule schedule, Now now, Log log) {
    // The constructor is private, which rules out make_shared. Shared ownership is required, as
    // the coroutines are started with weak_from_this().
    std::shared_ptr<TelemetryPipeline> pipeline(new TelemetryPipeline());
    pipeline->store_ = std::move(store);
    pipeline->transport_ = std::move(transport);
    pipeline->metadataProvider_ = std::move(metadataProvider);
    pipeline->currentAccount_ = std::move(currentAccount);
    pipeline->currentAccessToken_ = std::move(currentAccessToken);
    pipeline->schedule_ = schedule ? std::move(schedule) : Schedule(&TelemetryPipeline::defaultSchedule);
    pipeline->now_ = std::move(now);
    pipeline->log_ = std::move(log);
    return pipeline;
}

std::shared_ptr<TelemetryScheduledAction> TelemetryPipeline::defaultSchedule(int delaySeconds,
                                                                             ScheduledActionBody action) {
    return std::make_shared<TimerScheduledAction>(delaySeconds, std::move(action));
}

bool TelemetryPipeline::record(const TelemetryEventDescriptor& descriptor) {
    if (!isEnabled_) return false;
    if (!TelemetryCatalog::acceptsDescriptor(descriptor)) return false;
    std::optional<std::string> account;
    if (descriptor.scope == TelemetryEventScope::authenticated) {
        // Account and time are fixed now and not at admission, which may wait for the load and the
        // metadata while another account signs in.
        account = currentAccount_();
        if (!account) return false;
    }
    recorded_.push_back({descriptor, std::move(account), now_()});
    // One admission at a time; a running one picks up this event in its next pass.
    if (!admitting_)
        admitting_ = PipelineTask::start([weak = weak_from_this()](auto) { return admitRecorded(weak); });
    return true;
}

QCoro::Task<void> TelemetryPipeline::admitRecorded(Weak weak) {
    while (true) {
        // The lock ends with this statement, so it does not keep the pipeline alive during the
        // waits below.
        if (auto self = weak.lock(); !self || self->recorded_.empty()) break;
        co_await ensureLoaded(weak);
        const auto metadata = co_await ensureMetadata(weak);
        const auto self = weak.lock();
        if (!self) co_return;
        if (!metadata) {
            // These events are lost; the next admission asks for the metadata again.
            self->recorded_.clear();
            break;
        }
        // Taken after both waits, so events recorded meanwhile are included. Emptying the list is
        // also what lets the loop end.
        const auto taken = std::exchange(self->recorded_, {});
        // Events taken after a switch-off are dropped.
        if (!self->isEnabled_ || taken.empty()) continue;
        // Each event gets its random id here, and removal after delivery goes by that id.
        for (const auto& recorded : taken)
            self->queue_.push_back({Uuid::random(), TelemetrySchema::version, recorded.event.scope, recorded.accountID,
                                    recorded.event.eventName, recorded.occurredAt, *metadata,
                                    recorded.event.requestID, recorded.event.payload});
        // Trimmed before the save, so the stored queue is the same as the one in memory.
        self->queue_ = TelemetryDeliveryPolicy::trimmedQueue(std::move(self->queue_));
        self->persistQueue();
        // Replaces a pending retry, without resetting the back-off.
        self->scheduleFlush(1);
    }
    if (const auto self = weak.lock()) self->admitting_.reset();
}

// Returns once the queue is loaded or the pipeline is gone. Callers that arrive during a load wait
// for the same task and then check again.
QCoro::Task<void> TelemetryPipeline::ensureLoaded(Weak weak) {
    while (true) {
        const auto self = weak.lock();
        if (!self || self->isLoaded_) co_return;
        if (!self->loading_) {
            const int64_t epoch = self->consentEpoch_;
            self->loading_ = PipelineTask::start(
                [weak, store = self->store_, epoch](auto) { return loadQueue(weak, store, epoch); });
        }
        // A copy, because loadQueue clears the slot at its end.
        auto loading = self->loading_;
        co_await PipelineTask::finished(std::move(loading));
    }
}

QCoro::Task<void> TelemetryPipeline::loadQueue(Weak weak, std::shared_ptr<TelemetryQueueStoring> store,
                                               int64_t epoch) {
    std::vector<QueuedTelemetryEvent> loaded;
    std::optional<std::string> failure;
    try {
        loaded = co_await store->load();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const auto self = weak.lock();
    if (!self) co_return;
    // A failed load counts as a load of nothing: the queue starts empty, is marked loaded, and the
    // load is not repeated.
    if (failure) self->log_("Failed to load the telemetry queue: " + *failure);
    // A switch-off meanwhile has already emptied the queue and marked it loaded. The loaded
    // queue is not saved back.
    if (!self->isLoaded_ && self->consentEpoch_ == epoch) {
        // Overwrites nothing, since admission adds events to the queue only after ensureLoaded has
        // returned.
        self->queue_ = TelemetryDeliveryPolicy::sanitizedQueue(std::move(loaded));
        self->isLoaded_ = true;
    }
    self->loading_.reset();
}

// Asks the provider until it has answered once, then returns the remembered metadata. An empty
// result means that the provider threw or the pipeline is gone.
QCoro::Task<std::optional<TelemetryAppMetadata>> TelemetryPipeline::ensureMetadata(Weak weak) {
    // Copied into this frame, because the call may still be suspended when the pipeline and its
    // own provider are gone.
    MetadataProvider provider;
    {
        const auto self = weak.lock();
        if (!self) co_return std::nullopt;
        if (self->metadata_) co_return self->metadata_;
        provider = self->metadataProvider_;
    }
    std::optional<TelemetryAppMetadata> metadata;
    std::optional<std::string> failure;
    try {
        metadata = co_await provider();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const auto self = weak.lock();
    if (!self) co_return std::nullopt;
    if (failure) {
        self->log_("Failed to read the installation identity: " + *failure);
        co_return std::nullopt;
    }
    self->metadata_ = metadata;
    co_return metadata;
}

// Saves a snapshot of the queue. If save A is followed by save B, B waits for A and saving_ refers
// to B, so waiting for saving_ covers both.
void TelemetryPipeline::persistQueue() {
    // Each save waits for the one before, so the file ends up with the latest queue.
    saving_ = PipelineTask::start([store = store_, queue = queue_, previous = saving_, log = log_](auto) {
        return saveQueue(store, queue, previous, log);
    });
}

// Gets all it needs by value and never touches the pipeline, so it does not depend on the pipeline
// still existing. A failure is only logged, which leaves the next save in the chain free to run.
QCoro::Task<void> TelemetryPipeline::saveQueue(std::shared_ptr<TelemetryQueueStoring> store,
                                               std::vector<QueuedTelemetryEvent> queue,
                                               std::shared_ptr<PipelineTask> previous, Log log) {
    if (previous) co_await PipelineTask::finished(std::move(previous));
    std::optional<std::string> failure;
    try {
        co_await store->save(std::move(queue));
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) log("Failed to save the telemetry queue: " + *failure);
}

// Keeps at most one flush scheduled. The newest delay wins, even when it is the longer one.
void TelemetryPipeline::scheduleFlush(int delaySeconds) {
    if (scheduled_) scheduled_->cancel();
    scheduled_ = schedule_(delaySeconds, [weak = weak_from_this()] { return runScheduledFlush(weak); });
}

QCoro::Task<void> TelemetryPipeline::runScheduledFlush(Weak weak) {
    if (const auto self = weak.lock()) {
        // The action has fired, so the slot is cleared first; otherwise followSwitchOn would take
        // it for a flush still to come.
        self->scheduled_.reset();
    } else {
        co_return;
    }
    co_await flushRun(weak);
}

// Switching on twice does nothing the second time, while each switch-off clears and saves again.
void TelemetryPipeline::setEnabled(bool enabled) {
    if (enabled) {
        if (isEnabled_) return;
        isEnabled_ = true;
        PipelineTask::start([weak = weak_from_this(), epoch = consentEpoch_](auto) { return followSwitchOn(weak, epoch); });
        return;
    }
    isEnabled_ = false;
    // The switch alone would not reveal a quick off and on: a send begun in epoch 0 would find
    // isEnabled_ true again, but the epoch at 1, and so drops its result.
    ++consentEpoch_;
    recorded_.clear();
    if (scheduled_) {
        scheduled_->cancel();
        scheduled_.reset();
    }
    if (flushing_) flushing_->task->cancel();
    flushing_.reset();
    retryDelay_ = TelemetryDeliveryPolicy::initialRetryDelay;
    queue_.clear();
    // A running load and admission are not stopped; the epoch and the switch discard their work.
    isLoaded_ = true;
    persistQueue();
}

QCoro::Task<void> TelemetryPipeline::followSwitchOn(Weak weak, int64_t epoch) {
    // Events left in the file by an earlier run go out about a second after the switch is found on.
    co_await ensureLoaded(weak);
    const auto self = weak.lock();
    // A scheduled or running flush already takes care of the loaded events, and a changed epoch
    // means that a newer switch-on has its own follow-up.
    if (self && self->isEnabled_ && self->consentEpoch_ == epoch && !self->queue_.empty() && !self->scheduled_ &&
        !self->flushing_)
        self->scheduleFlush(1);
}

QCoro::Task<void> TelemetryPipeline::flush() { return flushRun(weak_from_this()); }

QCoro::Task<void> TelemetryPipeline::flushRun(Weak weak) {
    std::shared_ptr<PipelineTask> task;
    // Set only by the caller that starts the run. That caller clears the slot afterwards, and only
    // if it still holds this id, because a switch off and on during the wait may have put another
    // run there.
    std::optional<Uuid> startedRun;
    {
        const auto self = weak.lock();
        if (!self || !self->isEnabled_) co_return;
        if (self->flushing_) {
            // Joins the run that is going.
            task = self->flushing_->task;
        } else {
            task = PipelineTask::start([weak](auto run) { return deliverQueued(weak, run); });
            startedRun = Uuid::random();
            self->flushing_ = Run{*startedRun, task};
        }
    }
    co_await PipelineTask::finished(task);
    if (!startedRun) co_return;
    // A newer run is left alone.
    if (const auto self = weak.lock(); self && self->flushing_ && self->flushing_->id == *startedRun)
        self->flushing_.reset();
}

// Loops because another admission may have started by the time this wait resumes.
QCoro::Task<void> TelemetryPipeline::waitForAdmission(Weak weak) {
    while (true) {
        std::shared_ptr<PipelineTask> admitting;
        if (const auto self = weak.lock()) admitting = self->admitting_;
        if (!admitting) co_return;
        co_await PipelineTask::finished(std::move(admitting));
    }
}

// Waits for admission and loading first, so events recorded just before a flush are in the queue.
// Within the run each answer either removes its batch or ends the run, so the loop never takes the
// same batch twice.
QCoro::Task<void> TelemetryPipeline::deliverQueued(Weak weak, std::shared_ptr<PipelineTask> run) {
    co_await waitForAdmission(weak);
    co_await ensureLoaded(weak);
    int64_t epoch = 0;
    std::optional<std::string> account;
    {
        const auto self = weak.lock();
        if (!self || !self->isEnabled_ || self->queue_.empty()) co_return;
        // This run does the work of the scheduled flush, which would otherwise follow for nothing.
        if (self->scheduled_) {
            self->scheduled_->cancel();
            self->scheduled_.reset();
        }
        epoch = self->consentEpoch_;
        // Held fixed for the whole run, so batch and token belong to the same account even if
        // another one signs in during a send.
        account = self->currentAccount_();
    }
    bool delivered = false;
    for (const auto scope : deliveryOrder) {
        while (true) {
            std::vector<QueuedTelemetryEvent> batch;
            std::optional<std::string> token;
            std::shared_ptr<TelemetryTransporting> transport;
            {
                const auto self = weak.lock();
                if (!self) co_return;
                batch = firstBatch(self->queue_, scope, account);
                // Leaves the inner loop and goes on to the next scope.
                if (batch.empty()) break;
                if (scope == TelemetryEventScope::authenticated) {
                    if (!account) co_return;
                    // Asked for again before each batch, as the token may have changed during the
                    // last send. A missing, empty or refused token ends the run: the events stay
                    // queued, the back-off stays as it is and no flush is scheduled here.
                    token = self->currentAccessToken_(*account);
                    if (!token || token->empty() || token == self->refusedToken_) co_return;
                }
                transport = self->transport_;
            }
            const auto result = co_await transport->send(batch, scope, token);
            const auto self = weak.lock();
            if (!self) co_return;
            // Checked before the answer is used, so that a stale answer neither touches the queue
            // nor schedules a retry.
            if (self->consentEpoch_ != epoch || !self->isEnabled_ || run->isCancelled()) co_return;
            switch (TelemetryDeliveryPolicy::outcome(result)) {
            case TelemetrySendOutcome::sent:
                self->removeDelivered(batch);
                delivered = true;
                continue;
            case TelemetrySendOutcome::rejected:
                // Rejected events are removed like sent ones, or the same batch would come up
                // again at once. They do not count as delivered for the back-off below.
                self->log_("Telemetry batch rejected: " + result.text());
                self->removeDelivered(batch);
                continue;
            case TelemetrySendOutcome::unauthorized:
                // A public batch carries no token; refusing it must not forget the refused one.
                if (token) self->refusedToken_ = token;
                // The batch stays queued without a retry of its own; a later flush takes it up
                // again.
                co_return;
            case TelemetrySendOutcome::retryLater:
                // A batch delivered in this run starts the back-off over. Otherwise the delay kept
                // from earlier runs is passed on to nextRetryDelay.
                self->retryDelay_ = delivered ? TelemetryDeliveryPolicy::initialRetryDelay
                                              : TelemetryDeliveryPolicy::nextRetryDelay(self->retryDelay_, false);
                self->scheduleFlush(self->retryDelay_);
                co_return;
            }
        }
    }
    const auto self = weak.lock();
    if (!self) co_return;
    // Reached only when neither scope has a batch left; the early returns above skip this reset.
    self->retryDelay_ = TelemetryDeliveryPolicy::initialRetryDelay;
    // Catches events admitted, or an account signed in, while the run waited on the network.
    const auto current = self->currentAccount_();
    // If the run began with account A and B has signed in since, queued events of B count here,
    // while those left from A do not cause another flush.
    const bool deliverable = std::any_of(self->queue_.begin(), self->queue_.end(), [&](const auto& event) {
        return event.scope == TelemetryEventScope::publicScope || (current && event.accountID == current);
    });
    if (deliverable) self->scheduleFlush(1);
}

// Removes by id and not by position, since the queue may have grown or been trimmed while the
// batch was out.
void TelemetryPipeline::removeDelivered(const std::vector<QueuedTelemetryEvent>& batch) {
    std::set<Uuid> ids;
    for (const auto& event : batch) ids.insert(event.id);
    std::erase_if(queue_, [&](const QueuedTelemetryEvent& event) { return ids.count(event.id) > 0; });
    persistQueue();
}

QCoro::Task<void> TelemetryPipeline::deliverPending(std::string accountID, std::optional<std::string> accessToken) {
    return deliverPendingRun(weak_from_this(), std::move(accountID), std::move(accessToken));
}

QCoro::Task<void> TelemetryPipeline::deliverPendingRun(Weak weak, std::string accountID,
                                                       std::optional<std::string> accessToken) {
    co_await waitForAdmission(weak);
    std::shared_ptr<PipelineTask> saving;
    if (const auto self = weak.lock()) saving = self->saving_;
    if (saving) co_await PipelineTask::finished(std::move(saving));
    co_await ensureLoaded(weak);
    int64_t epoch = 0;
    std::vector<QueuedTelemetryEvent> pending;
    bool maySend = false;
    std::shared_ptr<TelemetryTransporting> transport;
    {
        const auto self = weak.lock();
        if (!self) co_return;
        epoch = self->consentEpoch_;
        for (const auto& event : self->queue_)
            if (event.scope == TelemetryEventScope::authenticated && event.accountID == accountID)
                pending.push_back(event);
        // Nothing to offer, so the needless save at the end is skipped too.
        if (pending.empty()) co_return;
        // When false, the loop is skipped, but the events are still removed at the end.
        maySend = self->isEnabled_ && accessToken && !accessToken->empty() && accessToken != self->refusedToken_;
        transport = self->transport_;
    }
    // Walks through the copy in steps of the batch size. With 5 events and a size of 2, the chunks
    // would cover 0 to 2, 2 to 4 and 4 to 5, the end not included.
    for (std::size_t start = 0; maySend && start < pending.size(); start += TelemetryDeliveryPolicy::batchSize) {
        const auto end = std::min(pending.size(), start + TelemetryDeliveryPolicy::batchSize);
        std::vector<QueuedTelemetryEvent> chunk(pending.begin() + static_cast<std::ptrdiff_t>(start),
                                                pending.begin() + static_cast<std::ptrdiff_t>(end));
        const auto result = co_await transport->send(std::move(chunk), TelemetryEventScope::authenticated, accessToken);
        const auto self = weak.lock();
        if (!self) co_return;
        // Breaks and does not return, so the removal below still happens. After a switch-off the
        // queue is already empty and the removal finds nothing.
        if (self->consentEpoch_ != epoch || !self->isEnabled_) break;
        const auto outcome = TelemetryDeliveryPolicy::outcome(result);
        if (outcome == TelemetrySendOutcome::sent) continue;
        if (outcome == TelemetrySendOutcome::unauthorized) self->refusedToken_ = accessToken;
        // An answer other than sent ends the offers, so the remaining chunks are not tried.
        break;
    }
    // Offered at most once: the events of an ended sign-in leave the queue whatever happened.
    const auto self = weak.lock();
    if (!self) co_return;
    self->removeDelivered(pending);
}

QCoro::Task<void> TelemetryPipeline::waitUntilIdle() { return waitUntilIdleRun(weak_from_this()); }

// Admission comes first because it may start a save. The save read afterwards is the latest and
// itself waits for the earlier ones. A scheduled or running flush is not waited for.
QCoro::Task<void> TelemetryPipeline::waitUntilIdleRun(Weak weak) {
    co_await waitForAdmission(weak);
    std::shared_ptr<PipelineTask> saving;
    if (const auto self = weak.lock()) saving = self->saving_;
    if (saving) co_await PipelineTask::finished(std::move(saving));
}

} // namespace oxa
