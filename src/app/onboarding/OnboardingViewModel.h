#pragma once

#include "application/importsetup/ImportWorkflowResult.h"
#include "application/onboarding/OnboardingCompletionWorkflow.h"
#include "application/onboarding/OnboardingDraft.h"
#include "application/presentation/UXFeedback.h"
#include "application/settings/AppSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

class ImportSetupWorkflow;

// The state behind the onboarding screens: the draft of every answer and each navigation and
// commit decision. It sends no telemetry and writes nothing itself: the import setup, the
// stated profile and the finish go through the workflows it is handed. Main thread only.
//
// Invariant: the draft is on the setup step only while its intent is not learn.
class OnboardingViewModel {
public:
    const OnboardingDraft& draft() const { return draft_; }
    OnboardingDraft& draft() { return draft_; }
    const std::optional<UXInlineFeedbackModel>& heroFeedback() const { return heroFeedback_; }
    void setHeroFeedback(std::optional<UXInlineFeedbackModel> feedback) { heroFeedback_ = std::move(feedback); }
    const std::optional<UXInlineFeedbackModel>& finishFeedback() const { return finishFeedback_; }
    const std::optional<ImportWorkflowResult>& latestImportResult() const { return latestImportResult_; }
    bool hasLoadedInitialState() const { return hasLoadedInitialState_; }

    // Once per view model: the import setup and stated profile from the settings, the display
    // name given (empty when none). Every flow starts on the first story page.
    void loadInitialState(const AppSettings& settings, const std::optional<std::string>& displayName);
    void advanceStory();
    void previousStoryPage();
    void goBack();
    void selectIntent(OnboardingIntent intent);
    std::vector<OnboardingStep> visibleSteps() const;
    int progressPosition() const;
    bool canContinueSetup(const ImportSetupWorkflow& workflow) const;
    bool commitSetup(const ImportSetupWorkflow& workflow);
    void persistStatedProfile(const OnboardingCompletionWorkflow& workflow);
    void syncImportSetupFromWorkflow(const ImportSetupWorkflow& workflow);
    // Commits a finished import to the account; a commit that fails keeps the earlier result.
    void applyImportResult(const std::optional<ImportWorkflowResult>& result, ImportSetupWorkflow& workflow,
                           AppSettings& settings);
    // The destination, or none (and the finish feedback) when the completion failed.
    std::optional<OnboardingDestination> finish(OnboardingFinishRequest::Action action,
                                                const OnboardingCompletionWorkflow& workflow,
                                                const AppSettings& settings);

private:
    OnboardingDraft draft_;
    std::optional<UXInlineFeedbackModel> heroFeedback_;
    std::optional<UXInlineFeedbackModel> finishFeedback_;
    std::optional<ImportWorkflowResult> latestImportResult_;
    bool hasLoadedInitialState_ = false;
};

} // namespace oxa
