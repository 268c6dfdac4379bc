#pragma once

#include "application/session/SessionTask.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The question the coach asks once before it listens live; the defaults are the prompt it shows.
struct OxaLiveConsentPrompt {
    std::string title = "Let OXA listen live";
    std::string message = "Live sends your microphone to OXA while the session is open so you can talk hands-free. "
                          "Nothing is recorded, and you can switch back to Listen or Silent from the OXA pill at any "
                          "time.";
    std::string acceptTitle = "Start Live";
    std::string declineTitle = "Not now";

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
