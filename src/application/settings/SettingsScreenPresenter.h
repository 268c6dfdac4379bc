#pragma once

#include "support/OxaPlatform.h"
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#include "application/presentation/PlatformWording.h"
#include "application/settings/SettingsScreenModel.h"
#include "support/Date.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// Who is signed in, as the account rows show it.
struct SettingsAccountPresenterInput {
    std::optional<std::string> email; // absent when nobody is signed in
    std::optional<Date> lastSyncAt;

    friend bool operator==(const SettingsAccountPresenterInput&, const SettingsAccountPresenterInput&) = default;
};

// The presenter's only input, filled by the screen on every render.
struct SettingsScreenPresenterContext {
    SettingsAccountPresenterInput account;
    OxaQuickVoiceShortcut quickVoiceShortcut = OxaQuickVoiceShortcut::defaultShortcut(); // the coach draft's
    std::optional<std::filesystem::path> dataDirectoryURL; // the account folder
    bool isDeletingLocalData = false;
    std::string appVersion;
    OxaPlatform platform = currentOxaPlatform;

    friend bool operator==(const SettingsScreenPresenterContext&, const SettingsScreenPresenterContext&) = default;
};

// Pure functions from the context to the Settings screen's model, one per section. Every text,
// icon, id and action the screen shows is decided here.
namespace SettingsAccountPresenter {
SettingsAccountModel makeModel(const SettingsAccountPresenterInput& input);
// The locale's medium date and short time of the moment, as the other dates a player reads.
std::string lastSyncText(Date date);
} // namespace SettingsAccountPresenter

namespace SettingsSourcesPresenter {
SettingsSourcesModel makeModel();
}

namespace SettingsOxaPresenter {
SettingsOxaModel makeModel(const OxaQuickVoiceShortcut& shortcut, OxaPlatform platform);
}

namespace SettingsPrivacyPresenter {
SettingsPrivacyModel makeModel(const std::optional<std::filesystem::path>& dataDirectoryURL, OxaPlatform platform);
}

namespace SettingsLocalDataDeletionPresenter {
SettingsLocalDataDeletionModel makeModel(bool isDeleting, OxaPlatform platform);
}

namespace SettingsFooterPresenter {
SettingsFooterModel makeModel(const std::string& appVersion);
}

namespace SettingsScreenPresenter {
SettingsScreenModel makeModel(const SettingsScreenPresenterContext& context);
SettingsAppearanceModel makeAppearanceModel();
SettingsMemoryModel makeMemoryModel(OxaPlatform platform);
} // namespace SettingsScreenPresenter

} // namespace oxa
