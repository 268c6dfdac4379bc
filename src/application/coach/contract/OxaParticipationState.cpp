/*
 * Converts participation states to and from their texts and JSON, and maps them to the resting
 * state and the read-aloud preference.
 */
#include "application/coach/contract/OxaParticipationState.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaParticipationState, 3> oxaParticipationStateStateTable{{
    {OxaParticipationState::live, "live"},
    {OxaParticipationState::listen, "listen"},
    {OxaParticipationState::silent, "silent"},
}};
} // namespace

std::string_view rawValue(OxaParticipationState state) { return raw::valueOf(oxaParticipationStateStateTable, state); }
std::optional<OxaParticipationState> oxaParticipationStateFromRaw(std::string_view raw) {
    return raw::caseOf(oxaParticipationStateStateTable, raw);
}

// Live becomes listen, while listen and silent come back unchanged, so applying this twice gives
// the same as once.
OxaParticipationState restingState(OxaParticipationState state) {
    return state == OxaParticipationState::live ? OxaParticipationState::listen : state;
}

OxaParticipationState participationFromSpeaksRepliesAloud(bool speaksRepliesAloud) {
    return speaksRepliesAloud ? OxaParticipationState::listen : OxaParticipationState::silent;
}

// Turning a state into this flag and back through participationFromSpeaksRepliesAloud loses live:
// live gives true, and true gives listen.
bool speaksRepliesAloud(OxaParticipationState state) { return state != OxaParticipationState::silent; }

OXA_RAW_VALUE_CODERS(OxaParticipationState, oxaParticipationStateStateTable, "OxaParticipationState")

} // namespace oxa
