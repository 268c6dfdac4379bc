#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Cash games and tournaments: every hand, session, scope, leak and profile carries one, and
// amounts show as money or as chips by it.
enum class GameFormat { cash, tournament };

// The stored value ("cash", "tournament"); it is also the format's identifier.
std::string_view rawValue(GameFormat format);
// Exact stored values only; nothing is trimmed or case-folded.
std::optional<GameFormat> gameFormatFromRaw(std::string_view raw);

// "Cash" / "Tournament": names one format.
std::string_view displayName(GameFormat format);
// "Cash" / "Tournaments": names the data of a format as a whole.
std::string_view pluralDisplayName(GameFormat format);

inline constexpr std::array<GameFormat, 2> allGameFormats{GameFormat::cash, GameFormat::tournament};

// A bare string of the stored value; any other string fails to decode.
void to_json(Json& json, const GameFormat& format);
void from_json(const Json& json, GameFormat& format);

} // namespace oxa
