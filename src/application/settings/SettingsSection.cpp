/*
 * Translates Settings sections to and from their fixed text names, with one table serving both
 * directions and the JSON coders.
 */
#include "application/settings/SettingsSection.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size 7 has to grow with the enum. Changing a text here changes what is written and what can
// be read back.
constexpr raw::Table<SettingsSection, 7> sectionTable{{
    {SettingsSection::account, "account"},
    {SettingsSection::appearance, "appearance"},
    {SettingsSection::dataImport, "data_import"},
    {SettingsSection::oxa, "oxa"},
    {SettingsSection::memory, "memory"},
    {SettingsSection::privacy, "privacy"},
    {SettingsSection::localData, "local_data"},
}};
} // namespace

std::string_view rawValue(SettingsSection section) { return raw::valueOf(sectionTable, section); }
std::optional<SettingsSection> settingsSectionFromRaw(std::string_view raw) { return raw::caseOf(sectionTable, raw); }
OXA_RAW_VALUE_CODERS(SettingsSection, sectionTable, "SettingsSection")

} // namespace oxa
