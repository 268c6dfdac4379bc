#pragma once

#include "application/session/SessionTask.h"
#include "support/Json.h"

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
                          "No audio is kept, and you can switch back to Listen or Silent from the OXA pill at any "
                          "time.";
    std::string acceptTitle = "Start Live";
    std::string declineTitle = "Not now";

    friend bool operator==(const OxaLiveConsentPrompt&, const OxaLiveConsentPrompt&) = default;
};

// All four keys written; all four required when read (unknown keys are ignored).
void to_json(Json& json, const OxaLiveConsentPrompt& prompt);
void from_json(const Json& json, OxaLiveConsentPrompt& prompt);

// The pending live-consent question: `ask` shows the default prompt (or keeps the one on show)
// and waits for the player's answer; `answer` clears the prompt and releases every waiting ask,
// in the order they asked, with that answer. `onChange` runs after every change of the prompt.
// A waiting ask is released only by an answer. Main thread only.
class OxaLiveConsentQuestion {
public:
    std::function<void()> onChange;

    const std::optional<OxaLiveConsentPrompt>& prompt() const { return prompt_; }
    // Replaces the prompt on show (or clears it); `onChange` follows. Nobody waiting is released.
    void setPrompt(std::optional<OxaLiveConsentPrompt> prompt);
    // True when the player accepted.
    QCoro::Task<bool> ask();
    // Whether a question was open; without one nothing changes.
    bool answer(bool accepted);

private:
    struct Waiter {
        std::shared_ptr<SessionTask> task = std::make_shared<SessionTask>();
        bool accepted = false;
    };

    std::optional<OxaLiveConsentPrompt> prompt_;
    std::vector<std::shared_ptr<Waiter>> waiters_;
};

} // namespace oxa
