// The scanner's inspection of hand-history sources: site detection and the preflight. Kept
// apart from the import itself, which stores what these only read.

#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"

#include "application/import/ImportPreflight.h"
#include "infrastructure/handhistory/HandHistoryFolderSiteDetector.h"

namespace oxa {

std::set<PokerSiteID> HandHistoryDirectoryScanner::detectDirectorySites(const std::filesystem::path& folder) {
    return HandHistoryFolderSiteDetector::detectDirectorySites(folder);
}

std::optional<PokerSiteID> HandHistoryDirectoryScanner::detectFileSite(const std::filesystem::path& file) {
    return HandHistoryFolderSiteDetector::detectFileSite(file);
}

ImportPreflightResult HandHistoryDirectoryScanner::preflightDirectory(const std::filesystem::path& folder,
                                                                      const std::optional<std::string>& heroUsername,
                                                                      bool includeAllDetectedHeroes,
                                                                      const std::optional<PokerIdentity>& identity) {
    // The walk is the scan's own: the same folder check and the same entries, with the same
    // errors. The preflight leaves it uncalled when it needs no reading, so a folder that does
    // not exist still gets the missing-hero answer.
    auto walk = [&folder](const ImportPreflight::EntryVisitor& visit) {
        checkFolder(folder);
        forEachHandHistoryEntry(folder, [&visit](const std::filesystem::path& path) {
            visit(ImportPreflightEntry::read(path));
        });
    };
    return ImportPreflight(*textLoader_, *fileClassifier_, *sourceAdapter_, *importFileRepository_, fileReads_.get())
        .preflightDirectory(heroUsername, includeAllDetectedHeroes, identity, walk);
}

ImportPreflightResult HandHistoryDirectoryScanner::preflightFile(const std::filesystem::path& file,
                                                                 const std::optional<std::string>& heroUsername,
                                                                 bool includeAllDetectedHeroes,
                                                                 const std::optional<PokerIdentity>& identity) {
    return ImportPreflight(*textLoader_, *fileClassifier_, *sourceAdapter_, *importFileRepository_, fileReads_.get())
        .preflightFile(file, heroUsername, includeAllDetectedHeroes, identity);
}

} // namespace oxa
