// The memory commands: a note, a bookmark, forgetting one memory and clearing the scope's.

#include "app/commandcenter/AppCommandCenter.h"

#include "app/container/ServiceContainer.h"
#include "application/command/AppCommandMessages.h"
#include "application/memory/OxaMemoryActions.h"
#include "application/service/ServiceErrorMessages.h"

namespace oxa {

namespace {

namespace Messages = AppCommandMessages;

CommandResult refusedWith(std::string_view reason) { return CommandResult::failed(std::string(reason)); }
CommandResult doneWith(std::string_view message) { return CommandResult::completed(std::string(message)); }

// Runs an action; its own failure gives its sentence, a failed read the service's wording.
template <class Action>
std::optional<CommandResult> failureOf(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const OxaMemoryActions::Failure& failure) {
        return refusedWith(failure.description());
    } catch (const std::exception& error) {
        return refusedWith(userFacingServiceErrorMessage(error));
    }
}

// The actions over the account's own repositories.
OxaMemoryActions memoryActionsOf(const ServiceContainer& services) {
    return {services.userMemoryRepository, services.oxaObservationRepository, services.handRepository};
}

} // namespace

CommandResult AppCommandCenter::saveNote(const std::string& text) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) return refusedWith(Messages::addAccountBeforeSavingMemory);
    const OxaMemoryActions actions = memoryActionsOf(*services_);
    if (auto failure = failureOf([&] { actions.saveNote(text, *scope); })) return *failure;
    appModel_.noteMemoryChanged();
    return doneWith(Messages::savedNote);
}

CommandResult AppCommandCenter::bookmarkHand(const std::string& handID, const std::optional<std::string>& note) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) return refusedWith(Messages::addAccountBeforeSavingMemory);
    const auto hand = Uuid::parse(handID);
    if (!hand) return refusedWith(Messages::handNotFound);
    const OxaMemoryActions actions = memoryActionsOf(*services_);
    if (auto failure = failureOf([&] { actions.bookmarkHand(*hand, note, *scope); })) return *failure;
    appModel_.noteMemoryChanged();
    return doneWith(Messages::bookmarkedHand);
}

CommandResult AppCommandCenter::dismissMemory(const std::string& memoryID) {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) return refusedWith(Messages::addAccountBeforeChangingMemory);
    const auto memory = Uuid::parse(memoryID);
    if (!memory) return refusedWith(Messages::memoryNotListed);
    const OxaMemoryActions actions = memoryActionsOf(*services_);
    if (auto failure = failureOf([&] { actions.dismissMemory(*memory, *scope); })) return *failure;
    // A dream signalled before the player forgot this must not bring it back.
    appModel_.recordUserEditedMemory(appModel_.settings()->activeHeroUsername());
    return doneWith(Messages::forgotThat);
}

CommandResult AppCommandCenter::clearMemory() {
    const auto scope = appModel_.settings()->analysisScope();
    if (!scope) return refusedWith(Messages::addAccountBeforeChangingMemory);
    try {
        memoryActionsOf(*services_).clearScope(*scope);
    } catch (const std::exception&) {
        return refusedWith(Messages::clearMemoryFailed);
    }
    appModel_.recordUserEditedMemory(appModel_.settings()->activeHeroUsername());
    // The coach starts again without earlier command outcomes.
    journal_->clear();
    return doneWith(Messages::clearedMemory);
}

} // namespace oxa
