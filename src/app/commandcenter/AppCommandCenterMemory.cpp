// The memory commands: a note, a bookmark, forgetting one memory and clearing the scope's.

#include "app/commandcenter/AppCommandCenter.h"

#include "app/container/ServiceContainer.h"
#include "application/command/AppCommandMessages.h"
#include "application/memory/OxaMemoryActions.h"
#include "support/Log.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace oxa {

namespace {

namespace Messages = AppCommandMessages;

CommandResult refusedWith(std::string_view reason) { return CommandResult::failed(std::string(reason)); }
CommandResult doneWith(std::string_view message) { return CommandResult::completed(std::string(message)); }

// Runs an action; its own failure gives its sentence. Anything else (a failed read) is answered
// with the command's own sentence, and what the storage said goes to the log only.
template <class Action>
std::optional<CommandResult> failureOf(std::string_view unexpected, Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const OxaMemoryActions::Failure& failure) {
        return refusedWith(failure.description());
    } catch (const std::exception& error) {
        log::category("AppCommands")->warn("A memory command failed: {}", error.what());
        return refusedWith(unexpected);
    }
}

// The actions over the account's own repositories.
OxaMemoryActions memoryActionsOf(const ServiceContainer& services) {
    return {services.userMemoryRepository, services.oxaObservationRepository, services.handRepository};
}

// One memory command's place in line: made as the command is given, it waits for the commands
// given before it, and the next one waits for it until it goes, once its command has applied
// (or failed) and its bookkeeping is done.
class MemoryCommandTurn {
public:
    explicit MemoryCommandTurn(QFuture<void>& lastTurn) : before_(lastTurn) {
        done_.start();
        lastTurn = done_.future();
    }
    ~MemoryCommandTurn() { done_.finish(); }
    MemoryCommandTurn(const MemoryCommandTurn&) = delete;
    MemoryCommandTurn& operator=(const MemoryCommandTurn&) = delete;

    // Ready once the commands given before this one are over.
    QFuture<void> commandsBefore() const { return before_; }

private:
    QFuture<void> before_;
    QPromise<void> done_;
};

} // namespace

// Each write waits on the account's one writer, which a long import may hold: it runs on a
// worker, and the answer comes back here. Two commands given back to back would run at once,
// and a note saved during a clear could be cleared with it: each waits for its turn, with the
// scope it was given in. The work is started apart from its co_await, so no lambda is a
// temporary across the suspension.
QCoro::Task<CommandResult> AppCommandCenter::saveNote(std::string text) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) co_return refusedWith(Messages::addAccountBeforeSavingMemory);
    const QPointer<AppCommandCenter> self(this);
    OxaMemoryActions actions = memoryActionsOf(*services_);
    const MemoryCommandTurn turn(lastMemoryCommand_);
    co_await turn.commandsBefore();
    QFuture<std::optional<CommandResult>> saving =
        QtConcurrent::run([actions = std::move(actions), text = std::move(text), scope = *scope] {
            return failureOf(Messages::noteSaveFailed, [&] { actions.saveNote(text, scope); });
        });
    const auto failure = co_await saving;
    if (failure) co_return *failure;
    if (self) appModel_.noteMemoryChanged();
    co_return doneWith(Messages::savedNote);
}

QCoro::Task<CommandResult> AppCommandCenter::bookmarkHand(std::string handID, std::optional<std::string> note) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) co_return refusedWith(Messages::addAccountBeforeSavingMemory);
    const auto hand = Uuid::parse(handID);
    if (!hand) co_return refusedWith(Messages::handNotFound);
    const QPointer<AppCommandCenter> self(this);
    OxaMemoryActions actions = memoryActionsOf(*services_);
    const MemoryCommandTurn turn(lastMemoryCommand_);
    co_await turn.commandsBefore();
    QFuture<std::optional<CommandResult>> saving = QtConcurrent::run(
        [actions = std::move(actions), hand = *hand, note = std::move(note), scope = *scope] {
            return failureOf(Messages::bookmarkFailed, [&] { actions.bookmarkHand(hand, note, scope); });
        });
    const auto failure = co_await saving;
    if (failure) co_return *failure;
    if (self) appModel_.noteMemoryChanged();
    co_return doneWith(Messages::bookmarkedHand);
}

QCoro::Task<CommandResult> AppCommandCenter::dismissMemory(std::string memoryID, AppCommandOrigin origin) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) co_return refusedWith(Messages::addAccountBeforeChangingMemory);
    const auto memory = Uuid::parse(memoryID);
    if (!memory) co_return refusedWith(Messages::memoryNotListed);
    const QPointer<AppCommandCenter> self(this);
    OxaMemoryActions actions = memoryActionsOf(*services_);
    const MemoryCommandTurn turn(lastMemoryCommand_);
    co_await turn.commandsBefore();
    QFuture<std::optional<CommandResult>> dismissing =
        QtConcurrent::run([actions = std::move(actions), memory = *memory, scope = *scope] {
            return failureOf(Messages::forgetFailed, [&] { actions.dismissMemory(memory, scope); });
        });
    const auto failure = co_await dismissing;
    if (failure) co_return *failure;
    // A dream signalled before the player forgot this must not bring it back.
    if (self) appModel_.recordUserEditedMemory(scope->heroUsername, origin);
    co_return doneWith(Messages::forgotThat);
}

QCoro::Task<CommandResult> AppCommandCenter::clearMemory(AppCommandOrigin origin) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) co_return refusedWith(Messages::addAccountBeforeChangingMemory);
    const QPointer<AppCommandCenter> self(this);
    OxaMemoryActions actions = memoryActionsOf(*services_);
    const MemoryCommandTurn turn(lastMemoryCommand_);
    co_await turn.commandsBefore();
    QFuture<bool> clearing = QtConcurrent::run([actions = std::move(actions), scope = *scope] {
        try {
            actions.clearScope(scope);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
    const bool cleared = co_await clearing;
    if (!cleared) co_return refusedWith(Messages::clearMemoryFailed);
    if (self) {
        appModel_.recordUserEditedMemory(scope->heroUsername, origin);
        // The coach starts again without earlier command outcomes.
        journal_->clear();
    }
    co_return doneWith(Messages::clearedMemory);
}

} // namespace oxa
