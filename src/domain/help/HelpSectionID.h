#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The sections of the help centre.
enum class HelpSectionID { overview, dashboard, liveTables, training, handReplay, settings, concepts, leakLibrary };

inline constexpr std::array<HelpSectionID, 8> allHelpSectionIDs{
    HelpSectionID::overview, HelpSectionID::dashboard, HelpSectionID::liveTables, HelpSectionID::training,
    HelpSectionID::handReplay, HelpSectionID::settings, HelpSectionID::concepts, HelpSectionID::leakLibrary};

// "overview", "dashboard", "live-tables", "training", "hand-replay", "settings", "concepts",
// "leak-library": the file's form and the text shown wherever a section id is shown.
std::string_view rawValue(HelpSectionID id);
std::optional<HelpSectionID> helpSectionIDFromRaw(std::string_view raw);
void to_json(Json& json, const HelpSectionID& id);
// Any text but the eight raw values fails.
void from_json(const Json& json, HelpSectionID& id);

} // namespace oxa
