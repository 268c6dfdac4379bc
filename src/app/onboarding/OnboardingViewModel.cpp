#include "app/onboarding/OnboardingViewModel.h"

#include "application/copy/OnboardingCopy.h"
#include "application/importsetup/ImportSetupWorkflow.h"
#include "application/service/ServiceErrorMessages.h"
#include "domain/identity/HeroNames.h"

#include <algorithm>

namespace oxa {

void OnboardingViewModel::loadInitialState(const AppSettings& settings, const std::optional<std::string>& displayName) {
    if (hasLoadedInitialState_) return;
    draft_.importSetup = settings.importSetupDraft();
    draft_.statedProfile = settings.statedPlayerProfile();
    draft_.displayName = displayName.value_or("");
    hasLoadedInitialState_ = true;
}

void OnboardingViewModel::advanceStory() {
    if (draft_.storyIndex < onboardingStoryPageCount - 1) {
        ++draft_.storyIndex;
    } else {
        draft_.step = OnboardingStep::intent;
    }
}

void OnboardingViewModel::previousStoryPage() {
    if (draft_.storyIndex >= 1) --draft_.storyIndex;
}

void OnboardingViewModel::goBack() {
    switch (draft_.step) {
    case OnboardingStep::intro: return;
    case OnboardingStep::intent: draft_.step = OnboardingStep::intro; return;
    case OnboardingStep::setup: draft_.step = OnboardingStep::intent; return;
    case OnboardingStep::privacy:
        draft_.step = draft_.intent == OnboardingIntent::learn ? OnboardingStep::intent : OnboardingStep::setup;
        return;
    case OnboardingStep::profile: draft_.step = OnboardingStep::privacy; return;
    }
}

void OnboardingViewModel::selectIntent(OnboardingIntent intent) {
    draft_.intent = intent;
    draft_.step = intent == OnboardingIntent::learn ? OnboardingStep::privacy : OnboardingStep::setup;
}

std::vector<OnboardingStep> OnboardingViewModel::visibleSteps() const {
    if (draft_.intent == OnboardingIntent::learn)
        return {OnboardingStep::intro, OnboardingStep::intent, OnboardingStep::privacy, OnboardingStep::profile};
    return {allOnboardingSteps.begin(), allOnboardingSteps.end()};
}

int OnboardingViewModel::progressPosition() const {
    const std::vector<OnboardingStep> steps = visibleSteps();
    const auto found = std::find(steps.begin(), steps.end(), draft_.step);
    return found == steps.end() ? 1 : static_cast<int>(found - steps.begin()) + 1;
}

bool OnboardingViewModel::canContinueSetup(const ImportSetupWorkflow& workflow) const {
    return workflow.canCommit(draft_.importSetup.context());
}

bool OnboardingViewModel::commitSetup(const ImportSetupWorkflow& workflow) {
    const ImportSetupContext context = draft_.importSetup.context();
    if (!context.heroUsername && context.site == PokerSiteID::pokerStars) {
        heroFeedback_ = UXInlineFeedbackModel{UXFeedbackTone::error,
                                              std::string(OnboardingCopy::importSetupRequiredTitle),
                                              std::string(OnboardingCopy::importSetupRequiredMessage),
                                              {},
                                              false};
        return false;
    }
    if (!canContinueSetup(workflow)) return false;
    heroFeedback_.reset();
    draft_.step = OnboardingStep::privacy;
    return true;
}

void OnboardingViewModel::persistStatedProfile(const OnboardingCompletionWorkflow& workflow) {
    draft_.statedProfile = workflow.saveStatedProfile(draft_.statedProfile);
}

void OnboardingViewModel::syncImportSetupFromWorkflow(const ImportSetupWorkflow& workflow) {
    const std::optional<ImportSetupContext>& requested = workflow.requestedContext();
    if (!requested || *requested == draft_.importSetup.context()) return;
    draft_.importSetup = ImportSetupDraft{requested->heroUsername.value_or(""), requested->handHistoryDirectory,
                                          requested->pokerIdentity, requested->site};
}

void OnboardingViewModel::applyImportResult(const std::optional<ImportWorkflowResult>& result,
                                            ImportSetupWorkflow& workflow, AppSettings& settings) {
    if (!result) return;
    syncImportSetupFromWorkflow(workflow);
    try {
        workflow.makeCommit(
            *result, [&settings] { return settings.analysisSelection(); },
            [&settings](const ImportCommit& commit) { settings.applyImportCommit(commit); });
    } catch (const std::exception&) {
        return; // the workflow shows the failure itself
    }
    latestImportResult_ = result;
}

std::optional<OnboardingDestination> OnboardingViewModel::finish(OnboardingFinishRequest::Action action,
                                                                 const OnboardingCompletionWorkflow& workflow,
                                                                 const AppSettings& settings) {
    OnboardingFinishRequest request;
    request.action = action;
    request.intent = draft_.intent;
    request.profile = draft_.statedProfile;
    request.memoryLearningEnabled = draft_.memoryLearningEnabled;
    request.memoryLearningAvailable = true;
    request.latestImport = latestImportResult_;
    request.setupHeroUsername = nonEmptyTrimmed(draft_.importSetup.heroUsername);
    request.selectedHeroUsername = nonEmptyTrimmed(settings.activeHeroUsername());
    try {
        OnboardingDestination destination = workflow.finish(request);
        finishFeedback_.reset();
        return destination;
    } catch (const std::exception& error) {
        finishFeedback_ = UXInlineFeedbackModel{UXFeedbackTone::error, userFacingServiceErrorMessage(error), "", {}, false};
        return std::nullopt;
    }
}

} // namespace oxa
