#pragma once

#include "application/autoimport/HandHistoryAutoImportConfiguration.h"
#include "application/settings/AppSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The text that names one watched folder: the poker account's id in upper-case text, or
// "legacy" for the one folder of an account without poker accounts. Controllers and notices
// are kept under it.
inline constexpr const char* legacyAutoImportKey = "legacy";
std::string autoImportKey(const std::optional<PokerIdentityID>& identityID);
std::string autoImportKey(const HandHistoryAutoImportConfiguration& configuration);

// The folders to watch: one per poker account with a folder and a non-blank screen name, in
// the order of the import sources; with no poker accounts at all, the legacy folder with the
// legacy screen name when both are set. Paths are normalised ("." and ".." taken out).
std::vector<HandHistoryAutoImportConfiguration> autoImportConfigurations(const AppSettings& settings);

// The poker account's name in an import notice: its trimmed label, else the fallback.
std::string autoImportAccountLabel(const PokerIdentity& identity, const std::string& fallback);

} // namespace oxa
