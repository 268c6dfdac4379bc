/*
 * Converts the tracked rates to and from their raw texts. The texts are written once, in rawValue,
 * and the reverse lookup searches by calling it.
 */
#include "domain/stats/PlayerStatKind.h"

namespace oxa {

std::string_view rawValue(PlayerStatKind kind) {
    switch (kind) {
    case PlayerStatKind::vpip: return "vpip";
    case PlayerStatKind::pfr: return "pfr";
    case PlayerStatKind::threeBet: return "three_bet";
    case PlayerStatKind::cbet: return "cbet";
    case PlayerStatKind::foldToCbet: return "fold_to_cbet";
    case PlayerStatKind::wtsd: return "wtsd";
    }
    // Reached only by a value outside the enumerators handled above.
    return "vpip";
}

std::optional<PlayerStatKind> playerStatKindFromRaw(std::string_view raw) {
    // A kind missing from allPlayerStatKinds could be written but never read back.
    for (PlayerStatKind kind : allPlayerStatKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

} // namespace oxa
