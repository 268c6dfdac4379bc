#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaElement.h"
#include "application/command/AppCommand.h"
#include "application/command/CommandResult.h"
#endif

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>

namespace oxa {

// How a screen's element runs its command: over the account's command center, with the origin
// of whoever asked. The coach's presses arrive with the coach's origin, so its policy holds for
// them as for its own commands.
struct OxaCommandDispatcher {
    std::function<QCoro::Task<CommandResult>(AppCommand, AppCommandOrigin)> dispatch;
};

// A coach-visible element as a screen describes it.
struct OxaElementBinding {
    std::string id;
    OxaElementRole role = OxaElementRole::button;
    std::string label;
    std::optional<AppCommand> command;
    OxaElementPolicy policy = OxaElementPolicy::oxaAllowed;
    bool isAvailable = true;
    std::function<OxaJSONValue::Object()> facts; // empty: no facts

    // The registry's element: the description copied, and with a command and a dispatcher an
    // activation that runs the typed command through the dispatcher as the coach's press.
    OxaElement makeElement(const std::optional<OxaCommandDispatcher>& dispatcher) const;
};

// Qt's untyped values as coach JSON: a Boolean, an integer, a number, a text, a list (its
// convertible elements in order) or a map (its convertible members); anything else (a date, a
// null) is nothing. Values a QML view holds (JavaScript arrays and objects) are read as such.
namespace OxaJSONValueConversion {
std::optional<OxaJSONValue> fromAny(const QVariant& value);
OxaJSONValue::Object fromAnyDictionary(const QVariantMap& values);
} // namespace OxaJSONValueConversion

} // namespace oxa
