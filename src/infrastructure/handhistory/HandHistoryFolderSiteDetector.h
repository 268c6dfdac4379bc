#pragma once

#include "domain/identity/PokerSiteID.h"
#include "support/UserFacingError.h"

#include <filesystem>
#include <optional>
#include <set>

namespace oxa {

// A hand-history folder that could not be walked: it does not exist, is no folder, or a part
// of it refused to be read. Described as "The selected folder could not be read.".
class HandHistoryFolderUnreadableError : public UserFacingError {
public:
    HandHistoryFolderUnreadableError();

    static constexpr const char* errorDomain = "OXAPoker.Import";
    static constexpr int errorCode = 1;
};

// Which supported sites a folder or a single file holds, by reading and classifying the files.
// Synchronous; safe on any thread.
struct HandHistoryFolderSiteDetector {
    // The sites of every non-hidden file with the extension "txt" (any letter case) in the
    // folder and its non-hidden subfolders. Unreadable, undecodable and unsupported files are
    // skipped. Throws HandHistoryFolderUnreadableError when the walk fails at any point.
    static std::set<PokerSiteID> detectDirectorySites(const std::filesystem::path& folder);
    // The site of one file, whatever its name; none when it is no regular file, too large,
    // unreadable, undecodable or not a supported hand history.
    static std::optional<PokerSiteID> detectFileSite(const std::filesystem::path& file);
};

} // namespace oxa
