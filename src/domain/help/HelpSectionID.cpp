#include "domain/help/HelpSectionID.h"

#include "support/RawValues.h"

namespace oxa {
namespace {
constexpr raw::Table<HelpSectionID, 8> rawValues{{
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

std::string_view rawValue(HelpSectionID id) { return raw::valueOf(rawValues, id); }

std::optional<HelpSectionID> helpSectionIDFromRaw(std::string_view text) { return raw::caseOf(rawValues, text); }

OXA_RAW_VALUE_CODERS(HelpSectionID, rawValues, "HelpSectionID")

} // namespace oxa
