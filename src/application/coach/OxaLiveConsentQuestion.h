#pragma once

#include "application/session/SessionTask.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The question the coach asks once before it listens live.
struct OxaLiveConsentPrompt {
    std::string title;
    std::string message;
    std::string acceptTitle;
    std::string declineTitle;

    friend bool operator==(const OxaLiveConsentPrompt&, const OxaLiveConsentPrompt&) = default;
};

// The pending live-consent question: `ask` shows a prompt and waits for the player's answer;
// `answer` releases every waiting ask with it and clears the prompt. `onChange` runs whenever
// the prompt changes. Main thread only.
class OxaLiveConsentQuestion {
public:
    std::function<void()> onChange;

    const std::optional<OxaLiveConsentPrompt>& prompt() const { return prompt_; }
    // A newer prompt replaces the one shown; every waiter gets the one answer.
    QCoro::Task<bool> ask(OxaLiveConsentPrompt prompt);
    void answer(bool accepted);

private:
    struct Waiter {
        std::shared_ptr<SessionTask> task = std::make_shared<SessionTask>();
        bool accepted = false;
    };

    std::optional<OxaLiveConsentPrompt> prompt_;
    std::vector<std::shared_ptr<Waiter>> waiters_;
};

} // namespace oxa
