#pragma once

// The classes of game a hand is graded in: table size, cash stakes, tournament stack depth.

#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace oxa {

enum class GradingPlayers { headsUp, shortHanded, fullRing };

// Fewer than 3 players heads-up, up to 6 short-handed, else full ring.
GradingPlayers gradingPlayers(int64_t seatedPlayers);
std::string_view rawValue(GradingPlayers value);
std::optional<GradingPlayers> gradingPlayersFromRaw(std::string_view raw);
void to_json(Json& json, const GradingPlayers& value);
void from_json(const Json& json, GradingPlayers& value);

enum class GradingStakes { low, high };

std::string_view rawValue(GradingStakes value);
std::optional<GradingStakes> gradingStakesFromRaw(std::string_view raw);
void to_json(Json& json, const GradingStakes& value);
void from_json(const Json& json, GradingStakes& value);

enum class GradingStack { deep, mid, short_, pushFold };

// 40 big blinds and more deep, 20 mid, 10 short; anything else (NaN included) push/fold.
GradingStack gradingStack(double depthInBigBlinds);
std::string_view rawValue(GradingStack value);
std::optional<GradingStack> gradingStackFromRaw(std::string_view raw);
void to_json(Json& json, const GradingStack& value);
void from_json(const Json& json, GradingStack& value);

} // namespace oxa
