#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The three practice opponents. The raw value is the persona's identifier everywhere
// (commands, coach facts, list entries).
enum class PlayPersona { callingStation, rock, maniac };

// Every persona in declaration order, the order the Play tab lists them.
inline constexpr std::array<PlayPersona, 3> allPlayPersonas{PlayPersona::callingStation, PlayPersona::rock,
                                                            PlayPersona::maniac};

// "callingStation", "rock", "maniac"; matched exactly ("Rock" is no persona).
std::string_view rawValue(PlayPersona persona);
std::optional<PlayPersona> playPersonaFromRaw(std::string_view raw);
void to_json(Json& json, const PlayPersona& persona);
void from_json(const Json& json, PlayPersona& persona);

// "The Calling Station", "The Rock", "The Maniac".
std::string_view title(PlayPersona persona);
// What the persona's fixed preference order does, in one line.
std::string_view styleLine(PlayPersona persona);

} // namespace oxa
