/*
 * Derives from one element what the coach gets: whether it may press it, the identity that tells a
 * changed screen, and the snapshot entry. The first two questions meet in isActivatable(), whose
 * answer snapshotElement() passes on.
 */
#include "application/coach/contract/OxaElement.h"

#include "application/command/AppCommand.h"
#include "application/command/AppCommandDecodingError.h"

namespace oxa {

// Points into this result, so it must not outlive it.
const std::string* OxaActivationResult::failureMessage() const {
    if (const auto* failed = std::get_if<Failed>(&value)) return &failed->message;
    return nullptr;
}

bool OxaElement::coachMayRunCommand() const {
    if (!activates) return false;
    try {
        // Decoding checks name and arguments together, so arguments that do not fit also make the
        // element unpressable.
        return AppCommand::decodeJSON(activates->commandName, activates->arguments).coachMayRun();
    } catch (const AppCommandDecodingError&) {
        // Not a command the manifest knows: nothing the coach may run.
        return false;
    }
}

bool OxaElement::isActivatable() const {
    // The command is decoded last, only when the cheaper tests passed.
    return activates && policy == OxaElementPolicy::oxaAllowed && isAvailable && coachMayRunCommand();
}

OxaElementIdentity OxaElement::identity() const {
    OxaElementIdentity identity{id, role, label, std::nullopt, policy, isAvailable, std::nullopt};
    if (activates) {
        identity.commandName = activates->commandName;
        identity.arguments = activates->arguments;
    }
    return identity;
}

OxaSnapshotElement OxaElement::snapshotElement() const {
    return OxaSnapshotElement(id, role, label, isActivatable(),
                              activates ? std::optional(activates->commandName) : std::nullopt);
}

} // namespace oxa
