/*
 * Chooses an action type by walking the persona's fixed preference list; nothing is random, so
 * equal options give an equal choice.
 */
#include "application/practice/DeterministicPlayPersonaPolicy.h"

#include <algorithm>
#include <array>

namespace oxa {

namespace {
using A = ActionType;
std::array<ActionType, 5> preferenceOrder(PlayPersona persona) {
    switch (persona) {
    case PlayPersona::callingStation: return {A::call, A::check, A::bet, A::fold, A::raise};
    case PlayPersona::rock: return {A::check, A::fold, A::call, A::bet, A::raise};
    case PlayPersona::maniac: return {A::raise, A::bet, A::call, A::check, A::fold};
    }
    // A value outside the three personas gets the rock's order.
    return {A::check, A::fold, A::call, A::bet, A::raise};
}
} // namespace

ActionType DeterministicPlayPersonaPolicy::operator()(PlayPersona persona,
                                                      const std::vector<HUActionOption>& options) const {
    // The order of the options plays no part. Offered fold, call and raise, the calling station
    // calls, the rock folds and the maniac raises.
    for (ActionType preferred : preferenceOrder(persona))
        if (std::any_of(options.begin(), options.end(),
                        [preferred](const HUActionOption& option) { return option.action == preferred; }))
            return preferred;
    return ActionType::unknown;
}

} // namespace oxa
