#pragma once

#include "support/OxaPlatform.h"
#include "application/import/ImportFeedback.h"
#include "application/settings/SettingsScreenModel.h"

#include <string>

namespace oxa {

// The constant texts of the Settings screen outside its model.
namespace SettingsScreenCopy {

inline constexpr const char* title = "Settings";
inline constexpr const char* retryTitle = "Try again";
inline constexpr const char* displayNameSaveFailedTitle = "Name couldn't be saved";
inline constexpr const char* accountRemovalFailedTitle = "Account could not be removed";
inline constexpr const char* saveFailedTitle = "Settings couldn't be saved";
// The confirm button of clearing OXA's memory, and the cancel button of an alert that names none.
inline constexpr const char* clearMemoryConfirmTitle = "Clear";
inline constexpr const char* cancelTitle = "Cancel";

// The memory section's texts and icons before the device is named in its learning
// description.
SettingsMemoryModel defaultMemoryModel();

} // namespace SettingsScreenCopy

// The confirmations of Settings; the cancel button is the standard "Cancel" unless the alert
// names its own.
namespace SettingsConfirmationCopy {

struct Alert {
    std::string title;
    std::string message;
    std::string confirmTitle;
    std::string cancelTitle = {}; // empty: "Cancel"
    bool isDestructive = true;

    friend bool operator==(const Alert&, const Alert&) = default;
};

// The label goes in unchanged, even when empty or padded.
Alert removePokerAccount(const std::string& label, OxaPlatform platform);
Alert deleteLocalData(OxaPlatform platform);
// A folder added for a screen name whose account watches another folder: the account would
// watch the new one instead. The folders are named by their last component.
Alert replaceImportFolder(const std::string& label, const std::string& currentFolder, const std::string& newFolder);
// What keeping the account's own folder did: nothing imported, nothing changed.
ImportFeedback keptImportFolder(const std::string& label, const std::string& currentFolder,
                                const std::string& newFolder);

} // namespace SettingsConfirmationCopy

} // namespace oxa
