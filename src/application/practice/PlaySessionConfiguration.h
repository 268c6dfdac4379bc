#pragma once

#include "application/practice/PlayPersona.h"

#include <optional>
#include <string>

namespace oxa {

// The leak a focused practice session trains, with its display name.
struct PlayLeakFocus {
    std::string leakID;
    std::string displayName;

    friend bool operator==(const PlayLeakFocus&, const PlayLeakFocus&) = default;
};

// What a practice session is played with: the opponent and, optionally, a leak focus.
struct PlaySessionConfiguration {
    PlayPersona persona = PlayPersona::callingStation;
    std::optional<PlayLeakFocus> focus;

    // "Practice: " + the focus's display name, else the persona's title.
    std::string title() const;

    friend bool operator==(const PlaySessionConfiguration&, const PlaySessionConfiguration&) = default;
};

} // namespace oxa
