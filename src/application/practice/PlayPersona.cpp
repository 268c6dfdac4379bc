/*
 * Maps each persona to its identifier and its display texts. Identifiers go through one table in
 * both directions, while title and styleLine each switch over the enum, so a new persona needs an
 * entry in all three.
 */
#include "application/practice/PlayPersona.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size is part of the type and must grow with the enum. Changing a string here changes the
// identifier that is written and the one that is accepted.
constexpr raw::Table<PlayPersona, 3> personaTable{{{PlayPersona::callingStation, "callingStation"},
                                                    {PlayPersona::rock, "rock"},
                                                    {PlayPersona::maniac, "maniac"}}};
} // namespace

std::string_view rawValue(PlayPersona persona) { return raw::valueOf(personaTable, persona); }
std::optional<PlayPersona> playPersonaFromRaw(std::string_view raw) { return raw::caseOf(personaTable, raw); }
OXA_RAW_VALUE_CODERS(PlayPersona, personaTable, "PlayPersona")

std::string_view title(PlayPersona persona) {
    switch (persona) {
    case PlayPersona::callingStation: return "The Calling Station";
    case PlayPersona::rock: return "The Rock";
    case PlayPersona::maniac: return "The Maniac";
    }
    // Reached only by a value outside the enum, which gets an empty text.
    return {};
}

std::string_view styleLine(PlayPersona persona) {
    switch (persona) {
    case PlayPersona::callingStation: return "Calls every bet and raise and never bets: only your good hands earn.";
    case PlayPersona::rock: return "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.";
    case PlayPersona::maniac: return "Raises and bets at every chance: call it down with the hands that beat a bluff.";
    }
    return {};
}

} // namespace oxa
