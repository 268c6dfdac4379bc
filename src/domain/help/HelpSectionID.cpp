/*
 * Maps help sections to and from their text, with one table behind both lookups and the JSON
 * coders.
 */
#include "domain/help/HelpSectionID.h"

#include "support/RawValues.h"

namespace oxa {
namespace {
// Names of two words are hyphenated, so `liveTables` is "live-tables", not the enumerator's
// spelling. The size argument has to grow with the list.
constexpr raw::Table<HelpSectionID, 8> helpSectionIDRawValues{{
    {HelpSectionID::overview, "overview"},
    {HelpSectionID::dashboard, "dashboard"},
    {HelpSectionID::liveTables, "live-tables"},
    {HelpSectionID::training, "training"},
    {HelpSectionID::handReplay, "hand-replay"},
    {HelpSectionID::settings, "settings"},
    {HelpSectionID::concepts, "concepts"},
    {HelpSectionID::leakLibrary, "leak-library"},
}};
} // namespace

std::string_view rawValue(HelpSectionID id) { return raw::valueOf(helpSectionIDRawValues, id); }

std::optional<HelpSectionID> helpSectionIDFromRaw(std::string_view text) { return raw::caseOf(helpSectionIDRawValues, text); }

OXA_RAW_VALUE_CODERS(HelpSectionID, helpSectionIDRawValues, "HelpSectionID")

} // namespace oxa
