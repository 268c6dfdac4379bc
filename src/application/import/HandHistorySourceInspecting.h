#pragma once

#include "application/import/ImportPreflightResult.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerSiteID.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace oxa {

// Looks at hand-history files without importing them: which poker sites a folder or file
// holds, and what a scan of it would do (the preflight). Synchronous: callers on the main
// thread run these on a worker.
class HandHistorySourceInspecting {
public:
    virtual ~HandHistorySourceInspecting() = default;

    // The sites whose hand histories occur in the folder's files; empty when none is
    // recognised. Throws when the folder cannot be read.
    virtual std::set<PokerSiteID> detectDirectorySites(const std::filesystem::path& folder) = 0;
    // The site of one file, or none. Never throws.
    virtual std::optional<PokerSiteID> detectFileSite(const std::filesystem::path& file) = 0;
    // Counts what a scan of the folder would import, find unchanged or skip, and collects the
    // screen names of its hands; `includeAllDetectedHeroes` reports every name found instead
    // of checking them against `heroUsername`. Throws when the folder cannot be read, and
    // when an account is given and every supported file is of another site.
    virtual ImportPreflightResult preflightDirectory(const std::filesystem::path& folder,
                                                     const std::optional<std::string>& heroUsername,
                                                     bool includeAllDetectedHeroes,
                                                     const std::optional<PokerIdentity>& identity) = 0;
    // The same for one file, whatever its name. Never throws.
    virtual ImportPreflightResult preflightFile(const std::filesystem::path& file,
                                                const std::optional<std::string>& heroUsername,
                                                bool includeAllDetectedHeroes,
                                                const std::optional<PokerIdentity>& identity) = 0;
};

} // namespace oxa
