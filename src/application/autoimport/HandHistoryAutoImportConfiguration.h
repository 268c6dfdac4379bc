#pragma once

#include "domain/identity/PokerIdentity.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// What one auto-import controller works for: the player's screen name, the folder it watches
// and the poker account the hands go to (none for the one folder of an account that has no
// poker accounts).
//
// Two configurations are equal when the screen name and the folder are, and the accounts
// agree on id, site and known exported nickname. The account's label is left out, so renaming
// an account restarts nothing.
struct HandHistoryAutoImportConfiguration {
    std::string heroUsername;
    std::filesystem::path directory;
    std::optional<PokerIdentity> pokerIdentity;

    friend bool operator==(const HandHistoryAutoImportConfiguration& a, const HandHistoryAutoImportConfiguration& b);
};

} // namespace oxa
