/*
 * One table pairs each format with its stored word and serves both lookups and the JSON coders,
 * while the display names come from separate switches.
 */
#include "domain/hand/GameFormat.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<GameFormat, 2> gameFormatTable{{
    {GameFormat::cash, "cash"},
    {GameFormat::tournament, "tournament"},
}};
} // namespace

std::string_view rawValue(GameFormat format) { return raw::valueOf(gameFormatTable, format); }

std::optional<GameFormat> gameFormatFromRaw(std::string_view raw) { return raw::caseOf(gameFormatTable, raw); }

std::string_view displayName(GameFormat format) {
    switch (format) {
    case GameFormat::cash: return "Cash";
    case GameFormat::tournament: return "Tournament";
    }
    // Reached only by a value outside the enumerators, such as a cast 2, which then reads as cash.
    return "Cash";
}

std::string_view pluralDisplayName(GameFormat format) {
    switch (format) {
    case GameFormat::cash: return "Cash";
    case GameFormat::tournament: return "Tournaments";
    }
    return "Cash";
}

OXA_RAW_VALUE_CODERS(GameFormat, gameFormatTable, "GameFormat")

} // namespace oxa
