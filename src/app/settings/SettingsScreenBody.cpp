/*
 * Answers the Settings screen's properties from the services it was given, and turns what the
 * sections raise into app commands, draft saves or import answers. Most getters read the services
 * anew on each call; what is held here is mainly the microphone choices, a pending folder
 * replacement and the memory view model. Changes in the controller, settings, session, text size
 * and privacy store all end in changed(), on which the bound properties are read again. The import
 * answers are coroutines: they note the draft's context and the active account before waiting, and
 * the result is committed against those noted values.
 */
#include "app/settings/SettingsScreenBody.h"

#include "app/design/TextSize.h"
#include "app/design/UXCommandPort.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/command/AppCommand.h"
#include "application/importsetup/ImportSetupPanelPresenter.h"
#include "application/session/SessionStore.h"
#include "application/settings/SettingsCopy.h"
#include "application/settings/SettingsScreenElements.h"
#include "support/Log.h"
#include "app/screenmodel/QtText.h"

#include <QPointer>

#include <algorithm>

namespace oxa {

namespace {

// The delete, account-removal and folder-replacement confirmations all pass through here, so they
// share one set of keys; renaming a key changes it for all three.
QVariant alertVariant(const SettingsConfirmationCopy::Alert& alert) {
    return QVariantMap{{"title", qString(alert.title)},
                       {"message", qString(alert.message)},
                       {"confirmTitle", qString(alert.confirmTitle)},
                       {"cancelTitle", qString(alert.cancelTitle)},
                       {"isDestructive", alert.isDestructive}};
}

// A function-local static is created on first use, so the category is not looked up during static
// initialization, and later calls share the same instance.
const auto& logger() {
    static const auto instance = log::category("Settings");
    return instance;
}

} // namespace

// The initializers read services_ rather than the parameter, which has been moved from by then.
// That works because services_ is declared before displayName_ in the class, and members are
// initialized in declaration order. The draft and the text size are children of this object, so
// QObject deletes them with it.
SettingsScreenBody::SettingsScreenBody(SettingsScreenBodyServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      displayName_(new SettingsDisplayNameDraft(services_.displayNames, services_.feedbackCenter, this)),
      textSize_(new TextSize(this)) {
    // The text-size options tell the coach which size is chosen, wherever it was chosen.
    connect(textSize_, &TextSize::sizeChanged, this, &SettingsScreenBody::changed);
    // With this fallback perform() can call the function without a check; calling an empty
    // std::function would throw.
    if (!services_.perform) services_.perform = [](const AppCommand& command) { UXCommandPort::shared().perform(command); };
    if (services_.screen) connect(services_.screen, &SettingsScreenController::changed, this, &SettingsScreenBody::changed);
    if (services_.settings) {
        // These callbacks hold a bare this, and unlike a QObject connection nothing ends them when
        // the object goes away. The handle is kept so that the destructor can unsubscribe.
        settingsSubscription_ = services_.settings->changed.subscribe([this] { Q_EMIT changed(); });
        // Unless the import draft already describes the newly active account, it is reloaded
        // and the import setup's questions and feedback are cleared.
        activeAccountSubscription_ = services_.settings->activePokerIdentityIDChanged.subscribe([this] {
            // Checked on each call, not once at subscription: the controller is held by a
            // QPointer, which turns null if the controller is destroyed first.
            if (services_.screen)
                services_.screen->viewModel().activeAccountChanged(services_.settings->activePokerIdentityID(),
                                                                   services_.screen->importWorkflow());
        });
    }
    if (services_.sessionStore) connect(services_.sessionStore, &SessionStore::changed, this, &SettingsScreenBody::changed);
    if (services_.privacy) {
        // The store tells before it holds the new value: redraw once it does.
        const auto redraw = [this](bool) {
            // Queued, so the signal goes out on a later turn of the event loop, after the store's
            // own call has returned. With this as the context object, a call still waiting when
            // the object is destroyed is dropped.
            QMetaObject::invokeMethod(this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
        };
        crashReportingSubscription_ = services_.privacy->observeCrashReportingEnabled(redraw);
        usageAnalyticsSubscription_ = services_.privacy->observeUsageAnalyticsEnabled(redraw);
    }
    // microphoneOptions() and selectedMicrophoneID() look only at the stored list, so it is filled
    // before anything can read it.
    refreshMicrophoneOptions();
}

// The settings are shared and may outlive this object, so callbacks left behind would run on a
// destroyed this. Both handles were obtained under the same null check as here, so either both are
// valid or neither is used. QObject connections end by themselves.
SettingsScreenBody::~SettingsScreenBody() {
    if (services_.settings) {
        services_.settings->changed.unsubscribe(settingsSubscription_);
        services_.settings->activePokerIdentityIDChanged.unsubscribe(activeAccountSubscription_);
    }
}

// Builds a fresh context on every call and lets the presenter turn it into the model. Whatever a
// missing service would have supplied keeps the context's default value. An account function wins
// over the session store, which is then not consulted at all.
SettingsScreenModel SettingsScreenBody::makeScreenModel() const {
    SettingsScreenPresenterContext context;
    if (services_.account) {
        context.account = services_.account();
    } else if (services_.sessionStore) {
        // Without a signed-in user the e-mail stays at its default, while the last sync time is
        // taken over either way.
        if (const auto& user = services_.sessionStore->user()) context.account.email = user->email;
        context.account.lastSyncAt = services_.sessionStore->lastSyncAt();
    }
    if (services_.screen) {
        const auto& viewModel = services_.screen->viewModel();
        context.quickVoiceShortcut = viewModel.oxaDraft().quickVoiceShortcut;
        context.isDeletingLocalData = viewModel.isDeletingLocalData();
    }
    if (services_.settings) context.dataDirectoryURL = services_.settings->workspaceRoot();
    // An em dash is shown in place of a version that was not supplied.
    context.appVersion = services_.appVersion.empty() ? "\u2014" : services_.appVersion;
    context.platform = currentOxaPlatform;
    return SettingsScreenPresenter::makeModel(context);
}

// The values are matched to the struct's fields by position. Most of them are bool, so reordering
// the fields or these lines would still compile and swap the controls' states.
SettingsControlStates SettingsScreenBody::controlStates() const {
    return SettingsControlStates{liveModeEnabled(),
                                 hotkeyEnabled(),
                                 memoryLearningEnabled(),
                                 crashReportingEnabled(),
                                 usageAnalyticsEnabled(),
                                 TextSize::stored(),
                                 memory_ && memory_->isClearing()};
}

// Nothing is cached: each read runs the presenter, serializes to JSON and converts that to a
// variant.
QVariant SettingsScreenBody::screenModel() const {
    return variantFromJson(settingsScreenJson(makeScreenModel(), controlStates()));
}

// Reads the coach draft held by the tab view model; without a controller the switch shows off.
bool SettingsScreenBody::liveModeEnabled() const {
    return services_.screen && services_.screen->viewModel().oxaDraft().liveModeEnabled;
}

bool SettingsScreenBody::hotkeyEnabled() const {
    return services_.screen && services_.screen->viewModel().oxaDraft().quickVoiceShortcut.isEnabled;
}

// Falls back to the default shortcut when there is no controller, so the caller gets a shortcut to
// show in either case.
QVariant SettingsScreenBody::hotkeyShortcut() const {
    const auto shortcut = services_.screen ? services_.screen->viewModel().oxaDraft().quickVoiceShortcut
                                           : OxaQuickVoiceShortcut::defaultShortcut();
    return screenModelVariant(shortcut);
}

QVariantList SettingsScreenBody::microphoneOptions() const {
    QVariantList list;
    for (const auto& option : microphoneOptions_)
        list.push_back(QVariantMap{{"id", qString(option.id)}, {"title", qString(option.title)}});
    return list;
}

// Finds the option by comparing selections, not ids, because the draft stores a selection. The
// result is empty when no option in the stored list matches, which is why the list has to be
// refreshed after the selection changes.
QString SettingsScreenBody::selectedMicrophoneID() const {
    if (!services_.screen) return {};
    const auto& selection = services_.screen->viewModel().oxaDraft().microphoneSelection;
    for (const auto& option : microphoneOptions_)
        if (option.selection == selection) return qString(option.id);
    return {};
}

bool SettingsScreenBody::memoryLearningEnabled() const {
    return services_.settings && services_.settings->oxaMemoryDreamingEnabled();
}

// Without a store the default comes from a freshly made GlobalPrivacyPreferences, so the default
// value is not repeated here.
bool SettingsScreenBody::crashReportingEnabled() const {
    return services_.privacy ? services_.privacy->crashReportingEnabled() : GlobalPrivacyPreferences{}.crashReportingEnabled;
}

bool SettingsScreenBody::usageAnalyticsEnabled() const {
    return services_.privacy ? services_.privacy->usageAnalyticsEnabled() : GlobalPrivacyPreferences{}.usageAnalyticsEnabled;
}

bool SettingsScreenBody::isDeleteConfirmationPresented() const {
    return services_.screen && services_.screen->isDeleteConfirmationPresented();
}

// A value that is already set stops here, so a two-way binding writing back what it has just read
// does not reach the controller. Nothing is emitted either: the refresh depends on the
// controller's own changed signal.
void SettingsScreenBody::setDeleteConfirmationPresented(bool presented) {
    if (services_.screen && services_.screen->isDeleteConfirmationPresented() != presented)
        services_.screen->setDeleteConfirmationPresented(presented);
}

bool SettingsScreenBody::isFeedbackComposerPresented() const {
    return services_.screen && services_.screen->isFeedbackComposerPresented();
}

void SettingsScreenBody::setFeedbackComposerPresented(bool presented) {
    if (services_.screen && services_.screen->isFeedbackComposerPresented() != presented)
        services_.screen->setFeedbackComposerPresented(presented);
}

QVariant SettingsScreenBody::deleteConfirmation() const {
    return alertVariant(SettingsConfirmationCopy::deleteLocalData(currentOxaPlatform));
}

// An invalid QVariant means that no account is waiting for its removal to be confirmed.
QVariant SettingsScreenBody::removalConfirmation() const {
    if (!services_.screen || !services_.screen->accountPendingRemoval()) return {};
    return alertVariant(
        SettingsConfirmationCopy::removePokerAccount(services_.screen->accountPendingRemoval()->label, currentOxaPlatform));
}

// Reading never creates the view model: until loadMemory() or another memory action has made it,
// the state is "idle". The clear texts, "isClearing" and "state" are present in every state,
// whereas "message" comes only with "error" and "groups" only with "loaded", so a reader has to
// look at "state" first.
QVariant SettingsScreenBody::memory() const {
    // A QVariantMap built straight from the memory view model's state, not a JSON screen model.
    QVariantMap map;
    // Until the view model exists to say otherwise, the clear texts use the wording for managed
    // identities.
    const bool scoped = memory_ ? memory_->managesIdentities() : true;
    const auto clearTitle = UserMemoryPresenter::clearButtonTitle(scoped);
    map["clearTitle"] = qString(clearTitle);
    map["clearConfirmationTitle"] = qString(clearTitle + "?");
    map["clearConfirmationMessage"] = qString(UserMemoryPresenter::clearConfirmationMessage(scoped, currentOxaPlatform));
    map["isClearing"] = memory_ && memory_->isClearing();
    map["state"] = QStringLiteral("idle");
    if (!memory_) return map;
    // Each alternative gets its own branch at compile time. One that matches none of the branches
    // compiles too, and leaves the state at "idle".
    std::visit(
        [&](const auto& state) {
            using State = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<State, OxaMemoryViewModel::Loading>) {
                map["state"] = QStringLiteral("loading");
            } else if constexpr (std::is_same_v<State, OxaMemoryViewModel::Error>) {
                map["state"] = QStringLiteral("error");
                map["message"] = qString(state.message);
            } else if constexpr (std::is_same_v<State, OxaMemoryViewModel::Loaded>) {
                map["state"] = QStringLiteral("loaded");
                QVariantList groups;
                for (const auto& group : state.groups) {
                    QVariantList items;
                    for (const auto& item : group.items) {
                        // An item without a scope label gets an empty string, so every entry has
                        // the same keys.
                        QVariantMap entry{{"id", qString(item.id.string())},
                                          {"content", qString(item.content)},
                                          {"provenanceLabel", qString(item.provenanceLabel)},
                                          {"relativeDate", qString(item.relativeDate)},
                                          {"scopeLabel", item.scopeLabel ? qString(*item.scopeLabel) : QString()}};
                        items.push_back(entry);
                    }
                    groups.push_back(QVariantMap{{"category", qString(rawValue(group.category))},
                                                 {"title", qString(group.title())},
                                                 {"items", items}});
                }
                map["groups"] = groups;
            }
        },
        memory_->state());
    return map;
}

// The number is only kept and announced. Writing the same value emits nothing, so going from 3 to
// 4 signals once and writing 4 again does not.
void SettingsScreenBody::setMemoryRevision(int revision) {
    if (revision == memoryRevision_) return;
    memoryRevision_ = revision;
    Q_EMIT memoryRevisionChanged();
}

// Naming the same section twice in a row signals only the first time.
void SettingsScreenBody::setRouteSection(const QString& section) {
    if (section == routeSection_) return;
    routeSection_ = section;
    Q_EMIT routeSectionChanged();
}

// The rows come from the tab view model rather than straight from the settings. An account without
// a folder gets an empty "folder" string.
QVariantList SettingsScreenBody::pokerAccounts() const {
    QVariantList list;
    if (!services_.screen) return list;
    for (const auto& row : services_.screen->viewModel().pokerAccountRows())
        list.push_back(QVariantMap{{"id", qString(row.identity.id.rawValue.string())},
                                   {"label", qString(row.identity.label)},
                                   {"site", qString(rawValue(row.identity.site))},
                                   {"folder", row.folder ? qString(row.folder->string()) : QString()}});
    return list;
}

// The stored active account, or an empty string when none is active.
QString SettingsScreenBody::selectedAccountID() const {
    if (!services_.settings || !services_.settings->activePokerIdentityID()) return {};
    return qString(services_.settings->activePokerIdentityID()->rawValue.string());
}

// Text that does not parse as a UUID is ignored without a log entry. The command carries the id as
// written out again by Uuid, not the caller's spelling.
void SettingsScreenBody::selectPokerAccount(const QString& accountID) {
    if (const auto id = Uuid::parse(accountID.toStdString())) perform(AppCommand::SelectPokerAccount{id->string()});
}

// Names are compared with the commands' own name constants, and only these five run. Any other
// name is logged and dropped, even if it belongs to a real app command.
void SettingsScreenBody::runPokerAccountCommand(const QString& command) {
    const std::string name = command.toStdString();
    if (name == AppCommand::ScanHandHistoryFolder::name) perform(AppCommand::ScanHandHistoryFolder{});
    else if (name == AppCommand::ImportHandHistoryFile::name) perform(AppCommand::ImportHandHistoryFile{});
    else if (name == AppCommand::AddPokerAccount::name) perform(AppCommand::AddPokerAccount{});
    else if (name == AppCommand::RemovePokerAccountFolder::name) perform(AppCommand::RemovePokerAccountFolder{});
    else if (name == AppCommand::RemovePokerAccount::name) perform(AppCommand::RemovePokerAccount{});
    else logger()->warn("Not a poker account command: {}", name);
}

void SettingsScreenBody::dismissImportNotice() {
    if (services_.dismissImportNotice) services_.dismissImportNotice();
}

void SettingsScreenBody::perform(const AppCommand& command) { services_.perform(command); }

// --- the import setup's answers

DataImportWorkflowViewModel* SettingsScreenBody::importSetup() const {
    // Points into the controller, which owns the object, so the pointer must not be kept beyond
    // the controller's life. A non-null result also tells the caller that services_.screen is set.
    return services_.screen ? &services_.screen->importSetup() : nullptr;
}

QObject* SettingsScreenBody::importSetupObject() const { return importSetup(); }

// Empty unless an account is waiting for its name. Only accounts on that account's site count, so
// a label used on another site may be used again.
QStringList SettingsScreenBody::pendingAccountLabels() const {
    QStringList labels;
    const DataImportWorkflowViewModel* setup = importSetup();
    if (!setup || !setup->pendingNewAccount() || !services_.settings) return labels;
    for (const PokerIdentity& identity : services_.settings->pokerIdentities())
        if (identity.site == setup->pendingNewAccount()->site) labels.push_back(qString(identity.label));
    return labels;
}

// The returned task is dropped, which does not stop it: a QCoro task starts at once and runs on
// without its handle. Everything up to the first real wait, including raising the folder question,
// has happened when this returns.
void SettingsScreenBody::continuePendingHeroSwitch() { answerHeroSwitch(); }

// The question is cleared before the answer goes on, so the confirmation closes and a second press
// finds nothing to confirm. Passing true skips the check that would otherwise raise the same
// question again.
void SettingsScreenBody::confirmFolderReplacement() {
    if (!folderReplacement_) return;
    folderReplacement_.reset();
    Q_EMIT changed();
    answerHeroSwitch(true);
}

void SettingsScreenBody::keepCurrentFolder() {
    if (!folderReplacement_) return;
    // A copy, because the reset destroys the stored value while the feedback at the end still
    // needs the label and both folders.
    const FolderReplacement kept = *folderReplacement_;
    folderReplacement_.reset();
    Q_EMIT changed();
    // The replacement is already cleared, so this call does not emit changed() for it a second
    // time. The feedback is shown only after the cancelling is done.
    cancelPendingHeroSwitch();
    // Nothing happens, which the player is told where the import's own answers show.
    if (services_.screen)
        services_.screen->importWorkflow().showFeedback(SettingsConfirmationCopy::keptImportFolder(
            kept.label, ImportSetupPanelPresenter::locationName(kept.currentFolder),
            ImportSetupPanelPresenter::locationName(kept.newFolder)));
}

QVariant SettingsScreenBody::folderReplacementConfirmation() const {
    if (!folderReplacement_) return {};
    return alertVariant(SettingsConfirmationCopy::replaceImportFolder(
        folderReplacement_->label, ImportSetupPanelPresenter::locationName(folderReplacement_->currentFolder),
        ImportSetupPanelPresenter::locationName(folderReplacement_->newFolder)));
}

std::optional<SettingsScreenBody::FolderReplacement>
SettingsScreenBody::folderReplacementOfAnswer(const ImportSetupEnvironment& environment) const {
    const ImportSetupWorkflow& workflow = services_.screen->importWorkflow();
    const auto& source = workflow.pendingRequest();
    if (!source || source->isSingleFile()) return std::nullopt; // a file changes no folder
    const std::optional<PokerIdentity> account = workflow.storedAccountOfAnswer(environment);
    if (!account) return std::nullopt;
    const auto current = services_.settings->handHistoryDirectoryForIdentity(account->id);
    // The comparison is on normalized text without touching the disk: "/hands/a/../b" and
    // "/hands/b" count as the same folder, but a link and its target do not. An account with no
    // folder yet has nothing to replace, so no question is asked.
    if (!current || current->lexically_normal() == source->url().lexically_normal()) return std::nullopt;
    return FolderReplacement{account->label, *current, source->url()};
}

void SettingsScreenBody::cancelPendingHeroSwitch() {
    if (folderReplacement_) {
        folderReplacement_.reset();
        Q_EMIT changed();
    }
    if (!services_.screen) return;
    services_.screen->importWorkflow().cancelPending();
    // answerHeroSwitch puts the detected screen name into the draft before the import runs. Going
    // back to the stored draft takes out that and other changes not yet stored.
    if (services_.settings) services_.screen->viewModel().setImportSetupDraft(services_.settings->importSetupDraft());
}

// Only an account among the offered destinations is accepted; another id is logged and the pending
// import stays as it is.
void SettingsScreenBody::continuePendingDestination(const QString& accountID) {
    const DataImportWorkflowViewModel* setup = importSetup();
    if (!setup) return;
    const auto& offered = setup->pendingImportDestinations();
    const auto chosen = std::find_if(offered.begin(), offered.end(), [&](const PokerIdentity& identity) {
        // Ids are compared as text regardless of case, so an upper-case spelling of a UUID still
        // finds its account.
        return qString(identity.id.rawValue.string()).compare(accountID, Qt::CaseInsensitive) == 0;
    });
    if (chosen == offered.end()) {
        logger()->warn("Not an offered import destination: {}", accountID.toStdString());
        return;
    }
    // The coroutine takes the account by value. The iterator points into the import setup's own
    // list, which may change while the import runs.
    answerDestination(*chosen);
}

void SettingsScreenBody::addPendingAccount(const QString& name) {
    if (services_.namePendingAccount) {
        services_.namePendingAccount(name.toStdString());
    } else {
        logger()->warn("The new poker account was not added: nothing names it");
    }
}

// Unlike cancelPendingHeroSwitch, this leaves the draft and any folder question untouched.
void SettingsScreenBody::cancelPendingNewAccount() {
    if (services_.screen) services_.screen->importWorkflow().cancelPending();
}

// A missing provider and a provider that returns nothing are treated alike. The text passed in
// starts the log line, as in "The hands were not imported: the account cannot import now".
std::optional<ImportSetupEnvironment> SettingsScreenBody::importEnvironment(std::string_view undone) const {
    auto environment = services_.importEnvironment ? services_.importEnvironment() : std::nullopt;
    if (!environment) logger()->warn("{}: the account cannot import now", undone);
    return environment;
}

// Requires a live controller, which the callers check after their wait. The context and account
// passed in must be the ones noted before the import started, since the view model judges by them
// whether the result still applies.
bool SettingsScreenBody::commitAnswer(const ImportWorkflowResult& result,
                                      const std::optional<ImportSetupContext>& requested,
                                      const std::optional<PokerIdentityID>& requestedIdentityID) {
    SettingsScreenController& screen = *services_.screen;
    return screen.viewModel().applyImportResult(result, requested, requestedIdentityID, screen.importWorkflow());
}

// Runs in three stages: it may stop to ask about the folder, then it writes the detected name into
// the draft and starts the import, and after the wait it commits the result if draft and account
// are still the same. Stopping at the question changes neither draft nor workflow, so
// confirmFolderReplacement can start over from the top.
QCoro::Task<void> SettingsScreenBody::answerHeroSwitch(bool replacesFolder) {
    DataImportWorkflowViewModel* setup = importSetup();
    // A non-null setup implies that the controller exists, which is why services_.screen is used
    // below without a check of its own.
    if (!setup || !setup->pendingHeroSwitch() || !services_.settings) co_return;
    const auto environment = importEnvironment("The screen name was not applied");
    if (!environment) co_return;
    // An account's folder is never replaced without a word: the player says so first.
    if (!replacesFolder) {
        if (std::optional<FolderReplacement> replacement = folderReplacementOfAnswer(*environment)) {
            folderReplacement_ = std::move(replacement);
            Q_EMIT changed();
            co_return;
        }
    }
    SettingsTabViewModel& viewModel = services_.screen->viewModel();
    // This is a copy; the view model sees the new name only through setImportSetupDraft.
    ImportSetupDraft draft = viewModel.importSetupDraft();
    draft.heroUsername = setup->pendingHeroSwitch()->detectedHero;
    viewModel.setImportSetupDraft(draft);
    dismissImportNotice();
    // Taken from the draft after the name was put in. A context noted earlier would not reflect
    // this method's own edit, and the comparison after the wait could mistake that edit for one by
    // the player.
    const ImportSetupContext context = draft.context();
    const auto accountID = services_.settings->activePokerIdentityID();

    // Either object may be destroyed while the import runs. These guards are locals of the
    // coroutine and survive the wait, whereas members may be touched only once self has been
    // checked.
    QPointer<SettingsScreenBody> self(this);
    const QPointer<SettingsScreenController> screen = services_.screen;
    const auto result = co_await screen->importWorkflow().prepareIdentityAndImport(
        context, services_.settings->explicitAnalysisGameFormat(), *environment);
    // This check has to come first, because the comparison below reads services_ through this.
    if (!self || !screen || !result) co_return;
    // The player has moved on: another draft or another account.
    if (screen->viewModel().importSetupDraft().context() != context ||
        services_.settings->activePokerIdentityID() != accountID)
        co_return;
    // The commit is tried first and the rest depends on it. An import that stored 0 hands is still
    // committed but is not reported as completed; with 1 hand or more the summary is passed on.
    if (commitAnswer(*result, context, accountID) && result->summary.handsImported >= 1 && services_.importCompleted)
        services_.importCompleted(result->summary);
}

// Works like the second half of answerHeroSwitch, but the draft stays unchanged, the import notice
// is not dismissed and importCompleted is not called. The context and account are noted before the
// wait for the commit to compare.
QCoro::Task<void> SettingsScreenBody::answerDestination(PokerIdentity destination) {
    if (!services_.screen || !services_.settings) co_return;
    const auto environment = importEnvironment("The hands were not imported");
    if (!environment) co_return;
    const ImportSetupContext context = services_.screen->viewModel().importSetupDraft().context();
    const auto accountID = services_.settings->activePokerIdentityID();

    QPointer<SettingsScreenBody> self(this);
    const QPointer<SettingsScreenController> screen = services_.screen;
    const auto result = co_await screen->importWorkflow().runImport(
        std::move(destination), services_.settings->explicitAnalysisGameFormat(), *environment);
    // The commit drops a result whose draft or account changed meanwhile.
    if (self && screen && result) commitAnswer(*result, context, accountID);
}

// Rebuilds the stored list from the current devices and the device chosen in the draft. Nothing
// here listens for devices coming or going, so the list is as old as the last call. It emits
// nothing; a caller that changes what is shown emits changed() itself.
void SettingsScreenBody::refreshMicrophoneOptions() {
    const auto devices = services_.microphones ? services_.microphones->inputDevices()
                                               : std::vector<OxaMicrophoneChoices::Device>{};
    const auto selected = services_.screen ? services_.screen->viewModel().oxaDraft().microphoneSelection.deviceUID
                                           : std::nullopt;
    microphoneOptions_ = OxaMicrophoneChoices::options(devices, selected);
}

// The drafts are reloaded first because the microphone list is built from the draft's selection;
// the other way round it would be based on the old one. One changed() at the end covers all of it.
void SettingsScreenBody::loadOnAppear() {
    if (services_.screen) services_.screen->viewModel().reloadDrafts();
    refreshMicrophoneOptions();
    displayName_->load();
    Q_EMIT changed();
}

void SettingsScreenBody::performAction(const QString& action) {
    const auto parsed = settingsActionFromRaw(action.toStdString());
    if (!parsed) {
        logger()->warn("Unknown settings action {}", action.toStdString());
        return;
    }
    // Here command is a free function that maps the parsed action to its app command, not a member
    // of this class.
    perform(command(*parsed));
}

// The text is matched against the raw values of the sizes listed here, and one that matches none
// is ignored silently. A new size has to be added to this list before it can be chosen.
void SettingsScreenBody::setTextSize(const QString& size) {
    for (const auto candidate : {AppTextSize::small, AppTextSize::standard, AppTextSize::large})
        if (qString(rawValue(candidate)) == size) perform(AppCommand::SetTextSize{candidate});
}

// This switch and the ones below only send a command. They neither store the value nor emit
// changed(), so the getters go on returning the old value until the command has taken effect.
void SettingsScreenBody::setLiveModeEnabled(bool enabled) { perform(AppCommand::SetLiveConversationEnabled{enabled}); }
void SettingsScreenBody::setHotkeyEnabled(bool enabled) { perform(AppCommand::SetQuickVoiceHotkeyEnabled{enabled}); }
void SettingsScreenBody::setMemoryLearningEnabled(bool enabled) {
    perform(AppCommand::SetMemoryLearningEnabled{enabled});
}
void SettingsScreenBody::setCrashReportingEnabled(bool enabled) {
    perform(AppCommand::SetCrashReportingEnabled{enabled});
}
void SettingsScreenBody::setUsageAnalyticsEnabled(bool enabled) {
    perform(AppCommand::SetUsageAnalyticsEnabled{enabled});
}
void SettingsScreenBody::openImportHelp() { perform(AppCommand::OpenHelpTopic{"settings-data"}); }

// The variant is converted before the draft is touched, so a malformed shortcut is logged and
// leaves the saved one as it was. The draft is copied, changed in one field and saved whole, which
// keeps its other settings.
void SettingsScreenBody::setHotkeyShortcut(const QVariant& shortcut) {
    if (!services_.screen) return;
    OxaQuickVoiceShortcut value;
    try {
        value = jsonFromVariant(shortcut).get<OxaQuickVoiceShortcut>();
    } catch (const std::exception& error) {
        logger()->warn("Ignored a shortcut the recorder could not describe: {}", error.what());
        return;
    }
    auto& viewModel = services_.screen->viewModel();
    auto draft = viewModel.oxaDraft();
    draft.quickVoiceShortcut = value;
    viewModel.saveOxaDraft(draft);
}

// The id is looked up in the stored list, so it must come from the last microphoneOptions(); an
// unknown one changes nothing.
void SettingsScreenBody::selectMicrophone(const QString& optionID) {
    if (!services_.screen) return;
    const auto option = std::find_if(microphoneOptions_.begin(), microphoneOptions_.end(),
                                     [&](const auto& entry) { return qString(entry.id) == optionID; });
    if (option == microphoneOptions_.end()) return;
    auto& viewModel = services_.screen->viewModel();
    auto draft = viewModel.oxaDraft();
    draft.microphoneSelection = option->selection;
    viewModel.saveOxaDraft(draft);
    // The choices depend on the selected device, so they are rebuilt after the save. This replaces
    // the vector that option points into, so option must not be used from here on.
    refreshMicrophoneOptions();
    Q_EMIT changed();
}

// The confirmation closes first, so it goes away even when the deletion cannot start.
void SettingsScreenBody::confirmDeleteLocalData() {
    setDeleteConfirmationPresented(false);
    if (!services_.screen || !services_.localDataDeletion) {
        logger()->warn("Local data cannot be deleted: no account context is attached");
        return;
    }
    services_.screen->viewModel().deleteLocalData(services_.localDataDeletion);
}

void SettingsScreenBody::confirmAccountRemoval() {
    if (!services_.screen || !services_.screen->accountPendingRemoval()) return;
    // Copied before the pending account is cleared, since clearing it ends the value this refers
    // to. The handler runs last, with the confirmation already closed.
    const auto identity = *services_.screen->accountPendingRemoval();
    services_.screen->setAccountPendingRemoval(std::nullopt);
    if (services_.confirmPokerAccountRemoval) services_.confirmPokerAccountRemoval(identity);
}

void SettingsScreenBody::dismissAccountRemoval() {
    if (services_.screen && services_.screen->accountPendingRemoval()) services_.screen->setAccountPendingRemoval(std::nullopt);
}

// Makes the view model on first use and keeps it; this object is passed as its parent. If the
// factory returns null, nothing is stored and the next call tries again. The signals are connected
// before the pointer is returned, so the first load is already heard.
OxaMemoryViewModel* SettingsScreenBody::memoryViewModel() {
    if (!memory_ && services_.makeMemoryViewModel) {
        memory_ = services_.makeMemoryViewModel(this);
        if (memory_) {
            connect(memory_, &OxaMemoryViewModel::stateChanged, this, &SettingsScreenBody::memoryChanged);
            connect(memory_, &OxaMemoryViewModel::isClearingChanged, this, &SettingsScreenBody::memoryChanged);
            // The clear button's element is unavailable while a clear runs.
            connect(memory_, &OxaMemoryViewModel::isClearingChanged, this, &SettingsScreenBody::changed);
            // memory() can now give different clear texts, since the view model says whether it
            // manages identities. The pointer is already set, so a reader reacting to this signal
            // sees the new object.
            Q_EMIT memoryChanged();
        }
    }
    return memory_;
}

void SettingsScreenBody::loadMemory() {
    if (auto* model = memoryViewModel()) model->load();
}

// Text that is not a UUID is ignored, though the view model is made either way.
void SettingsScreenBody::dismissMemory(const QString& memoryID) {
    auto* model = memoryViewModel();
    const auto id = Uuid::parse(memoryID.toStdString());
    if (model && id) model->dismiss(*id);
}

void SettingsScreenBody::clearMemory() {
    if (auto* model = memoryViewModel()) model->clear();
}

} // namespace oxa
