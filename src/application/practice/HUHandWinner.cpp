/*
 * Both conversions read one table of enumerator and text pairs, so the two directions cannot drift
 * apart when an entry is edited.
 */
#include "application/practice/HUHandWinner.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<HUHandWinner, 3> hUHandWinnerTable{{
    {HUHandWinner::hero, "hero"},
    {HUHandWinner::bot, "bot"},
    {HUHandWinner::tie, "tie"},
}};
} // namespace

std::string_view rawValue(HUHandWinner value) { return raw::valueOf(hUHandWinnerTable, value); }
std::optional<HUHandWinner> hUHandWinnerFromRaw(std::string_view raw) { return raw::caseOf(hUHandWinnerTable, raw); }

} // namespace oxa
