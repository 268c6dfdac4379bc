#include "infrastructure/handhistory/HandHistoryFolderSiteDetector.h"

#include "application/import/ImportWorkflowText.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryFileNames.h"

#include <exception>
#include <system_error>

namespace oxa {

using handhistory_files::hasTxtExtension;
using handhistory_files::isHidden;

namespace {

// The site the file's text names, or none for any failure on the way.
std::optional<PokerSiteID> siteOfFile(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = DefaultHandHistoryTextLoader::readRegularFile(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto text = DefaultHandHistoryTextLoader::decode(bytes);
    if (!text) return std::nullopt;
    const HandHistoryFileKind kind = DefaultHandHistoryFileClassifier{}.classify(*text);
    // A hand history of a site in a form OXAPoker does not read is that site's all the same:
    // the import then says why the file is refused, where "no site found" would not.
    std::optional<std::string> hint;
    if (const auto* supported = std::get_if<HandHistoryFileKind::Supported>(&kind.value)) hint = supported->siteHint;
    if (const auto* unsupported = std::get_if<HandHistoryFileKind::Unsupported>(&kind.value)) hint = unsupported->siteHint;
    if (!hint) return std::nullopt;
    return pokerSite::parse(*hint);
}

} // namespace

HandHistoryFolderUnreadableError::HandHistoryFolderUnreadableError()
    : UserFacingError(ImportWorkflowText::folderUnreadable) {}

std::set<PokerSiteID> HandHistoryFolderSiteDetector::detectDirectorySites(const std::filesystem::path& folder) {
    // Linux has no security-scoped access to open and close around the walk.
    namespace fs = std::filesystem;
    std::set<PokerSiteID> sites;
    std::error_code error;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::none, error);
    if (error) throw HandHistoryFolderUnreadableError();

    for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *entries;
        if (isHidden(entry.path())) {
            // Hidden folders are not entered, hidden files not read.
            entries.disable_recursion_pending();
            continue;
        }
        if (!hasTxtExtension(entry.path())) continue;
        std::error_code statusError;
        // The entry itself, not what a symbolic link points to.
        const fs::file_status status = entry.symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status)) continue;
        if (auto site = siteOfFile(entry.path())) sites.insert(*site);
    }
    if (error) throw HandHistoryFolderUnreadableError();
    return sites;
}

std::optional<PokerSiteID> HandHistoryFolderSiteDetector::detectFileSite(const std::filesystem::path& file) {
    return siteOfFile(file);
}

} // namespace oxa
