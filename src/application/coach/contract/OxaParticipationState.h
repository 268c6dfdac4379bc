#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// How the coach takes part: hands-free voice ("live"), typed with replies read aloud
// ("listen"; the microphone is off), or typed only ("silent").
enum class OxaParticipationState { live, listen, silent };

inline constexpr std::array<OxaParticipationState, 3> allOxaParticipationStates{
    OxaParticipationState::live, OxaParticipationState::listen, OxaParticipationState::silent};

// "live", "listen", "silent"; also the telemetry value.
std::string_view rawValue(OxaParticipationState state);
std::optional<OxaParticipationState> oxaParticipationStateFromRaw(std::string_view raw);

// The state kept while nothing live runs: live rests as listen, so the app never starts in
// Live.
OxaParticipationState restingState(OxaParticipationState state);
// The older read-aloud preference: true is listen, false is silent.
OxaParticipationState participationFromSpeaksRepliesAloud(bool speaksRepliesAloud);
// True for live and listen.
bool speaksRepliesAloud(OxaParticipationState state);

void to_json(Json& json, const OxaParticipationState& state);
void from_json(const Json& json, OxaParticipationState& state);

} // namespace oxa
