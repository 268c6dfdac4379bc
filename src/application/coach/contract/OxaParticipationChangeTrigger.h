#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What changed the coach's participation mode. "budget" is the Live time budget running out.
enum class OxaParticipationChangeTrigger { player, idle, budget, scopeReset, error };

inline constexpr std::array<OxaParticipationChangeTrigger, 5> allOxaParticipationChangeTriggers{
    OxaParticipationChangeTrigger::player, OxaParticipationChangeTrigger::idle,
    OxaParticipationChangeTrigger::budget, OxaParticipationChangeTrigger::scopeReset,
    OxaParticipationChangeTrigger::error};

// "player", "idle", "budget", "scope_reset", "error"; matched exactly.
std::string_view rawValue(OxaParticipationChangeTrigger value);
std::optional<OxaParticipationChangeTrigger> oxaParticipationChangeTriggerFromRaw(std::string_view raw);

} // namespace oxa
