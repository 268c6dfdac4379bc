#pragma once

#include "application/coach/voice/OxaMicrophoneSelection.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#include "application/onboarding/OnboardingIntent.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerImportSource.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/Json.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// Everything one account keeps in its "preferences.json". The file is rewritten whole on every
// save, so a key not held here does not survive a save.
struct AccountPreferences {
    std::optional<PokerIdentityID> activePokerIdentityID;
    std::vector<PokerImportSource> pokerImportSources;
    std::string activeHeroUsername;
    std::string lastAnalyzedHeroUsername;
    std::string leakThresholdOverridesJSON; // carried unchanged; read elsewhere
    std::optional<std::string> handHistoryDirectoryBookmark; // bytes from before poker accounts
    bool hasCompletedOnboarding = false;
    std::optional<OnboardingIntent> onboardingIntent;
    std::optional<GameFormat> analysisGameFormat;
    OxaQuickVoiceShortcut oxaQuickVoiceShortcut = OxaQuickVoiceShortcut::defaultShortcut();
    bool oxaLiveModeConsentAccepted = false;
    bool oxaLiveModeEnabled = true;
    OxaMicrophoneSelection oxaMicrophoneSelection;
    StatedPlayerProfile statedPlayerProfile;
    bool oxaMemoryDreamingEnabled = false;
    OxaParticipationState oxaParticipationState = OxaParticipationState::listen; // never live
    bool oxaParticipationStateExplicitlyChosen = false;
    std::set<std::string> seededOnboardingMemoryHeroes;
    bool hasSeededOnboardingMemory = false;

    static AccountPreferences defaults() { return {}; }

    // Written beside the fields for older readers: false only while the coach is silent.
    bool oxaSpeaksRepliesAloud() const { return oxaParticipationState != OxaParticipationState::silent; }

    friend bool operator==(const AccountPreferences&, const AccountPreferences&) = default;
};

// The file's JSON form. Reading takes the legacy voice keys into account, lets a damaged
// shortcut, microphone or stated profile fall back to its default, and fails on anything else
// that is malformed (a wrong type, an unknown enumeration, a bad identifier, a top level that
// is no object). Writing puts all twenty keys, live as "listen", and never a legacy key.
void to_json(Json& json, const AccountPreferences& preferences);
void from_json(const Json& json, AccountPreferences& preferences);

// The port of the preferences file: `load` gives the defaults when there is no file; both
// operations pass read, decoding, folder and write errors to the caller.
class AccountPreferencesStoring {
public:
    virtual ~AccountPreferencesStoring() = default;

    virtual AccountPreferences load() = 0;
    virtual void save(const AccountPreferences& preferences) = 0;
};

} // namespace oxa
