/*
 * Keeps working drafts beside the stored settings and moves values between the two. An edit
 * replaces a draft; an operation writes to the settings and then reads the draft back, so the tab
 * shows what was really stored even after a failed save. Scan results first pass a check against
 * the draft and active account captured when the scan was requested, then the workflow's commit.
 * The stored values before and after an operation are compared to report what changed.
 */
#include "app/settings/SettingsTabViewModel.h"

#include "app/design/AppFeedbackCenter.h"
#include "application/settings/SettingsCopy.h"

#include <map>

namespace oxa {

SettingsTabViewModel::SettingsTabViewModel(SettingsTabServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void SettingsTabViewModel::setImportSetupDraft(ImportSetupDraft draft) {
    importSetupDraft_ = std::move(draft);
    Q_EMIT importSetupDraftChanged();
}

void SettingsTabViewModel::setOxaDraft(OxaSettingsDraft draft) {
    oxaDraft_ = std::move(draft);
    Q_EMIT oxaDraftChanged();
}

void SettingsTabViewModel::reloadDrafts() {
    if (!services_.settings) return;
    setImportSetupDraft(services_.settings->importSetupDraft());
    setOxaDraft(services_.settings->oxaSettingsDraft());
}

void SettingsTabViewModel::editImportSetupDraft(ImportSetupDraft draft, ImportSetupWorkflow& workflow) {
    // Compared before the draft is replaced, since afterwards the two would be equal and the
    // workflow would keep the state of the old setup. An equal draft leaves the workflow alone but
    // still emits the change signal below.
    if (draft != importSetupDraft_) {
        workflow.reset();
        if (services_.dismissImportAutomationNotice) services_.dismissImportAutomationNotice();
    }
    setImportSetupDraft(std::move(draft));
}

void SettingsTabViewModel::activeAccountChanged(const std::optional<PokerIdentityID>& id,
                                                ImportSetupWorkflow& workflow) {
    // Both sides are optionals, so a draft without an account matches an empty id and nothing is
    // reloaded, while a draft for an account does not match an empty id and is replaced.
    const auto draftID =
        importSetupDraft_.pokerIdentity ? std::optional(importSetupDraft_.pokerIdentity->id) : std::nullopt;
    if (draftID == id || !services_.settings) return;
    setImportSetupDraft(services_.settings->importSetupDraft());
    workflow.reset();
}

std::vector<PokerAccountRow> SettingsTabViewModel::pokerAccountRows() const {
    std::vector<PokerAccountRow> rows;
    if (!services_.settings) return rows;
    std::map<PokerIdentityID, std::optional<std::filesystem::path>> folders;
    for (const ImportSetupContext& context : services_.settings->configuredImportContexts())
        if (const auto id = context.pokerIdentityID()) folders[*id] = context.handHistoryDirectory; // later wins
    for (const PokerIdentity& identity : services_.settings->pokerIdentities()) {
        // The draft wins even when its folder is empty: a folder still stored for that account is
        // then not shown.
        if (importSetupDraft_.pokerIdentity && importSetupDraft_.pokerIdentity->id == identity.id) {
            rows.push_back({identity, importSetupDraft_.handHistoryDirectory});
            continue;
        }
        const auto found = folders.find(identity.id);
        rows.push_back({identity, found == folders.end() ? std::nullopt : found->second});
    }
    return rows;
}

void SettingsTabViewModel::showSaveFailure(const std::string& message) {
    if (!services_.feedbackCenter) return;
    services_.feedbackCenter->show(errorToast(SettingsScreenCopy::saveFailedTitle, message));
}

void SettingsTabViewModel::track(const std::vector<SettingChange>& changes) {
    if (!services_.telemetry) return;
    for (const SettingChange& change : changes) services_.telemetry->trackSettingChanged(change);
}

bool SettingsTabViewModel::isStale(const ImportSetupContext& requested,
                                   const std::optional<PokerIdentityID>& requestedIdentityID) const {
    // Dereferences the settings unchecked, so a caller must test them first, as both callers do.
    // The context catches edits to the draft; the identity catches an account switch that left the
    // draft as it was.
    return importSetupDraft_.context() != requested || services_.settings->activePokerIdentityID() != requestedIdentityID;
}

QCoro::Task<std::optional<ImportWorkflowResult>>
SettingsTabViewModel::chooseHandHistoryFolder(std::filesystem::path folder, ImportSetupWorkflow& workflow,
                                              ImportSetupEnvironment environment) {
    // An empty return covers several outcomes: no settings, a view model that is gone, an outdated
    // request, a failed commit, or a scan that gave no result. The workflow is held by reference
    // across the suspension, so it must stay alive while the task runs.
    if (!services_.settings) co_return std::nullopt;
    ImportSetupDraft draft = importSetupDraft_;
    draft.handHistoryDirectory = folder;
    setImportSetupDraft(std::move(draft));
    if (services_.dismissImportAutomationNotice) services_.dismissImportAutomationNotice();
    workflow.reset();

    // Captured after the new folder is in the draft and before the suspension. Taken earlier, the
    // context would still hold the old folder and the check after the scan would reject the result
    // as outdated.
    const ImportSetupContext requested = importSetupDraft_.context();
    const auto requestedIdentityID = services_.settings->activePokerIdentityID();
    const bool detectScreenName =
        !importSetupDraft_.pokerIdentity || !importSetupDraft_.pokerIdentity->knownExportedNickname;
    // This object can be destroyed while the scan is suspended, so after the await no member may
    // be touched until self has been tested.
    QPointer<SettingsTabViewModel> self(this);
    // Made before it is awaited, so no argument temporary spans the suspension.
    auto scanning = workflow.scan(requested, detectScreenName, services_.settings->explicitAnalysisGameFormat(),
                                  std::move(environment));
    auto result = co_await std::move(scanning);
    if (!self || !services_.settings) co_return std::nullopt;
    if (isStale(requested, requestedIdentityID)) co_return std::nullopt;
    // Without a result and with nothing pending in the workflow, the chosen folder is dropped by
    // reading the stored draft back. With a pending hero switch or destination the draft keeps the
    // chosen folder.
    if (result) {
        if (!applyImportResult(*result, requested, requestedIdentityID, workflow)) co_return std::nullopt;
    } else if (!workflow.pendingHeroSwitch() && workflow.pendingDestinations().empty()) {
        setImportSetupDraft(services_.settings->importSetupDraft());
    }
    co_return result;
}

bool SettingsTabViewModel::applyImportResult(const ImportWorkflowResult& result,
                                             const std::optional<ImportSetupContext>& requestedContext,
                                             const std::optional<PokerIdentityID>& requestedIdentityID,
                                             ImportSetupWorkflow& workflow) {
    AppSettings* settings = services_.settings.get();
    if (!settings) return false;
    if (requestedContext && isStale(*requestedContext, requestedIdentityID)) return true;

    // Read before the commit, which changes the settings; taken later, the comparison below would
    // find no change to report.
    const ImportSetupDraft before = settings->importSetupDraft();
    std::optional<ImportCommit> commit;
    try {
        commit = workflow.makeCommit(
            result, [settings] { return settings->analysisSelection(); },
            [this, settings](const ImportCommit& made) {
                // The draft takes the commit before the settings do. If storing throws and the
                // exception gets out of makeCommit, the handler below puts the stored draft back.
                applyImportCommit(made);
                settings->applyImportCommit(made);
            });
    } catch (const std::exception&) {
        // The workflow shows the failure itself.
        setImportSetupDraft(settings->importSetupDraft());
        return false;
    }
    // No commit is not a failure: the caller gets true, and nothing is reloaded or reported.
    if (!commit) return true;
    setImportSetupDraft(settings->importSetupDraft());
    track(importSetupChanges(before, importSetupDraft_));
    return true;
}

void SettingsTabViewModel::applyImportCommit(const ImportCommit& commit) {
    std::optional<std::filesystem::path> folder = commit.directory;
    // A commit without a directory takes the folder already stored for its account, so the draft
    // does not lose it.
    if (!folder && services_.settings) folder = services_.settings->handHistoryDirectoryForIdentity(commit.identity.id);
    setImportSetupDraft({commit.identity.heroUsername(), folder, commit.identity, commit.identity.site});
}

bool SettingsTabViewModel::removeHandHistoryFolder() {
    AppSettings* settings = services_.settings.get();
    if (!settings || !settings->activePokerIdentityID()) return false;
    const ImportSetupDraft before = settings->importSetupDraft();
    // The returned optional holds a message on failure. The draft is read back before it is
    // examined, so the tab matches the settings on either outcome.
    const auto failure = settings->removeImportFolder(*settings->activePokerIdentityID());
    setImportSetupDraft(settings->importSetupDraft());
    if (failure) {
        showSaveFailure(*failure);
        return false;
    }
    track(importSetupChanges(before, importSetupDraft_));
    return true;
}

void SettingsTabViewModel::saveOxaDraft(const OxaSettingsDraft& draft) {
    AppSettings* settings = services_.settings.get();
    if (!settings) return;
    const OxaSettingsDraft stored = settings->oxaSettingsDraft();
    // An unchanged draft is neither checked nor saved, but it still replaces the edited one and
    // emits the change signal.
    if (draft == stored) {
        setOxaDraft(draft);
        return;
    }
    // A rejected shortcut puts the whole stored draft back, so other edits made with it are
    // dropped too.
    if (const auto rejection = OxaQuickVoiceShortcutRule::rejection(draft.quickVoiceShortcut)) {
        setOxaDraft(stored);
        if (services_.feedbackCenter) services_.feedbackCenter->show(errorToast(rejection->title, rejection->message));
        return;
    }
    const auto failure = settings->applyOxaSettings(draft);
    setOxaDraft(settings->oxaSettingsDraft());
    if (failure) {
        showSaveFailure(*failure);
        return;
    }
    // Compares with the draft read back from the settings, so the report tells what was stored
    // rather than what was asked for.
    track(oxaSettingsChanges(stored, oxaDraft_));
}

QCoro::Task<void> SettingsTabViewModel::deleteLocalData(std::shared_ptr<LocalDataDeleting> controller) {
    // The flag is set before the first suspension, so a second call made while the deletion runs
    // ends here. The controller is a by-value parameter, which keeps it alive in the coroutine
    // frame until the deletion is over.
    if (isDeletingLocalData_ || !controller) co_return;
    isDeletingLocalData_ = true;
    Q_EMIT isDeletingLocalDataChanged();
    QPointer<SettingsTabViewModel> self(this);
    try {
        auto deleting = controller->deleteLocalData();
        co_await std::move(deleting);
    } catch (...) {
        // The account context reports a failed deletion; the tab shows nothing for it.
    }
    // A completed deletion ends the account context, and this view model with it.
    if (!self) co_return;
    // Reached after an exception too, as long as the view model exists; otherwise the flag would
    // stay set and bar the next attempt.
    isDeletingLocalData_ = false;
    Q_EMIT isDeletingLocalDataChanged();
}

} // namespace oxa
