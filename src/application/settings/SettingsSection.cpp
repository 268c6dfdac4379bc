#include "application/settings/SettingsSection.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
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
void to_json(Json& json, const SettingsSection& section) { json = std::string(rawValue(section)); }
void from_json(const Json& json, SettingsSection& section) {
    section = raw::decode(sectionTable, json, "SettingsSection");
}

} // namespace oxa
