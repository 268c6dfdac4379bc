#pragma once

#include "application/coach/voice/OxaMicrophoneSelection.h"
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#include "application/importsetup/ImportSetupContext.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerSiteID.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// The editable import setup of one poker account: the screen name, the folder, the account
// and its site.
struct ImportSetupDraft {
    std::string heroUsername;
    std::optional<std::filesystem::path> handHistoryDirectory;
    std::optional<PokerIdentity> pokerIdentity;
    PokerSiteID site = PokerSiteID::pokerStars;

    // The context a run of the import setup is committed to: the trimmed name (absent when
    // blank), the folder, the account and the site.
    ImportSetupContext context() const;

    friend bool operator==(const ImportSetupDraft&, const ImportSetupDraft&) = default;
};

// The editable voice settings of the coach.
struct OxaSettingsDraft {
    OxaMicrophoneSelection microphoneSelection;
    OxaQuickVoiceShortcut quickVoiceShortcut = OxaQuickVoiceShortcut::defaultShortcut();
    bool liveModeEnabled = true;

    friend bool operator==(const OxaSettingsDraft&, const OxaSettingsDraft&) = default;
};

} // namespace oxa
