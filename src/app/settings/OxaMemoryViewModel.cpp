/*
 * Reads the coach's memory into a state of loading, loaded or failed, and changes it by dismissing
 * one memory or clearing many. Storage calls are packed into closures that run in the background,
 * and coroutines bring the results back. Both changes go through one helper that reloads after
 * success, so the list shown comes from storage rather than from a local edit. Having an identity
 * repository selects the scoped calls; otherwise a hero name is required.
 */
#include "app/settings/OxaMemoryViewModel.h"

#include "application/leakanalysis/BackgroundWork.h"
#include "application/service/ServiceErrorMessages.h"
#include "domain/identity/HeroNames.h"
#include "support/Clock.h"

#include <QPointer>

namespace oxa {

OxaMemoryViewModel::OxaMemoryViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // Filled in once here, so the other methods can call the clock without testing it.
    if (!dependencies_.now) dependencies_.now = [] { return SystemClock().now(); };
}

std::optional<std::string> OxaMemoryViewModel::heroName() const {
    return dependencies_.heroUsernameProvider ? nonEmptyTrimmed(dependencies_.heroUsernameProvider()) : std::nullopt;
}

void OxaMemoryViewModel::setState(State state) {
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void OxaMemoryViewModel::setClearing(bool clearing) {
    isClearing_ = clearing;
    Q_EMIT isClearingChanged();
}

void OxaMemoryViewModel::load() {
    setState(Loading{});
    const auto hero = heroName();
    // Without a hero or identities there is nobody to read for, so an empty list is shown. This
    // return also makes the *hero in the unscoped branch below valid.
    if (!hero && !managesIdentities()) {
        setState(Loaded{});
        return;
    }
    // Each started load takes a new number. If load 2 starts while load 1 is reading, load 1 comes
    // back with 1 against 2 and is dropped.
    const int generation = ++loadGeneration_;
    auto work = [repository = dependencies_.repository, identities = dependencies_.identityRepository, hero,
                 now = dependencies_.now()] {
        const bool scoped = identities != nullptr;
        const auto memories = scoped ? repository->fetchActiveMemories()
                                     : repository->fetchActiveMemoriesForHero(*hero, std::nullopt);
        const auto known = scoped ? identities->fetchIdentities() : std::vector<PokerIdentity>{};
        return UserMemoryPresenter::groups(memories, now, known);
    };
    // The lambda captures nothing and takes everything as parameters, which are kept in the
    // coroutine's frame. Captures would die with the temporary lambda at the end of this
    // statement, while the coroutine may still be suspended.
    [](QPointer<OxaMemoryViewModel> self, int generation, auto work) -> QCoro::Task<void> {
        std::optional<std::vector<UserMemoryGroup>> groups;
        std::exception_ptr failure;
        try {
            // Made before it is awaited, so no argument temporary spans the suspension.
            auto reading = runInBackground(std::move(work));
            groups = co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || generation != self->loadGeneration_) co_return; // a newer load owns the state
        if (failure)
            self->setState(Error{userFacingServiceErrorMessage(failure)});
        else
            self->setState(Loaded{std::move(*groups)});
    }(QPointer<OxaMemoryViewModel>(this), generation, std::move(work));
}

// Failure is told by an exception; the returned bool is ignored.
void OxaMemoryViewModel::changeThenReload(std::function<bool()> work, bool endsClear) {
    // The change runs on the worker pool; back on the main thread it ends the clear (when it is
    // one) and shows either the reloaded list or the failure.
    [](QPointer<OxaMemoryViewModel> self, std::function<bool()> work, bool endsClear) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            auto changing = runInBackground(std::move(work));
            const bool done = co_await std::move(changing);
            (void)done;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        // Ended before the state changes and on failure too, so an error does not leave the clear
        // marked as running.
        if (endsClear) self->setClearing(false);
        if (failure)
            self->setState(Error{userFacingServiceErrorMessage(failure)});
        else
            self->load();
    }(QPointer<OxaMemoryViewModel>(this), std::move(work), endsClear);
}

void OxaMemoryViewModel::dismiss(const Uuid& memoryID) {
    const auto hero = heroName();
    // Told before the storage work starts, on the calling thread. With identities but no hero, the
    // name passed is empty.
    if (dependencies_.onUserEditedMemory) {
        if (hero)
            dependencies_.onUserEditedMemory(*hero);
        else if (managesIdentities())
            dependencies_.onUserEditedMemory("");
    }
    auto work = [repository = dependencies_.repository, memoryID, now = dependencies_.now()] {
        repository->updateMemoryStatus(memoryID, MemoryStatus::dismissed, now);
        return true;
    };
    changeThenReload(std::move(work), false);
}

void OxaMemoryViewModel::clear() {
    // A second clear is ignored until the first one ends and changeThenReload() resets the flag.
    if (isClearing_) return;
    const auto hero = heroName();
    if (!hero && !managesIdentities()) {
        setState(Loaded{});
        return;
    }
    const auto scope = dependencies_.scopeProvider ? dependencies_.scopeProvider() : std::nullopt;
    if (dependencies_.onUserEditedMemory) dependencies_.onUserEditedMemory(hero.value_or(""));
    setClearing(true);
    // Copying the dependencies keeps the repositories alive until the work ends, even when the
    // view model goes first.
    auto work = [dependencies = dependencies_, hero, scope, scoped = managesIdentities()] {
        if (scoped) {
            // Observations are deleted only when the scope names an identity; the memory deletion
            // below runs either way.
            if (scope && scope->pokerIdentityID && dependencies.observationRepository)
                dependencies.observationRepository->deleteObservationsInScope(*scope);
            dependencies.repository->deleteMemoriesInScope(scope);
        } else {
            // Runs on the worker before the deletion, so if it throws, the memories are not
            // deleted and the error is shown.
            if (dependencies.onClearExtras) dependencies.onClearExtras(*hero);
            dependencies.repository->deleteMemoriesForHero(*hero);
        }
        return true;
    };
    changeThenReload(std::move(work), true);
}

} // namespace oxa
