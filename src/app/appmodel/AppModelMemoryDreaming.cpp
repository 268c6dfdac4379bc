// The app model's memory dreaming: when a dream runs, what it reads, and what it records.

#include "app/appmodel/AppModel.h"

#include "application/appmodel/CancellationError.h"
#include "application/coach/layer/OxaLayerReference.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/memory/MemoryDreamer.h"
#include "application/memory/MemorySynthesisError.h"
#include "application/service/ServiceErrorMessages.h"

#include <fmt/format.h>

#include <limits>

namespace oxa {

namespace {

// How many dismissed memories and recent observations a dream shows the coach, and how many
// focus leaks its profile line names.
constexpr int64_t suppressedMemoryLimit = 16;
// The limit applies to the fetch, before makeMemorySynthesisInput() drops what is older than
// memoryInputStart_, so a dream may see fewer: of 8 fetched with 5 too old, 3 go in.
constexpr int64_t recentObservationLimit = 8;
constexpr size_t profileLeakLimit = 3;

// The counters tell whether something changed since a value was noted, so a value must not come
// round again. At the largest int64_t the program stops, because one more step would be signed
// overflow.
void raiseCounter(int64_t& counter) {
    if (counter == std::numeric_limits<int64_t>::max()) std::abort();
    ++counter;
}

std::vector<MemorySynthesisInput::ExistingMemory> shown(const std::vector<UserMemory>& memories) {
    std::vector<MemorySynthesisInput::ExistingMemory> list;
    list.reserve(memories.size());
    for (const auto& memory : memories) list.push_back(MemorySynthesisInput::ExistingMemory::of(memory));
    return list;
}

// A cancelled dream, a network that comes and goes, or a busy coach: expected, not reported.
bool isExpectedDreamFailure(const std::exception_ptr& failure) {
    // Rethrowing is how the type behind an exception_ptr is found. The first matching handler
    // wins, so the two specific types stand before std::exception; a MemorySynthesisError is
    // judged by its own test and not by the network one.
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError&) {
        return true;
    } catch (const MemorySynthesisError& error) {
        return error.isTransientProviderFailure();
    } catch (const std::exception& error) {
        return isTransientNetworkError(error);
    } catch (...) {
        return false;
    }
}

// A free coroutine rather than a coroutine lambda: its parameters are taken by value and live in
// its own frame, whereas a lambda's captures would go with the lambda. The model is checked once
// here; runMemoryDream() looks again after it has been suspended.
QCoro::Task<void> dreamFor(QPointer<AppModel> model, MemoryDreamTrigger trigger, Date signalAt,
                           OxaCancellation cancellation) {
    if (!model) co_return;
    co_await model->runMemoryDream(trigger, signalAt, std::move(cancellation));
}

} // namespace

// This does not rebuild a scheduler that already exists, so it has to come before the first
// signalMemoryDream() for the scheduler to be made with these values. The clock must be set by
// then too, as signals and resets read it unchecked.
void AppModel::configureMemoryDreaming(MemoryDreamScheduler::Timing timing, std::shared_ptr<const Clock> clock,
                                       std::shared_ptr<OxaSleeping> sleeper) {
    memoryDreamTiming_ = timing;
    memoryDreamClock_ = std::move(clock);
    memoryDreamSleeper_ = std::move(sleeper);
}

// Built on first use, with the timing, clock and sleeper held at that moment. Its callbacks hold
// the model weakly.
MemoryDreamScheduler& AppModel::memoryDreamScheduler() {
    if (!memoryDreamScheduler_) {
        const QPointer<AppModel> self(this);
        // A model that is gone counts as ready: the dream then started ends at once in dreamFor().
        memoryDreamScheduler_ = std::make_unique<MemoryDreamScheduler>(
            memoryDreamTiming_, [self] { return !self || self->isMemoryDreamReady(); },
            [self](MemoryDreamTrigger trigger, Date signalAt, OxaCancellation cancellation) {
                return dreamFor(self, trigger, signalAt, std::move(cancellation));
            },
            memoryDreamClock_, memoryDreamSleeper_);
    }
    return *memoryDreamScheduler_;
}

// The services are remembered even when the signal is skipped, and currentServices_ does not keep
// them alive: each use has to lock it and allow for null. Passing null therefore also clears the
// current services.
void AppModel::signalMemoryDream(std::shared_ptr<AppModelServices> services, MemoryDreamTrigger trigger) {
    currentServices_ = services;
    if (!services || !services->memorySynthesisProvider()) {
        recordMemoryDreamEvent("schedule_skipped", std::string(rawValue(trigger)), {{"reason", "missing_provider"}});
        return;
    }
    // The time of the signal travels with the dream, which may run later. An edit of the hero's
    // memories in between is then recognised as newer than the signal.
    memoryDreamScheduler().schedule(trigger, memoryDreamClock_->now());
}

// Makes everything gathered so far stale. Observations created before the new start are left out
// of later dreams, the raised generation makes memoryDreamCanApply() refuse a dream already under
// way, and the scheduler is told to invalidate what it holds. The member is tested directly, since
// memoryDreamScheduler() would build one just to invalidate it.
void AppModel::resetMemoryInputs(AppCommandOrigin origin) {
    memoryInputStart_ = memoryDreamClock_->now();
    raiseCounter(memoryEditGeneration_);
    if (memoryDreamScheduler_) memoryDreamScheduler_->invalidate();
    // The coach's turn answers what it was asked about inputs that no longer hold, unless the
    // reset is that turn's own doing: a command it runs (its press of the format chip or of
    // memory learning, a memory it dismissed) would otherwise cut off the reply that says so.
    // The coach's commands run while it acts; a reset the player makes meanwhile is not its.
    const auto services = currentServices_.lock();
    // Services, reference and layer can each be missing; without a layer there is no turn to
    // cancel, and the reset above has already taken effect.
    const auto reference = services ? services->oxaLayerReference() : nullptr;
    OxaLayerModel* layer = reference ? reference->layer.data() : nullptr;
    if (!layer) return;
    const bool madeByTheTurn = origin == AppCommandOrigin::oxa && layer->isActing();
    if (!madeByTheTurn) layer->cancelActiveTurn();
}

void AppModel::recordUserEditedMemory(const std::string& heroUsername, AppCommandOrigin origin) {
    // The reset stops dreams under way whatever the hero, through the shared generation. The
    // barrier set after it is per hero and also turns away a dream that was signalled before the
    // edit but starts later. With a blank name there is no barrier, yet the reset and the change
    // notice still happen.
    resetMemoryInputs(origin);
    // Keyed as a dream names its hero; a blank name is no hero.
    if (const auto hero = AnalysisScopeResolver::normalizedHeroUsername(heroUsername))
        memoryForgetBarrierByHero_[*hero] = memoryDreamClock_->now();
    noteMemoryChanged();
}

// Sets the origin for the lifetime of this object and remembers the one before, so scopes can
// nest: when an inner one ends, the outer one's origin is back. They must end in reverse order of
// their creation for that to hold.
AppModel::SettingsChangeOrigin::SettingsChangeOrigin(AppModel& model, AppCommandOrigin origin)
    : model_(&model), previous_(model.settingsChangeOrigin_) {
    model.settingsChangeOrigin_ = origin;
}

AppModel::SettingsChangeOrigin::~SettingsChangeOrigin() {
    if (model_) model_->settingsChangeOrigin_ = previous_;
}

// The revision counts changes to the memories, a dream's included, and is separate from
// memoryEditGeneration_: raising that one here would invalidate dreams. It goes up before the
// signal, so directly connected listeners already read the new value.
void AppModel::noteMemoryChanged() {
    raiseCounter(memoryRevision_);
    Q_EMIT changed();
}

// Tells whether the coach is quiet, and nothing about whether a dream can succeed. Without
// services or a layer nobody is being disturbed, so the answer is true; runMemoryDream() deals
// with missing services itself.
bool AppModel::isMemoryDreamReady() const {
    const auto services = currentServices_.lock();
    const auto reference = services ? services->oxaLayerReference() : nullptr;
    const OxaLayerModel* layer = reference ? reference->layer.data() : nullptr;
    if (!layer) return true;
    return !layer->isThinking() && !layer->isActing() && !layer->isSpeaking() && !layer->liveStatus() &&
           layer->voiceCaptureState() == OxaVoiceCaptureState::idle;
}

// An absent token and an empty one both count as none.
bool AppModel::hasSessionAccessToken() const {
    if (!isAuthenticated()) return false;
    const auto& token = sessionStore_->lifecycle()->accessToken();
    return token && !token->empty();
}

// Gathers the dream's input before the model is asked. A failure while reading memories leaves
// this method and fails the dream, while one in the observations costs just the recent activity.
// Observations need a scope; without one they are not fetched.
MemorySynthesisInput AppModel::makeMemorySynthesisInput(const std::string& heroUsername,
                                                        const std::optional<AnalysisScope>& scope,
                                                        const AppModelServices& services) const {
    MemorySynthesisInput input;
    input.heroUsername = heroUsername;
    input.scope = scope;
    const auto memories = services.userMemoryRepository();
    input.existingMemories = shown(memories->activeMemoriesForScope(scope, std::nullopt));
    input.suppressedMemories = shown(memories->fetchDismissedMemoriesInScope(scope, suppressedMemoryLimit));
    if (const auto observations = services.oxaObservationRepository(); observations && scope) {
        try {
            for (const auto& observation : observations->fetchObservations(recentObservationLimit, *scope, std::nullopt,
                                                                           std::nullopt))
                if (observation.createdAt >= memoryInputStart_)
                    input.recentActivity.push_back(observation.title + ": " + observation.body);
        } catch (const std::exception&) {
            input.recentActivity.clear(); // the dream goes on without recent activity
        }
    }
    if (dashboardStore_ && dashboardStore_->snapshot()) {
        const auto leaks = LeakFocusRanking::focusCandidates(
            dashboardStore_->snapshot()->prioritizedLeaks(),
            [&services](const std::string& leakId) { return services.leakSpec(leakId); });
        std::string line;
        // At most profileLeakLimit ids are joined, in the order of the ranking: candidates a, b,
        // c, d give "a, b, c".
        for (size_t i = 0; i < leaks.size() && i < profileLeakLimit; ++i)
            line += (i ? ", " : "") + leaks[i].leak.leakId;
        if (!leaks.empty()) input.profileContext.push_back("Top current leaks: " + line);
    }
    if (recentOxaChatProvider) input.recentChat = recentOxaChatProvider();
    return input;
}

// Asked through the callback handed to the dreamer, so that a result is not applied to a state it
// was not made for. It compares the present with what runMemoryDream() noted at the start: any
// reset, account change or change of scope since then refuses the dream, as do cancellation, the
// setting turned off and a lost token.
bool AppModel::memoryDreamCanApply(const MemoryDreamStart& start) const {
    if (start.cancellation.isCancelled() || !settings_->oxaMemoryDreamingEnabled()) return false;
    if (memoryEditGeneration_ != start.memoryEditGeneration || accountWorkGeneration_ != start.accountWorkGeneration)
        return false;
    if (settings_->analysisScope() != start.scope || !hasSessionAccessToken()) return false;
    const auto barrier = memoryForgetBarrierByHero_.find(start.heroUsername);
    // The edit must be strictly older than the signal. With a signal at 10, an edit at 9 lets the
    // dream apply, while one at 10 or 11 blocks it. runMemoryDream() uses the same rule before it
    // starts.
    return barrier == memoryForgetBarrierByHero_.end() || barrier->second < start.signalAt;
}

// The locked services stay alive for the whole coroutine, across its suspension. The checks run in
// order and the first that fails names the reason in the one event recorded; without services the
// run ends with no event.
QCoro::Task<void> AppModel::runMemoryDream(MemoryDreamTrigger trigger, Date signalAt, OxaCancellation cancellation) {
    const QPointer<AppModel> self(this);
    const auto services = currentServices_.lock();
    if (!services) co_return;
    const std::string triggerName(rawValue(trigger));
    const auto skip = [&](const char* reason) { recordMemoryDreamEvent("run_skipped", triggerName, {{"reason", reason}}); };

    const auto provider = services->memorySynthesisProvider();
    const auto hero = AnalysisScopeResolver::normalizedHeroUsername(settings_->activeHeroUsername());
    const auto scope = settings_->analysisScope();
    if (!settings_->oxaMemoryDreamingEnabled()) co_return skip("learning_disabled");
    if (!provider) co_return skip("missing_provider");
    if (!hero) co_return skip("missing_hero");
    // An active identity whose scope is not known yet must not dream, or its memories would be
    // read and written without a scope. With no active identity, an empty scope is accepted.
    if (settings_->activePokerIdentity() && !scope) co_return skip("scope_unresolved");
    if (!hasSessionAccessToken()) co_return skip("hosted_session_unavailable");
    if (const auto barrier = memoryForgetBarrierByHero_.find(*hero);
        barrier != memoryForgetBarrierByHero_.end() && !(barrier->second < signalAt))
        co_return skip("memory_was_edited_after_signal");

    // The state the result will be checked against. The cancellation is copied, not moved, because
    // it is read again after the dream.
    const MemoryDreamStart start{memoryEditGeneration_, accountWorkGeneration_, scope, *hero, signalAt, cancellation};
    std::exception_ptr failure;
    try {
        const MemorySynthesisInput input = makeMemorySynthesisInput(*hero, scope, *services);
        // The clock is captured by itself, so telling the time does not need the model. The last
        // callback refuses once the model is gone.
        const MemoryDreamer dreamer{services->userMemoryRepository(), provider, {},
                                    [clock = memoryDreamClock_] { return clock->now(); },
                                    [self, start] { return self && self->memoryDreamCanApply(start); }};
        recordMemoryDreamEvent("started", triggerName,
                               {{"recent_chat_count", fmt::format("{}", input.recentChat.size())},
                                {"recent_activity_count", fmt::format("{}", input.recentActivity.size())},
                                {"existing_memory_count", fmt::format("{}", input.existingMemories.size())},
                                {"suppressed_memory_count", fmt::format("{}", input.suppressedMemories.size())}});
        if (telemetryReporter_) telemetryReporter_->trackMemoryDreamStarted(trigger);
        // The model can be destroyed while this is suspended, so no member may be touched
        // afterwards until `self` has been checked.
        const MemoryDreamOutcome outcome = co_await dreamer.run(input);
        if (!self) co_return;
        if (telemetryReporter_) telemetryReporter_->trackMemoryDreamCompleted(trigger, outcome);
        recordMemoryDreamEvent("completed", triggerName,
                               {{"proposed", fmt::format("{}", outcome.proposed)},
                                {"added", fmt::format("{}", outcome.added)},
                                {"updated", fmt::format("{}", outcome.updated)},
                                {"confirmed", fmt::format("{}", outcome.confirmed)},
                                {"skipped", fmt::format("{}", outcome.skipped)},
                                {"did_run_model", outcome.didRunModel ? "true" : "false"}});
        // A dream that changed nothing raises no revision: 4 proposed and 4 skipped give a sum of
        // 0, while a single confirmed memory is enough to notify.
        if (outcome.added + outcome.updated + outcome.confirmed > 0) {
            raiseCounter(memoryRevision_);
            Q_EMIT changed();
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is handled out here, behind the check that the model still exists. A cancelled
    // dream records no failure, whatever exception it ended with.
    if (!self || cancellation.isCancelled()) co_return;
    failMemoryDream(failure, trigger);
}

// Each failure that gets here leaves a "failed" event; the expected kinds stop there and are not
// captured as errors.
void AppModel::failMemoryDream(const std::exception_ptr& failure, MemoryDreamTrigger trigger) {
    const std::string triggerName(rawValue(trigger));
    recordMemoryDreamEvent("failed", triggerName, {});
    if (isExpectedDreamFailure(failure)) return;
    try {
        // Thrown once more because capture() is given the exception itself. Something that is not
        // a std::exception leaves just the event.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        capture(error, {"memory.dream", std::nullopt, {{"trigger", triggerName}}, {}});
    } catch (...) {
    }
}

} // namespace oxa
