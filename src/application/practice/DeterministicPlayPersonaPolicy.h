#pragma once

#include "application/practice/HUActionOption.h"
#include "application/practice/PlayPersona.h"

#include <functional>
#include <vector>

namespace oxa {

// Asks a persona for the type of its next action among the engine's options; the engine turns
// the type into one of those options.
using PlayPersonaActionChoosing = std::function<ActionType(PlayPersona, const std::vector<HUActionOption>&)>;

// The bots' only policy: each persona plays the first action type of its fixed preference
// order that the options offer (the calling station calls and checks, the rock checks and
// folds, the maniac raises and bets); `unknown` when none is offered.
struct DeterministicPlayPersonaPolicy {
    ActionType operator()(PlayPersona persona, const std::vector<HUActionOption>& options) const;
    ActionType chooseAction(PlayPersona persona, const std::vector<HUActionOption>& options) const {
        return (*this)(persona, options);
    }
};

} // namespace oxa
