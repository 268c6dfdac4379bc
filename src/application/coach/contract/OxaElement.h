#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaSnapshotElement.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace oxa {

// Whether the coach may press an element, or only point at it.
enum class OxaElementPolicy { oxaAllowed, oxaHighlightOnly };

// How a press of an element ended: done, with what the action gives back, or refused with a
// sentence for the coach.
struct OxaActivationResult {
    struct Completed {
        std::optional<OxaJSONValue> payload;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    std::variant<Completed, Failed> value;

    static OxaActivationResult completed(std::optional<OxaJSONValue> payload = std::nullopt) {
        return {Completed{std::move(payload)}};
    }
    static OxaActivationResult failed(std::string message) { return {Failed{std::move(message)}}; }
    bool isCompleted() const { return std::holds_alternative<Completed>(value); }
    // The refusal's sentence; none for a completed press.
    const std::string* failureMessage() const;

    friend bool operator==(const OxaActivationResult&, const OxaActivationResult&) = default;
};

// What pressing an element does: the app command it stands for (its manifest name and
// arguments) and the action that runs it, on the main thread.
struct OxaElementActivation {
    std::string commandName;
    OxaJSONValue::Object arguments;
    std::function<QCoro::Task<OxaActivationResult>()> perform;
};

// What identifies an element to the coach: a change of any field is a new screen for it. The
// activation's arguments take part, so a control that keeps its label but acts on something
// else (the "Train" button of another leak) is never pressed on the strength of the old screen.
struct OxaElementIdentity {
    std::string id;
    OxaElementRole role = OxaElementRole::button;
    std::string label;
    std::optional<std::string> commandName;
    OxaElementPolicy policy = OxaElementPolicy::oxaAllowed;
    bool isAvailable = true;
    std::optional<OxaJSONValue::Object> arguments;

    friend bool operator==(const OxaElementIdentity&, const OxaElementIdentity&) = default;
};

// One element a view describes for the coach: what it is, what it reads as, what a press does
// and whether the coach may press it, and its facts, computed when asked.
struct OxaElement {
    std::string id;
    OxaElementRole role = OxaElementRole::button;
    std::string label;
    std::optional<OxaElementActivation> activates;
    OxaElementPolicy policy = OxaElementPolicy::oxaAllowed;
    bool isAvailable = true;
    std::function<OxaJSONValue::Object()> facts; // empty: no facts

    // The coach may press it: it has an action, its policy lets the coach press it, it is
    // available, and the coach may run its command.
    bool isActivatable() const;
    // The command of the action is one the coach may run: the manifest lets the coach run it and
    // it changes no consent of the player's (privacy switches, Live, the microphone). The press
    // runs the command as the player, so this is where the coach's policy holds for presses.
    bool coachMayRunCommand() const;
    OxaElementIdentity identity() const;
    // As the screen snapshot shows it: the label cut to 80 characters.
    OxaSnapshotElement snapshotElement() const;
};

} // namespace oxa
