#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The six tracked rates.
enum class PlayerStatKind { vpip, pfr, threeBet, cbet, foldToCbet, wtsd };

inline constexpr std::array<PlayerStatKind, 6> allPlayerStatKinds{
    PlayerStatKind::vpip,  PlayerStatKind::pfr,        PlayerStatKind::threeBet,
    PlayerStatKind::cbet, PlayerStatKind::foldToCbet, PlayerStatKind::wtsd};

// "vpip", "pfr", "three_bet", "cbet", "fold_to_cbet", "wtsd".
std::string_view rawValue(PlayerStatKind kind);
// Exact, case-sensitive raw values only.
std::optional<PlayerStatKind> playerStatKindFromRaw(std::string_view raw);

} // namespace oxa
