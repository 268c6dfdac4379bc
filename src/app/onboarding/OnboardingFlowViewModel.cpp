/*
 * Drives the onboarding flow for QML. The state lives in `viewModel_` and its draft; an action
 * checks that its step is the current one, changes the draft and ends in `publish`, which sends
 * the due telemetry and then emits `changed` so that QML reads the properties again. `appear`
 * loads the saved state first. Folder choice and imports run as coroutines that check after each
 * wait whether this object still exists. Work that could end the flow, such as signing out, is
 * posted to run after the calling method has returned.
 */
#include "app/onboarding/OnboardingFlowViewModel.h"

#include "app/appmodel/AppModel.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/copy/OnboardingCopy.h"
#include "application/onboarding/OnboardingSurvey.h"
#include "application/session/SessionStore.h"
#include "domain/identity/HeroNames.h"
#include "app/screenmodel/QtText.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace oxa {
namespace {

// A task on the main thread after the caller has returned.
template <class Body> void runAfterReturn(QObject* context, Body body) {
    // Qt::QueuedConnection posts the call even when already on the main thread. If `context` is
    // destroyed before the event loop gets to it, Qt drops the call, so the choice of context
    // decides whether the body outlives the flow.
    QMetaObject::invokeMethod(context, std::move(body), Qt::QueuedConnection);
}

// `action` is the name that performFooterAction compares, so a new button needs a branch there as
// well as an entry in `footer`.
struct OnboardingFooterButton {
    std::string action;
    std::string title;
    std::string style;
    bool enabled = true;
    Nullable<PresentationIcon> icon;
};
OXA_JSON_ENCODER(OnboardingFooterButton, action, title, style, enabled, icon)

// The footer's one button on the leading side and its buttons on the trailing side.
struct OnboardingFooter {
    OnboardingFooterButton leading;
    std::vector<OnboardingFooterButton> trailing;
};
OXA_JSON_ENCODER(OnboardingFooter, leading, trailing)

OnboardingFooterButton footerButton(std::string_view action, std::string_view title, std::string_view style,
                                    std::optional<PresentationIcon> icon, bool enabled) {
    return OnboardingFooterButton{std::string(action), std::string(title), std::string(style), enabled, icon};
}

Json intentCard(std::string_view eyebrow, std::string_view title, std::string_view message, std::string_view action,
                PresentationIcon icon, OnboardingIntent intent) {
    return Json{{"eyebrow", eyebrow}, {"title", title},   {"message", message},
                {"action", action},   {"icon", icon},     {"intent", intent}};
}

Json storyPageJson(OnboardingStoryPage page) {
    return Json{{"index", rawValue(page)},
                {"icon", icon(page)},
                {"title", title(page)},
                {"body", body(page)},
                {"isCoachPage", isCoachPage(page)}};
}

// Telemetry records only the kind of result, so the details of a match or mismatch are dropped
// here. Whatever is neither of the two counts as insufficient data.
StatedProfileComparisonOutcome outcomeOf(const StatedProfileComparison::Result& result) {
    if (std::holds_alternative<StatedProfileComparison::Match>(result)) return StatedProfileComparisonOutcome::match;
    if (std::holds_alternative<StatedProfileComparison::Mismatch>(result))
        return StatedProfileComparisonOutcome::mismatch;
    return StatedProfileComparisonOutcome::insufficientData;
}

} // namespace

// The import workflow is a child of this object and is deleted with it, which is why the
// coroutines below guard both with a QPointer.
OnboardingFlowViewModel::OnboardingFlowViewModel(OnboardingFlowServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), importWorkflow_(new DataImportWorkflowViewModel(this)) {
    // Signal to signal, past `publish`: progress of a scan redraws the screens without running the
    // telemetry checks.
    connect(importWorkflow_, &DataImportWorkflowViewModel::changed, this, &OnboardingFlowViewModel::changed);
}

OnboardingFlowViewModel::~OnboardingFlowViewModel() = default;

// --- what QML reads

QVariant OnboardingFlowViewModel::copy() const {
    const PlatformWording wording;
    Json copy{
        {"flowTitle", OnboardingCopy::flowTitle},
        {"flowTitleAccent", OnboardingCopy::flowTitleAccent},
        {"helpTitle", OnboardingCopy::helpTitle},
        {"importIntent", intentCard(OnboardingCopy::importIntentEyebrow, OnboardingCopy::importIntentTitle,
                                    OnboardingCopy::importIntentMessage, OnboardingCopy::importIntentAction,
                                    PresentationIcon::import_, OnboardingIntent::importHands)},
        {"learnIntent", intentCard(OnboardingCopy::learnIntentEyebrow, OnboardingCopy::learnIntentTitle,
                                   OnboardingCopy::learnIntentMessage, OnboardingCopy::learnIntentAction,
                                   PresentationIcon::bookOpen, OnboardingIntent::learn)},
        {"storyLeakExampleTitle", OnboardingCopy::storyLeakExampleTitle},
        {"storyLeakExampleCaption", OnboardingCopy::storyLeakExampleCaption},
        {"storyDrillExampleQuestion", OnboardingCopy::storyDrillExampleQuestion},
        {"storyDrillActionsLabel", OnboardingCopy::storyDrillActionsLabel},
        {"storyPromptsHeading", OnboardingCopy::storyPromptsHeading},
        {"privacyIntro", OnboardingCopy::privacyIntro(wording)},
        {"crashReportsTitle", OnboardingCopy::crashReportsTitle},
        {"crashReportsDetail", OnboardingCopy::crashReportsDetail},
        {"usageAnalyticsTitle", OnboardingCopy::usageAnalyticsTitle},
        {"usageAnalyticsDetail", OnboardingCopy::usageAnalyticsDetail},
        {"memoryLearningTitle", OnboardingCopy::memoryLearningTitle},
        {"memoryLearningDetail", OnboardingCopy::memoryLearningDetail},
        {"localDataNote", OnboardingCopy::localDataNote(wording)},
        {"privacyPolicyTitle", OnboardingCopy::privacyPolicyTitle},
        {"termsTitle", OnboardingCopy::termsTitle},
        {"privacyPolicyURL", OXAPokerWebsite::privacyURL()},
        {"termsURL", OXAPokerWebsite::termsURL()},
        {"coachName", "OXA"},
    };
    return variantFromJson(copy);
}

QVariant OnboardingFlowViewModel::draftValue() const { return screenModelVariant(viewModel_.draft()); }

QString OnboardingFlowViewModel::stepName() const {
    return qString(OnboardingCopy::rawValue(copyStep(viewModel_.draft().step)));
}

int OnboardingFlowViewModel::storyIndex() const { return viewModel_.draft().storyIndex; }

int OnboardingFlowViewModel::storyPageCount() const { return onboardingStoryPageCount; }

QVariant OnboardingFlowViewModel::storyPage() const {
    // Any index out of range shows the first page.
    const OnboardingStoryPage page =
        onboardingStoryPageFromRaw(viewModel_.draft().storyIndex).value_or(OnboardingStoryPage::leaks);
    return variantFromJson(storyPageJson(page));
}

QVariantList OnboardingFlowViewModel::storyPages() const {
    QVariantList pages;
    for (const OnboardingStoryPage page : allOnboardingStoryPages) pages.append(variantFromJson(storyPageJson(page)));
    return pages;
}

QStringList OnboardingFlowViewModel::visibleStepNames() const {
    QStringList names;
    for (const OnboardingStep step : viewModel_.visibleSteps()) names.append(qString(OnboardingCopy::rawValue(copyStep(step))));
    return names;
}

int OnboardingFlowViewModel::progressPosition() const { return viewModel_.progressPosition(); }

// Position 2 of 4 visible steps gives 0.5. The casts matter, since whole-number division would
// give 0 until the last step.
double OnboardingFlowViewModel::progressFraction() const {
    return double(viewModel_.progressPosition()) / double(viewModel_.visibleSteps().size());
}

QString OnboardingFlowViewModel::stepLabel() const {
    return QString::fromStdString(OnboardingCopy::stepLabel(viewModel_.progressPosition(),
                                                            static_cast<int>(viewModel_.visibleSteps().size()),
                                                            copyStep(viewModel_.draft().step)));
}

QString OnboardingFlowViewModel::stepTitle() const { return qString(OnboardingCopy::stepTitle(copyStep(viewModel_.draft().step))); }

QString OnboardingFlowViewModel::stepDescription() const {
    return QString::fromStdString(OnboardingCopy::stepDescription(copyStep(viewModel_.draft().step), PlatformWording{}));
}

// Built anew on each read from the step, the story page and the scan state. The enabled flags
// follow the conditions that the actions check themselves, so the two have to change together.
QVariant OnboardingFlowViewModel::footer() const {
    const OnboardingDraft& draft = viewModel_.draft();
    const bool firstPage = draft.storyIndex == 0;
    // An index past the end also counts as the last page, as it does in `continueIntro`.
    const bool lastPage = draft.storyIndex >= onboardingStoryPageCount - 1;
    OnboardingFooter footer;
    // The first intro page has nothing to go back to, so it offers signing out instead. `signOut`
    // checks for exactly this page again.
    footer.leading = draft.step == OnboardingStep::intro && firstPage
                            ? footerButton("signOut", OnboardingCopy::signOutTitle, "secondary",
                                           PresentationIcon::doorOpen, true)
                            : footerButton("back", OnboardingCopy::backTitle, "secondary",
                                           PresentationIcon::chevronLeft, true);
    std::vector<OnboardingFooterButton>& trailing = footer.trailing;
    // While a scan runs, the privacy and profile steps cannot be left forwards;
    // `continueFromPrivacy` and `finishWith` refuse it too. Going back stays possible.
    const bool idle = !isScanning();
    switch (draft.step) {
    case OnboardingStep::intro:
        if (!lastPage) {
            trailing.push_back(footerButton("skipIntro", OnboardingCopy::skipIntroTitle, "secondary", std::nullopt, true));
            trailing.push_back(footerButton("continueIntro", OnboardingCopy::continueTitle, "primary",
                                            PresentationIcon::arrowRight, true));
        } else {
            // Only the title differs from the earlier pages. The action is the same, and
            // `continueIntro` tells by the page whether the intro is complete.
            trailing.push_back(footerButton("continueIntro", OnboardingCopy::getStartedTitle, "primary",
                                            PresentationIcon::arrowRight, true));
        }
        break;
    // No trailing button: this step is left forwards through `choosePath`.
    case OnboardingStep::intent: break;
    case OnboardingStep::setup:
        trailing.push_back(footerButton("continueSetup", OnboardingCopy::continueTitle, "primary",
                                        PresentationIcon::arrowRight, canContinueSetup()));
        break;
    case OnboardingStep::privacy:
        trailing.push_back(footerButton("continuePrivacy", OnboardingCopy::continueTitle, "primary",
                                        PresentationIcon::arrowRight, idle));
        break;
    case OnboardingStep::profile:
        trailing.push_back(footerButton("finish", OnboardingCopy::finishSetupTitle, "primary",
                                        PresentationIcon::check, idle));
        break;
    }
    return variantFromJson(footer);
}

// Without feedback this is an invalid QVariant, which QML sees as undefined.
QVariant OnboardingFlowViewModel::heroFeedback() const {
    return viewModel_.heroFeedback() ? screenModelVariant(*viewModel_.heroFeedback()) : QVariant();
}

QVariant OnboardingFlowViewModel::finishFeedback() const {
    return viewModel_.finishFeedback() ? screenModelVariant(*viewModel_.finishFeedback()) : QVariant();
}

QObject* OnboardingFlowViewModel::importSetupObject() const { return importWorkflow_; }

bool OnboardingFlowViewModel::canContinueSetup() const { return viewModel_.canContinueSetup(importWorkflow_->workflow()); }

bool OnboardingFlowViewModel::isScanning() const { return importWorkflow_->isScanning(); }

QVariantList OnboardingFlowViewModel::surveyQuestions() const {
    const StatedPlayerProfile& profile = viewModel_.draft().statedProfile;
    // The profile in its JSON form, so that an answer can be looked up by the question's id
    // instead of with a branch for each field.
    const Json current = profile;
    QVariantList questions;
    for (const OnboardingSurveyQuestion& question : OnboardingSurvey::questions(profile)) {
        // The question's own form with the profile field it sets and each option's selection.
        Json json = question;
        // Every question id must map to a profile field, as the result is dereferenced without a
        // fallback.
        json["field"] = std::string(rawValue(*onboardingProfileFieldFromQuestionID(question.id)));
        // An unanswered question gives a null value. The is_string test below then leaves all its
        // options unselected.
        const Json answer = current.contains(question.id) ? current.at(question.id) : Json();
        for (Json& option : json["options"]) option["isSelected"] = answer.is_string() && answer == option["value"];
        questions.append(variantFromJson(json));
    }
    return questions;
}

// An import that ran but brought in no sessions counts as no data, so the profile intro does not
// speak of imported hands after an empty scan.
bool OnboardingFlowViewModel::hasImportedData() const {
    const auto& latest = viewModel_.latestImportResult();
    return latest && latest->snapshot && latest->snapshot->importedSessions > 0;
}

QString OnboardingFlowViewModel::profileIntro() const { return qString(OnboardingCopy::profileIntro(hasImportedData())); }

QVariant OnboardingFlowViewModel::comparisonPayoff() const { return payoffOf(currentComparison()); }

// Answers an invalid value when the copy has no payoff for this result. The kind is told by Match
// alone, so any other result that does have a payoff is shown as a mismatch.
QVariant OnboardingFlowViewModel::payoffOf(const StatedProfileComparison::Result& result) {
    const std::optional<OnboardingCopy::Payoff> payoff = OnboardingCopy::comparisonPayoff(result);
    if (!payoff) return {};
    const bool match = std::holds_alternative<StatedProfileComparison::Match>(result);
    return variantFromJson(Json{{"kind", match ? "match" : "mismatch"},
                                {"icon", match ? PresentationIcon::award : PresentationIcon::searchCheck},
                                {"title", payoff->title},
                                {"message", payoff->message},
                                {"actionTitle", payoff->actionTitle}});
}

// Without a privacy service crash reporting reads as on, while usage analytics below reads as off.
bool OnboardingFlowViewModel::crashReportingEnabled() const {
    return services_.privacy ? services_.privacy->crashReportingEnabled() : true;
}

bool OnboardingFlowViewModel::usageAnalyticsEnabled() const {
    return services_.privacy ? services_.privacy->usageAnalyticsEnabled() : false;
}

bool OnboardingFlowViewModel::memoryLearningEnabled() const { return viewModel_.draft().memoryLearningEnabled; }

QString OnboardingFlowViewModel::helpTopicID() const { return helpTopicID_; }

void OnboardingFlowViewModel::setHelpTopicID(const QString& topicID) {
    // An unchanged topic emits nothing, so a binding that writes the value back on `changed`
    // cannot go round in circles.
    if (topicID == helpTopicID_) return;
    helpTopicID_ = topicID;
    Q_EMIT changed();
}

void OnboardingFlowViewModel::setHelpPresented(bool presented) {
    if (presented == isHelpPresented_) return;
    isHelpPresented_ = presented;
    Q_EMIT changed();
}

// --- telemetry

void OnboardingFlowViewModel::track(const OnboardingTelemetryEvent& event) {
    if (services_.telemetry) services_.telemetry->trackOnboarding(event);
}

// Remembers only the last step sent, so a step is reported once per visit and not once per flow:
// intent, setup and back to intent gives three events.
void OnboardingFlowViewModel::trackStepViewedIfNeeded() {
    const OnboardingStep step = viewModel_.draft().step;
    if (lastTrackedStep_ == step) return;
    lastTrackedStep_ = step;
    track({OnboardingTelemetryEvent::StepViewed{telemetryStep(step)}});
}

// The remembered page outlives the intro. Coming back to the page that was reported last sends
// nothing, coming back to another one does.
void OnboardingFlowViewModel::trackStoryViewedIfNeeded() {
    if (viewModel_.draft().step != OnboardingStep::intro) return;
    const int index = viewModel_.draft().storyIndex;
    if (lastTrackedStoryIndex_ == index) return;
    lastTrackedStoryIndex_ = index;
    track({OnboardingTelemetryEvent::StoryViewed{index}});
}

// The comparison is worked out only on the profile step. `record` decides whether the outcome is
// worth an event and answers none otherwise.
void OnboardingFlowViewModel::trackComparisonIfNeeded() {
    if (viewModel_.draft().step != OnboardingStep::profile) return;
    if (const auto event = comparisonTelemetry_.record(outcomeOf(currentComparison()))) track(*event);
}

// Every change goes out through here: the flow's reactions to a new step, page or comparison
// run first, then the screens redraw.
void OnboardingFlowViewModel::publish() {
    // The trackers compare with what they sent last, so publishing without a new step or page
    // sends no second view event. Setters for text and switches emit `changed` directly, as they
    // touch neither step, page nor comparison.
    trackStepViewedIfNeeded();
    trackStoryViewedIfNeeded();
    trackComparisonIfNeeded();
    Q_EMIT changed();
}

// Asks the factory for a new workflow on every call. Without a factory there is none: comparisons
// then report insufficient data, finishing does nothing and answers stay in the draft.
std::optional<OnboardingCompletionWorkflow> OnboardingFlowViewModel::completionWorkflow() const {
    if (!services_.makeCompletionWorkflow) return std::nullopt;
    return services_.makeCompletionWorkflow();
}

StatedProfileComparison::Result OnboardingFlowViewModel::currentComparison() const {
    const auto workflow = completionWorkflow();
    if (!workflow) return StatedProfileComparison::InsufficientData{};
    return workflow->comparison(viewModel_.draft().statedProfile, viewModel_.latestImportResult());
}

// --- actions

void OnboardingFlowViewModel::appear() {
    // Without settings the draft keeps its present values. The name of the signed-in user is
    // passed along when there is one.
    if (services_.settings) {
        std::optional<std::string> displayName;
        if (services_.sessionStore && services_.sessionStore->user())
            displayName = services_.sessionStore->user()->displayName;
        viewModel_.loadInitialState(*services_.settings, displayName);
    }
    // The flag stays set for the life of this object, so a second `appear` sends no second start
    // event. Started goes out before `publish`, and so before the first step view.
    if (!hasTrackedOnboardingStart_) {
        hasTrackedOnboardingStart_ = true;
        track({OnboardingTelemetryEvent::Started{}});
    }
    publish();
}

void OnboardingFlowViewModel::openHelp() {
    // Help opened this way begins at the same topic each time, whatever topic was read last.
    // `setHelpPresented` shows or hides it without touching the topic.
    helpTopicID_ = QStringLiteral("getting-started");
    if (services_.telemetry) services_.telemetry->trackHelpOpened(helpTopicID_.toStdString());
    isHelpPresented_ = true;
    Q_EMIT changed();
}

void OnboardingFlowViewModel::performFooterAction(const QString& action) {
    if (action == QLatin1String("signOut")) return signOut();
    if (action == QLatin1String("back")) return back();
    if (action == QLatin1String("skipIntro")) return skipIntro();
    if (action == QLatin1String("continueIntro")) return continueIntro();
    if (action == QLatin1String("continueSetup")) return continueFromSetup();
    if (action == QLatin1String("continuePrivacy")) return continueFromPrivacy();
    if (action == QLatin1String("finish")) return finish();
}

// Allowed only on the first intro page, the one place where the footer offers it.
void OnboardingFlowViewModel::signOut() {
    if (viewModel_.draft().step != OnboardingStep::intro || viewModel_.draft().storyIndex != 0) return;
    track({OnboardingTelemetryEvent::Deferred{OnboardingTelemetryStep::intro}});
    // The store may be gone by the time the queued call runs; a QPointer is null then, where a
    // plain pointer would dangle.
    QPointer<SessionStore> store = services_.sessionStore;
    runAfterReturn(this, [store] {
        if (store) store->signOut();
    });
}

// Within the intro this turns back one story page, in any other step it goes back one step.
void OnboardingFlowViewModel::back() {
    if (viewModel_.draft().step == OnboardingStep::intro) {
        viewModel_.previousStoryPage();
    } else {
        viewModel_.goBack();
    }
    publish();
}

void OnboardingFlowViewModel::skipIntro() {
    if (viewModel_.draft().step != OnboardingStep::intro) return;
    // Leaves the story on its last page, as if it had been read through. Unlike `continueIntro`,
    // skipping sends no completion event for the intro.
    viewModel_.draft().storyIndex = onboardingStoryPageCount - 1;
    viewModel_.draft().step = OnboardingStep::intent;
    publish();
}

void OnboardingFlowViewModel::continueIntro() {
    if (viewModel_.draft().step != OnboardingStep::intro) return;
    // Checked before advanceStory, which may change the page or step. With four pages the event is
    // sent from index 3 and not from index 2.
    if (viewModel_.draft().storyIndex >= onboardingStoryPageCount - 1)
        track({OnboardingTelemetryEvent::StepCompleted{OnboardingTelemetryStep::intro}});
    viewModel_.advanceStory();
    publish();
}

void OnboardingFlowViewModel::choosePath(const QString& intent) {
    const std::optional<OnboardingIntent> chosen = onboardingIntentFromRaw(intent.toStdString());
    if (!chosen || viewModel_.draft().step != OnboardingStep::intent) return;
    // Both events go out before the step changes, so they precede the step view that `publish`
    // sends for the next step.
    track({OnboardingTelemetryEvent::IntentSelected{*chosen}});
    track({OnboardingTelemetryEvent::StepCompleted{OnboardingTelemetryStep::intent}});
    viewModel_.selectIntent(*chosen);
    publish();
}

void OnboardingFlowViewModel::continueFromSetup() {
    if (viewModel_.draft().step != OnboardingStep::setup) return;
    // When the setup is refused the step stays, and `changed` alone lets the screen show the
    // feedback. No name is stored and no completion is reported.
    if (!viewModel_.commitSetup(importWorkflow_->workflow())) {
        Q_EMIT changed();
        return;
    }
    // Copied now, because the queued call runs later, when the draft may hold something else.
    const std::string displayName = viewModel_.draft().displayName;
    QPointer<SessionStore> store = services_.sessionStore;
    runAfterReturn(this, [store, displayName] {
        if (store) store->updateDisplayName(displayName);
    });
    track({OnboardingTelemetryEvent::StepCompleted{OnboardingTelemetryStep::hero}});
    publish();
}

void OnboardingFlowViewModel::continueFromPrivacy() {
    if (viewModel_.draft().step != OnboardingStep::privacy || isScanning()) return;
    track({OnboardingTelemetryEvent::StepCompleted{OnboardingTelemetryStep::privacy}});
    viewModel_.draft().step = OnboardingStep::profile;
    publish();
}

void OnboardingFlowViewModel::finish() { finishWith(OnboardingFinishRequest::Action::finish); }

void OnboardingFlowViewModel::reviewLeak() { finishWith(OnboardingFinishRequest::Action::reviewLeak); }

// Shared by `finish` and `reviewLeak`, which differ only in the action passed on. It does nothing
// outside the profile step, during a scan, or without settings or a completion workflow.
void OnboardingFlowViewModel::finishWith(OnboardingFinishRequest::Action action) {
    if (viewModel_.draft().step != OnboardingStep::profile || isScanning() || !services_.settings) return;
    const auto workflow = completionWorkflow();
    if (!workflow) return;
    const std::optional<OnboardingDestination> destination = viewModel_.finish(action, *workflow, *services_.settings);
    // Comes before the flow is closed, and also when there is no destination: the flow then stays
    // open and its finish feedback can be shown.
    Q_EMIT changed();
    if (!destination) return;
    if (services_.appModel) services_.appModel->completeOnboarding(*destination);
    if (const auto* review = std::get_if<OnboardingDestination::LeakReview>(&destination->value)) {
        // Copied into locals so that the posted body needs nothing of this object, which may no
        // longer exist when it runs.
        const auto perform = services_.perform;
        const std::string leakID = review->leakId;
        // The flow closes with the overlay, so the command is posted on the application.
        runAfterReturn(QCoreApplication::instance(), [perform, leakID] {
            if (perform) perform(AppCommand::OpenLeak{leakID});
        });
    }
}

void OnboardingFlowViewModel::answer(const QString& questionID, const QString& value) {
    const std::string id = questionID.toStdString();
    const std::optional<StatedPlayerProfile> answered =
        OnboardingSurvey::answering(viewModel_.draft().statedProfile, id, value.toStdString());
    // An answer the survey does not accept changes nothing and is not reported.
    if (!answered) return;
    viewModel_.draft().statedProfile = *answered;
    // Stored with each answer, not just at the end, so leaving the flow early does not lose what
    // was answered.
    if (const auto workflow = completionWorkflow()) viewModel_.persistStatedProfile(*workflow);
    track({OnboardingTelemetryEvent::StatedProfileAnswered{*onboardingProfileFieldFromQuestionID(id)}});
    publish();
}

// --- setup step

void OnboardingFlowViewModel::setHeroUsername(const QString& text) {
    viewModel_.draft().importSetup.heroUsername = text.toStdString();
    // The feedback was about the earlier name, so it goes as soon as the name is edited.
    viewModel_.setHeroFeedback(std::nullopt);
    Q_EMIT changed();
}

void OnboardingFlowViewModel::setDisplayName(const QString& text) {
    viewModel_.draft().displayName = text.toStdString();
    Q_EMIT changed();
}

// The returned task is dropped on purpose: a QCoro coroutine starts at once and keeps running
// without anyone holding its task.
void OnboardingFlowViewModel::chooseHandHistoryFolder() { runChooseHandHistoryFolder(); }

void OnboardingFlowViewModel::continuePendingHeroSwitch() { runContinuePendingHeroSwitch(); }

void OnboardingFlowViewModel::cancelPendingHeroSwitch() { importWorkflow_->workflow().cancelPending(); }

void OnboardingFlowViewModel::continuePendingDestination(const QString& accountID) {
    for (const PokerIdentity& identity : importWorkflow_->pendingImportDestinations()) {
        // The letter case of the id is ignored. The identity is copied into the coroutine, and the
        // loop ends at once, since starting an import may change the list it walks. An id that
        // matches nothing is ignored.
        if (QString::fromStdString(identity.id.rawValue.string()).compare(accountID, Qt::CaseInsensitive) == 0) {
            runContinuePendingDestination(identity);
            return;
        }
    }
}

std::optional<ImportSetupEnvironment> OnboardingFlowViewModel::importEnvironment() const {
    return services_.importEnvironment ? services_.importEnvironment() : std::nullopt;
}

void OnboardingFlowViewModel::dismissImportNotice() {
    if (services_.appModel) services_.appModel->dismissImportAutomationNotice();
}

// The hero saved in the settings, not the one being typed into the draft. Callers read it before
// an import and pass it to `trackHeroChangeSince` afterwards, which reads the then current value
// itself.
std::optional<std::string> OnboardingFlowViewModel::committedHero() const {
    if (!services_.settings) return std::nullopt;
    return services_.settings->importSetupDraft().heroUsername;
}

void OnboardingFlowViewModel::trackHeroChangeSince(const std::optional<std::string>& earlierHero) {
    if (services_.telemetry)
        services_.telemetry->trackHeroChange(TelemetrySetupContext::onboarding, earlierHero, committedHero());
}

void OnboardingFlowViewModel::applyImportResult(const std::optional<ImportWorkflowResult>& result) {
    if (!services_.settings) return;
    viewModel_.applyImportResult(result, importWorkflow_->workflow(), *services_.settings);
}

QCoro::Task<void> OnboardingFlowViewModel::runChooseHandHistoryFolder() {
    // Both earlier values are taken before the first wait, as they can change while the dialog is
    // open or the scan runs.
    const std::optional<std::filesystem::path> earlierFolder = viewModel_.draft().importSetup.handHistoryDirectory;
    const std::optional<std::string> earlierHero = committedHero();
    // The window can close while the dialog or the scan is pending. After each co_await both
    // pointers are checked before any member is touched, since `this` may be gone.
    QPointer<OnboardingFlowViewModel> self(this);
    const QPointer<DataImportWorkflowViewModel> setup = importWorkflow_;

    viewModel_.setHeroFeedback(std::nullopt);
    Q_EMIT changed();
    const auto telemetry = services_.telemetry;
    if (telemetry) telemetry->trackHandHistoryDirectoryPickerOpened(TelemetrySetupContext::onboarding);
    std::optional<std::filesystem::path> folder;
    // Without a picker the folder stays empty, which is then handled like a cancelled dialog.
    if (const auto picker = services_.locationPicker) {
        auto picking = picker->chooseDirectory("Choose your personal hand-history folder", "Select Folder");
        folder = co_await std::move(picking);
        if (!self || !setup) co_return;
    }

    std::optional<ImportWorkflowResult> result;
    if (!folder) {
        if (telemetry) telemetry->trackHandHistoryDirectorySelectionCancelled(TelemetrySetupContext::onboarding);
    } else {
        if (telemetry) telemetry->trackHandHistoryDirectorySelected(TelemetrySetupContext::onboarding);
        const ImportSetupContext chosen = viewModel_.draft().importSetup.context().withDirectory(*folder);
        // The draft is rebuilt from the context with the new folder, and a missing hero name
        // becomes an empty text. It is shown at once, before the scan has found anything.
        viewModel_.draft().importSetup =
            ImportSetupDraft{chosen.heroUsername.value_or(""), chosen.handHistoryDirectory, chosen.pokerIdentity, chosen.site};
        Q_EMIT changed();
        // Without an environment there is no scan and `result` stays empty, but the chosen folder
        // remains and the steps below still run.
        if (auto environment = importEnvironment()) {
            // Made before it is awaited, so no argument temporary spans the suspension.
            auto scanning = setup->workflow().scan(chosen, true, std::nullopt, std::move(*environment));
            result = co_await std::move(scanning);
            if (!self || !setup) co_return;
        }
        viewModel_.syncImportSetupFromWorkflow(setup->workflow());
    }

    // The notice goes only if this run led to something: another folder, a hero switch to confirm,
    // feedback or an import result. Cancelling the dialog with none of these leaves it in place.
    if (viewModel_.draft().importSetup.handHistoryDirectory != earlierFolder || setup->pendingHeroSwitch() ||
        setup->feedback() || result)
        dismissImportNotice();
    trackHeroChangeSince(earlierHero);
    applyImportResult(result);
    publish();
}

QCoro::Task<void> OnboardingFlowViewModel::runContinuePendingHeroSwitch() {
    const std::optional<PendingHeroSwitchConfirmation> pending = importWorkflow_->pendingHeroSwitch();
    if (!pending) co_return;
    dismissImportNotice();
    // The detected hero enters the draft before `started` is taken. Taken earlier, `started` would
    // differ from the draft after the import, and the result would always be discarded.
    viewModel_.draft().importSetup.heroUsername = pending->detectedHero;
    Q_EMIT changed();
    // Read before the import, which may save another hero; `trackHeroChangeSince` needs the old
    // one to compare with.
    const std::optional<std::string> earlierHero = committedHero();
    const ImportSetupContext started = viewModel_.draft().importSetup.context();
    auto environment = importEnvironment();
    if (!environment) co_return;

    QPointer<OnboardingFlowViewModel> self(this);
    const QPointer<DataImportWorkflowViewModel> setup = importWorkflow_;
    auto importing = setup->workflow().prepareIdentityAndImport(started, std::nullopt, std::move(*environment));
    const std::optional<ImportWorkflowResult> result = co_await std::move(importing);
    if (!self || !setup) co_return;
    // The player changed the setup while the import ran: the result is theirs no more.
    if (viewModel_.draft().importSetup.context() != started) co_return;
    applyImportResult(result);
    trackHeroChangeSince(earlierHero);
    publish();
}

// Takes the identity by value, because a reference could dangle once the coroutine is suspended
// and the pending list changes.
QCoro::Task<void> OnboardingFlowViewModel::runContinuePendingDestination(PokerIdentity destination) {
    // A snapshot to compare with after the import. If the folder or hero in the draft was changed
    // meanwhile, the result belongs to another setup and is dropped. A new display name does not
    // count, as it is not part of the import setup.
    const ImportSetupContext started = viewModel_.draft().importSetup.context();
    auto environment = importEnvironment();
    if (!environment) co_return;

    QPointer<OnboardingFlowViewModel> self(this);
    const QPointer<DataImportWorkflowViewModel> setup = importWorkflow_;
    auto importing = setup->workflow().runImport(std::move(destination), std::nullopt, std::move(*environment));
    const std::optional<ImportWorkflowResult> result = co_await std::move(importing);
    if (!self || !setup) co_return;
    if (viewModel_.draft().importSetup.context() != started) co_return;
    applyImportResult(result);
    publish();
}

// --- privacy step

void OnboardingFlowViewModel::setCrashReportingEnabled(bool enabled) {
    // Set and persisted only on a real change, while the telemetry below reports every call.
    if (services_.privacy && services_.privacy->crashReportingEnabled() != enabled) {
        services_.privacy->setCrashReportingEnabled(enabled);
        services_.privacy->persist();
    }
    if (services_.telemetry)
        services_.telemetry->trackSettingChanged(TelemetrySettingCategory::privacy,
                                                 TelemetrySettingKey::crashReportingEnabled,
                                                 TelemetryScalar::boolean(enabled));
    Q_EMIT changed();
}

void OnboardingFlowViewModel::setUsageAnalyticsEnabled(bool enabled) {
    // Storing and reporting are separate lambdas because their order depends on the direction of
    // the switch.
    const auto store = [this, enabled] {
        if (services_.privacy && services_.privacy->usageAnalyticsEnabled() != enabled) {
            services_.privacy->setUsageAnalyticsEnabled(enabled);
            services_.privacy->persist();
        }
    };
    const auto report = [this, enabled] {
        if (services_.telemetry)
            services_.telemetry->trackSettingChanged(TelemetrySettingCategory::privacy,
                                                     TelemetrySettingKey::usageAnalyticsEnabled,
                                                     TelemetryScalar::boolean(enabled));
    };
    // Switching analytics off is still reported; switching it on is reported once it is on.
    if (enabled) {
        store();
        report();
    } else {
        report();
        store();
    }
    Q_EMIT changed();
}

void OnboardingFlowViewModel::setMemoryLearningEnabled(bool enabled) {
    // Kept in the draft alone at this point, unlike the two switches above, which are persisted at
    // once.
    viewModel_.draft().memoryLearningEnabled = enabled;
    Q_EMIT changed();
}

} // namespace oxa
