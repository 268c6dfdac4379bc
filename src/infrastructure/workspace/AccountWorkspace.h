#pragma once

#include <filesystem>
#include <string>

namespace oxa {

// The folder that holds everything the application keeps for one signed-in user.
struct AccountWorkspace {
    std::string userID;              // the service's user id, exactly as given
    std::filesystem::path rootURL;   // the account folder

    // The account's local database and its preference file, in the folder.
    std::filesystem::path databaseURL() const { return rootURL / "db.sqlite"; }
    std::filesystem::path preferencesURL() const { return rootURL / "preferences.json"; }

    friend bool operator==(const AccountWorkspace&, const AccountWorkspace&) = default;
};

// Finds, creates and removes the account folders.
class AccountWorkspaceLocating {
public:
    virtual ~AccountWorkspaceLocating() = default;

    // The user's folder, created with any missing parents. Throws FileError.
    virtual AccountWorkspace workspace(const std::string& userID) const = 0;
    // Removes the user's folder with everything in it; nothing there is not an error.
    // Throws FileError.
    virtual void removeWorkspace(const std::string& userID) const = 0;
};

} // namespace oxa
