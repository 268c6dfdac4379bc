#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Who won a heads-up practice hand.
enum class HUHandWinner { hero, bot, tie };

inline constexpr std::array<HUHandWinner, 3> allHUHandWinners{HUHandWinner::hero, HUHandWinner::bot,
                                                              HUHandWinner::tie};

// "hero", "bot", "tie"; matched exactly.
std::string_view rawValue(HUHandWinner value);
std::optional<HUHandWinner> hUHandWinnerFromRaw(std::string_view raw);

} // namespace oxa
