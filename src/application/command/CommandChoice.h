#pragma once

#include "support/Json.h"

#include <string>

namespace oxa {

// One selectable value of a command argument (an answer of a lesson check, a poker action, a
// poker account): the value to put into the argument and what the player sees.
struct CommandChoice {
    std::string id;
    std::string label;

    friend bool operator==(const CommandChoice&, const CommandChoice&) = default;
};

// {"id", "label"}; both keys required.
void to_json(Json& json, const CommandChoice& choice);
void from_json(const Json& json, CommandChoice& choice);

} // namespace oxa
