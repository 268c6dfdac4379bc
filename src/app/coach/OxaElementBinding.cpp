/*
 * Builds the element described to the coach from a binding's fields, and converts loosely typed Qt
 * values to JSON values. An element carries an activation only when it has a command and a
 * dispatcher able to run it. The two conversion functions call each other, so nested lists and
 * maps are converted as well.
 */
#include "app/coach/OxaElementBinding.h"

#include <QJSValue>
#include <QMetaType>

#include <limits>

namespace oxa {

OxaElement OxaElementBinding::makeElement(const std::optional<OxaCommandDispatcher>& dispatcher) const {
    OxaElement element{id, role, label, std::nullopt, policy, isAvailable, facts};
    if (command && dispatcher && dispatcher->dispatch) {
        OxaJSONValue::Object arguments;
        const OxaJSONValue encoded = OxaJSONValue::fromEncodedJSON(toJson(command->argumentValues()));
        // Arguments that do not encode to a JSON object leave this empty.
        if (const auto* object = encoded.objectValue()) arguments = *object;
        // The closure gets its own copies, since a press comes later, when this binding and the
        // dispatcher passed in may be gone.
        const auto dispatch = dispatcher->dispatch;
        const AppCommand pressed = *command;
        // Judged as the coach's own call of the command would be: by its name and JSON arguments.
        const bool coachMayRun = AppCommand::coachMayRunJSON(command->name(), arguments);
        // The arguments are moved away here, so coachMayRun has to be worked out before this
        // point.
        element.activates = OxaElementActivation{
            std::string(command->name()), std::move(arguments),
            [dispatch, pressed]() -> QCoro::Task<OxaActivationResult> {
                // Only the coach presses through an activation: the player presses the control.
                const CommandResult result = co_await dispatch(pressed, AppCommandOrigin::oxa);
                // A failure travels back as a result with the command's text, just as a success
                // does.
                if (!result.isSuccess()) co_return OxaActivationResult::failed(result.text());
                co_return OxaActivationResult::completed(OxaJSONValue(result.text()));
            },
            coachMayRun};
    }
    return element;
}

namespace OxaJSONValueConversion {

std::optional<OxaJSONValue> fromAny(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>()) return fromAny(value.value<QJSValue>().toVariant());
    switch (value.typeId()) {
    case QMetaType::Bool: return OxaJSONValue(value.toBool());
    // These types all fit in a signed 64-bit number, so they need no range check.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return OxaJSONValue(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        // The largest value that fits is 9223372036854775807; one more gives none instead of
        // wrapping to a negative number.
        if (number > static_cast<qulonglong>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return OxaJSONValue(static_cast<int64_t>(number));
    }
    case QMetaType::Double:
    case QMetaType::Float: return OxaJSONValue(value.toDouble());
    case QMetaType::QString: return OxaJSONValue(value.toString().toStdString());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        OxaJSONValue::Array array;
        // An element with no JSON form is left out, so the array can be shorter than the list and
        // later elements move up.
        for (const QVariant& element : value.toList())
            if (auto converted = fromAny(element)) array.push_back(std::move(*converted));
        return OxaJSONValue(std::move(array));
    }
    case QMetaType::QVariantMap: return OxaJSONValue(fromAnyDictionary(value.toMap()));
    // An invalid variant ends here too.
    default: return std::nullopt;
    }
}

OxaJSONValue::Object fromAnyDictionary(const QVariantMap& values) {
    OxaJSONValue::Object object;
    // A key whose value has no JSON form is dropped, and the other entries stay.
    for (auto entry = values.constBegin(); entry != values.constEnd(); ++entry)
        if (auto converted = fromAny(entry.value())) object.emplace(entry.key().toStdString(), std::move(*converted));
    return object;
}

} // namespace OxaJSONValueConversion

} // namespace oxa
