#pragma once

#include "app/screenmodel/ScreenModelFields.h"
#include "application/coach/contract/OxaElementJson.h"

#include <string>

namespace oxa {

// A button of a practice screen: its coach element (`OxaElementJson`: oxaID, oxaLabel, oxaRole,
// oxaCommand {name, arguments}, oxaPolicy, oxaAvailable, oxaFacts) and the words on it.
struct PlayLabelledElement {
    Json element;
    std::string label;
};
OXA_JSON_FIELDS(PlayLabelledElement, label)
inline void to_json(Json& out, const PlayLabelledElement& button) { json::encodeFieldsOver(out, button.element, button); }

} // namespace oxa
