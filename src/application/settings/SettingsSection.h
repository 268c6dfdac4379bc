#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The sections of the Settings screen; a settings route carries one and opens Settings there.
enum class SettingsSection { account, appearance, dataImport, oxa, memory, privacy, localData };

inline constexpr std::array<SettingsSection, 7> allSettingsSections{
    SettingsSection::account, SettingsSection::appearance, SettingsSection::dataImport, SettingsSection::oxa,
    SettingsSection::memory,  SettingsSection::privacy,    SettingsSection::localData};

// "account", "appearance", "data_import", "oxa", "memory", "privacy", "local_data".
std::string_view rawValue(SettingsSection section);
std::optional<SettingsSection> settingsSectionFromRaw(std::string_view raw);
void to_json(Json& json, const SettingsSection& section);
void from_json(const Json& json, SettingsSection& section);

} // namespace oxa
