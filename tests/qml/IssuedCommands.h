#pragma once

// What the screens' tests compare of a command: "name {arguments}", the command's wire name and
// its arguments as canonical JSON. A click hands its command to the screen's view model and a
// coach's press hands its command to the registry's dispatcher; both are written this way, so a
// press that issues another command than the click, or other arguments, shows as a difference.

// moc cannot parse the standard library's concepts, which these headers pull in.
#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/command/AppCommand.h"
#include "application/practice/PlayLibraryCopy.h"

#include <QString>

#include <string>
#endif

#ifndef Q_MOC_RUN
namespace oxa::test {

inline QString issuedCommand(const AppCommand& command) {
    const OxaJSONValue arguments = OxaJSONValue::fromEncodedJSON(toJson(command.argumentValues()));
    return QString::fromStdString(std::string(command.name()) + " " + OxaCanonicalJSON::string(arguments));
}

// The Play library's focus card of the tests: the calling station trains limping, the player's
// top leak.
inline PlayFocusCardModel limpingFocusCard() {
    PlayFocusCardModel card;
    card.configuration = {PlayPersona::callingStation, PlayLeakFocus{"preflop.limping_preflop", "Limping"}};
    card.eyebrow = "TRAIN MY BIGGEST LEAK";
    card.displayName = "Limping";
    return card;
}

} // namespace oxa::test
#endif
