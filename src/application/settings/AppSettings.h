#pragma once

#include "application/importsetup/ImportCommit.h"
#include "application/importsetup/ImportSetupContext.h"
#include "application/leakanalysis/AnalysisSelection.h"
#include "application/onboarding/OnboardingPreferencesStoring.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "application/settings/AccountPreferences.h"
#include "application/settings/SettingsDrafts.h"
#include "application/settings/ChangeSignal.h"
#include "support/UserFacingError.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// A settings change that could not be saved; its description is the sentence the player sees.
class AccountPreferencesError : public UserFacingError {
public:
    static constexpr const char* domain = "AccountPreferences";
    static constexpr int code = 1;

    explicit AccountPreferencesError(std::string text) : UserFacingError(std::move(text)) {}
};

// The settings of one signed-in account: its poker accounts and their hand-history folders,
// the active account and analysis format, the coach's voice and memory switches and the
// onboarding answers. Every change is saved at once, as the whole preferences record; a change
// whose saving fails is undone where the operation says so. `changed` is sent whenever a
// setting changes; `activePokerIdentityIDChanged` in addition when the active account does.
// Main thread only; file and repository calls block.
class AppSettings final : public OnboardingPreferencesStoring {
public:
    // The six selection fields, kept to undo a change whose saving failed.
    struct SelectionState {
        std::optional<PokerIdentityID> activePokerIdentityID;
        std::vector<PokerIdentity> pokerIdentities;
        std::vector<PokerImportSource> pokerImportSources;
        std::optional<GameFormat> explicitAnalysisGameFormat;
        std::string activeHeroUsername;
        std::optional<std::filesystem::path> handHistoryDirectory;
    };

    // Loads the record; a read or decoding error is thrown and the account does not start.
    AppSettings(std::filesystem::path workspaceRoot, std::shared_ptr<AccountPreferencesStoring> preferencesStore);
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    ChangeSignal changed;
    ChangeSignal activePokerIdentityIDChanged;
    // Sent after every import setup saved (applyImportCommit), also when it saved the folders
    // as they were: the folders' watching is then set up anew, and a paused folder resumes.
    ChangeSignal importSourcesSaved;

    // --- poker accounts and the analysis selection
    // Attaches the repository, loads the accounts, moves settings from before poker accounts
    // onto one and saves. Throws repository errors and AccountPreferencesError.
    void configurePokerIdentities(std::shared_ptr<PokerIdentityRepository> repository);
    // Each returns the failure sentence, or nothing on success.
    std::optional<std::string> selectPokerIdentity(const PokerIdentityID& id);
    std::optional<std::string> removePokerIdentity(const PokerIdentityID& id);
    std::optional<std::string> removeImportFolder(const PokerIdentityID& id);
    // Throws AccountPreferencesError, PokerIdentityScopeError or a repository error.
    void applyImportCommit(const ImportCommit& commit);
    void setAnalysisGameFormat(GameFormat format);
    // Failures are only logged.
    void setOxaMemoryDreamingEnabled(bool enabled);
    std::optional<std::string> storeOxaParticipationState(OxaParticipationState state);
    // Saves the whole record; the fields keep their values whatever the outcome.
    std::optional<std::string> persistPreferences();

    std::optional<PokerIdentity> activePokerIdentity() const;
    std::optional<AnalysisScope> analysisScope() const;
    AnalysisSelection analysisSelection() const { return {activePokerIdentityID_, explicitAnalysisGameFormat_}; }
    std::optional<std::filesystem::path> handHistoryDirectoryForIdentity(const PokerIdentityID& id) const;
    std::vector<ImportSetupContext> configuredImportContexts() const;

    // --- drafts
    ImportSetupDraft importSetupDraft() const;
    OxaSettingsDraft oxaSettingsDraft() const;
    // Stores the three voice settings and saves; on failure they stay and the sentence is
    // returned.
    std::optional<std::string> applyOxaSettings(const OxaSettingsDraft& draft);

    // --- onboarding
    OnboardingPreferences onboardingPreferences() const override;
    void saveStatedProfile(const StatedPlayerProfile& profile) override;
    void completeOnboarding(const OnboardingCompletion& completion) override;
    void markOnboardingCompleted() override;
    void markOnboardingMemorySeeded() override;
    bool hasSeededOnboardingMemory() const;

    // --- values other parts of the application set directly, then save
    void setOxaLiveModeConsentAccepted(bool accepted);

    const std::filesystem::path& workspaceRoot() const { return workspaceRoot_; }
    const std::optional<PokerIdentityID>& activePokerIdentityID() const { return activePokerIdentityID_; }
    // Whether poker accounts are configured: without them the analysis runs by hero name.
    bool hasIdentityRepository() const { return identityRepository_ != nullptr; }
    const std::vector<PokerIdentity>& pokerIdentities() const { return pokerIdentities_; }
    const std::vector<PokerImportSource>& pokerImportSources() const { return pokerImportSources_; }
    const std::optional<std::string>& identityMigrationMessage() const { return identityMigrationMessage_; }
    const std::optional<std::string>& legacyDirectoryBookmark() const { return legacyDirectoryBookmark_; }
    const std::string& activeHeroUsername() const { return activeHeroUsername_; }
    const std::optional<std::filesystem::path>& handHistoryDirectory() const { return handHistoryDirectory_; }
    const OxaMicrophoneSelection& oxaMicrophoneSelection() const { return oxaMicrophoneSelection_; }
    const OxaQuickVoiceShortcut& oxaQuickVoiceShortcut() const { return oxaQuickVoiceShortcut_; }
    bool oxaLiveModeConsentAccepted() const { return oxaLiveModeConsentAccepted_; }
    bool oxaLiveModeEnabled() const { return oxaLiveModeEnabled_; }
    const std::optional<GameFormat>& explicitAnalysisGameFormat() const { return explicitAnalysisGameFormat_; }
    bool hasCompletedOnboarding() const { return hasCompletedOnboarding_; }
    const std::optional<OnboardingIntent>& onboardingIntent() const { return onboardingIntent_; }
    const StatedPlayerProfile& statedPlayerProfile() const { return statedPlayerProfile_; }
    bool oxaMemoryDreamingEnabled() const { return oxaMemoryDreamingEnabled_; }
    OxaParticipationState oxaParticipationState() const { return oxaParticipationState_; }
    bool oxaParticipationStateExplicitlyChosen() const { return oxaParticipationStateExplicitlyChosen_; }
    const std::set<std::string>& seededOnboardingMemoryHeroes() const { return seededOnboardingMemoryHeroes_; }
    bool hasSeededOnboardingMemoryFlag() const { return hasSeededOnboardingMemoryFlag_; }
    const std::string& leakThresholdOverridesJSONString() const { return leakThresholdOverridesJSONString_; }

    static constexpr const char* accountsUnavailableText = "Your poker accounts are not available yet.";
    static constexpr const char* accountNotFoundText = "Poker account not found.";

private:
    SelectionState captureSelectionState() const;
    void restoreSelectionState(const SelectionState& state);
    void setActivePokerIdentityID(std::optional<PokerIdentityID> id);
    void syncActiveIdentityState();
    const PokerIdentity* identityWithID(const PokerIdentityID& id) const;
    void removeSourcesOf(const PokerIdentityID& id);
    AccountPreferences makePreferences() const;
    void persistOrThrow();
    // Saves; on failure runs `undo`, announces the change and throws AccountPreferencesError.
    void persistOrUndo(const std::function<void()>& undo);

    std::filesystem::path workspaceRoot_;
    std::optional<PokerIdentityID> activePokerIdentityID_;
    std::vector<PokerIdentity> pokerIdentities_;
    std::vector<PokerImportSource> pokerImportSources_;
    std::optional<std::string> identityMigrationMessage_;
    std::shared_ptr<PokerIdentityRepository> identityRepository_;
    std::optional<std::string> legacyDirectoryBookmark_;
    std::string activeHeroUsername_;
    std::optional<std::filesystem::path> handHistoryDirectory_;
    OxaMicrophoneSelection oxaMicrophoneSelection_;
    OxaQuickVoiceShortcut oxaQuickVoiceShortcut_;
    bool oxaLiveModeConsentAccepted_ = false;
    bool oxaLiveModeEnabled_ = true;
    std::optional<GameFormat> explicitAnalysisGameFormat_;
    bool hasCompletedOnboarding_ = false;
    std::optional<OnboardingIntent> onboardingIntent_;
    StatedPlayerProfile statedPlayerProfile_;
    bool oxaMemoryDreamingEnabled_ = false;
    OxaParticipationState oxaParticipationState_ = OxaParticipationState::listen;
    bool oxaParticipationStateExplicitlyChosen_ = false;
    std::set<std::string> seededOnboardingMemoryHeroes_;
    bool hasSeededOnboardingMemoryFlag_ = false;
    std::shared_ptr<AccountPreferencesStoring> preferencesStore_;
    std::string lastAnalyzedHeroUsername_;
    std::string leakThresholdOverridesJSONString_;
};

} // namespace oxa
