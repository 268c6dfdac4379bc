#pragma once

#include "infrastructure/workspace/AccountWorkspace.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// Keeps one folder per user under <application data>/OXAPoker/accounts. A folder is named
// "acct-" and the URL-safe Base64 (no padding) of the user id's UTF-8 bytes: reversible, made
// only of letters, digits, "-" and "_", so no id can reach outside the accounts folder.
class AccountWorkspaceFactory final : public AccountWorkspaceLocating {
public:
    // The root is created with any missing parents. Throws FileError when the default root
    // cannot be found or the root cannot be created.
    explicit AccountWorkspaceFactory(std::optional<std::filesystem::path> rootDirectory = std::nullopt);

    // $XDG_DATA_HOME (or ~/.local/share)/OXAPoker/accounts. Throws FileError when neither
    // the variable nor a home folder gives an absolute path.
    static std::filesystem::path defaultRootDirectory();

    // "acct-" followed by the encoded id.
    static std::string folderName(const std::string& userID);

    const std::filesystem::path& rootDirectory() const { return rootDirectory_; }

    // Throws FileError; an id whose folder name exceeds the file system's name limit fails
    // with ENAMETOOLONG before anything is created.
    AccountWorkspace workspace(const std::string& userID) const override;
    void removeWorkspace(const std::string& userID) const override;

private:
    std::filesystem::path accountFolder(const std::string& userID) const;
    bool nameFits(const std::string& name) const;

    std::filesystem::path rootDirectory_;
};

} // namespace oxa
