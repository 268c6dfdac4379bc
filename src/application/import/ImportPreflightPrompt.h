#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportPreflightStatus.h"

#include <optional>
#include <string>

namespace oxa {

// What a blocking preflight verdict shows: the feedback, the screen name the player may
// switch to, the question text for that switch (absent when the caller builds its own), the
// screen name the setup is committed to and the reason word telemetry records.
struct ImportPreflightPrompt {
    ImportFeedback feedback;
    std::optional<std::string> switchHero;
    std::optional<std::string> confirmationMessage;
    std::string committedHero;
    std::string telemetryReason;

    friend bool operator==(const ImportPreflightPrompt&, const ImportPreflightPrompt&) = default;
};

// The prompt of a verdict; none when the import may go ahead.
std::optional<ImportPreflightPrompt> prompt(const ImportPreflightStatus& status);

} // namespace oxa
