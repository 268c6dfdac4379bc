#pragma once

#include "support/Uuid.h"

#include <functional>
#include <string>

namespace oxa {

// One ready-made question or action the conversation panel offers as a chip beside the
// composer. Chosen, it runs its action, or asks the coach its prompt when it has none. A chip is
// identified by its id; the action takes no part in equality.
class OxaSuggestedPrompt {
public:
    OxaSuggestedPrompt(Uuid id, std::string label, std::string promptText, std::function<void()> action = {})
        : id_(id), label_(std::move(label)), promptText_(std::move(promptText)), action_(std::move(action)) {}

    const Uuid& id() const { return id_; }
    const std::string& label() const { return label_; }
    const std::string& promptText() const { return promptText_; }
    // Empty for a plain question.
    const std::function<void()>& action() const { return action_; }

    // The same chip with another action.
    OxaSuggestedPrompt withAction(std::function<void()> action) const {
        return OxaSuggestedPrompt(id_, label_, promptText_, std::move(action));
    }

    friend bool operator==(const OxaSuggestedPrompt& a, const OxaSuggestedPrompt& b) {
        return a.id_ == b.id_ && a.label_ == b.label_ && a.promptText_ == b.promptText_;
    }

private:
    Uuid id_;
    std::string label_;
    std::string promptText_;
    std::function<void()> action_;
};

} // namespace oxa
