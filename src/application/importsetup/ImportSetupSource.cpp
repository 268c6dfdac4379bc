/*
 * Turns a picked path into a folder or single-file source and gives the path back from whichever
 * alternative is held.
 */
#include "application/importsetup/ImportSetupSource.h"

#include <system_error>

namespace oxa {

namespace {

// The folder's path without a trailing separator, so that one folder has one spelling.
std::filesystem::path folderPath(const std::filesystem::path& url) {
    std::filesystem::path path = url.lexically_normal();
    // "/hands/" has no filename after normalising, so its parent path "/hands" is taken; the root
    // itself stays as it is.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

} // namespace

ImportSetupSource ImportSetupSource::fromPickedURL(const std::filesystem::path& url) {
    // With an error code status does not throw; a path it cannot read is then judged by its
    // trailing separator.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(url, error);
    bool isDirectory = false;
    if (!error && std::filesystem::exists(status))
        isDirectory = std::filesystem::is_directory(status);
    else
        isDirectory = !url.empty() && !url.has_filename();
    if (isDirectory) return directory(folderPath(url));
    return singleFile(url);
}

const std::filesystem::path& ImportSetupSource::url() const {
    return std::visit([](const auto& source) -> const std::filesystem::path& { return source.url; }, value);
}

} // namespace oxa
