/*
 * Maps a user id to a folder below one root and creates or deletes that folder. The root is
 * settled and created once in the constructor; workspace and removeWorkspace then derive the same
 * path from the id through accountFolder and test its name with nameFits before touching the
 * folder. No table of users is kept, so an id finds its folder again as long as the root is the
 * same.
 */
#include "infrastructure/workspace/AccountWorkspaceFactory.h"

#include "support/Base64.h"
#include "support/Files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace oxa {
namespace {

// Takes $HOME when it is an absolute path, else the password database's entry for the real user
// id; none when neither gives an absolute path.
std::optional<std::filesystem::path> homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed size, and 16384 bytes are used then. The entry's
    // strings live in this buffer, so the path is copied out before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && std::filesystem::path(found->pw_dir).is_absolute())
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

} // namespace

AccountWorkspaceFactory::AccountWorkspaceFactory(std::optional<std::filesystem::path> rootDirectory)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory) : defaultRootDirectory()) {
    createDirectories(rootDirectory_);
}

std::filesystem::path AccountWorkspaceFactory::defaultRootDirectory() {
    std::filesystem::path dataHome;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        dataHome = xdg;
    } else if (const auto home = homeFolder()) {
        dataHome = *home / ".local" / "share";
    } else {
        throw FileError(std::make_error_code(std::errc::no_such_file_or_directory), "$HOME",
                        "Could not find the application data folder of");
    }
    return dataHome / "OXAPoker" / "accounts";
}

std::string AccountWorkspaceFactory::folderName(const std::string& userID) {
    return "acct-" + base64::encodeURLSafeNoPadding(userID);
}

std::filesystem::path AccountWorkspaceFactory::accountFolder(const std::string& userID) const {
    return rootDirectory_ / folderName(userID);
}

// Asks the file system that holds the root, which the constructor has created. With a limit of 255
// an id may have 187 bytes: 250 characters plus the 5 of "acct-"; 188 bytes give 256 and do not
// fit.
bool AccountWorkspaceFactory::nameFits(const std::string& name) const {
    errno = 0;
    long limit = ::pathconf(rootDirectory_.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    return name.size() <= static_cast<size_t>(limit);
}

AccountWorkspace AccountWorkspaceFactory::workspace(const std::string& userID) const {
    const std::filesystem::path folder = accountFolder(userID);
    // The name grows with the id (four characters per three bytes); say so plainly instead of
    // leaving the file system's bare "File name too long".
    if (!nameFits(folder.filename().string()))
        throw FileError(std::make_error_code(std::errc::filename_too_long), folder,
                        "The user id is too long for an account folder name; could not create");
    createDirectories(folder);
    return AccountWorkspace{userID, folder};
}

void AccountWorkspaceFactory::removeWorkspace(const std::string& userID) const {
    const std::filesystem::path folder = accountFolder(userID);
    // No folder can exist under a name the file system refuses.
    if (!nameFits(folder.filename().string())) return;
    std::error_code error;
    // symlink_status does not follow a link, so a dangling link still counts as present, and
    // remove_all deletes the link, not its target.
    const auto status = std::filesystem::symlink_status(folder, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) return;
        throw FileError(error, folder, "Could not remove");
    }
    if (!std::filesystem::exists(status)) return;
    std::filesystem::remove_all(folder, error);
    if (error) throw FileError(error, folder, "Could not remove");
}

} // namespace oxa
