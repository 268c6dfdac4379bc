#pragma once

#include "support/OxaPlatform.h"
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

// The memory section's texts and icons before the device is named in its learning
// description.
SettingsMemoryModel defaultMemoryModel();

} // namespace SettingsScreenCopy

// The two destructive confirmations; the cancel button is the standard "Cancel".
namespace SettingsConfirmationCopy {

struct Alert {
    std::string title;
    std::string message;
    std::string confirmTitle;

    friend bool operator==(const Alert&, const Alert&) = default;
};

// The label goes in unchanged, even when empty or padded.
Alert removePokerAccount(const std::string& label, OxaPlatform platform);
Alert deleteLocalData(OxaPlatform platform);

} // namespace SettingsConfirmationCopy

} // namespace oxa
