#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/design/AppFeedbackCenter.h"
#include "application/importsetup/ImportSetupEnvironment.h"
#include "application/importsetup/ImportSetupWorkflow.h"
#include "application/settings/AppSettings.h"
#include "application/settings/LocalDataDeletion.h"
#include "application/settings/SettingChangeReporting.h"
#include "application/settings/SettingsDrafts.h"
#endif

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace oxa {

// One row of the poker account list of the sources section.
struct PokerAccountRow {
    PokerIdentity identity;
    std::optional<std::filesystem::path> folder;

    friend bool operator==(const PokerAccountRow&, const PokerAccountRow&) = default;
};

// What the tab view model reaches of the account's app model.
struct SettingsTabServices {
    std::shared_ptr<AppSettings> settings;
    QPointer<AppFeedbackCenter> feedbackCenter;
    std::shared_ptr<SettingChangeReporting> telemetry;
    // Removes the folder auto-import notice of the active poker account.
    std::function<void()> dismissImportAutomationNotice;
};

// The editable state of the Settings tab that is not stored the moment it changes (the import
// setup draft, the coach draft, whether a local-data deletion runs) and the operations that
// store it: after each it reloads the draft from the settings, shows a toast when saving
// failed and reports what changed. Main thread only; the asynchronous operations drop their
// outcome when the view model is gone or the draft moved on meanwhile.
class SettingsTabViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDeletingLocalData READ isDeletingLocalData NOTIFY isDeletingLocalDataChanged)

public:
    explicit SettingsTabViewModel(SettingsTabServices services, QObject* parent = nullptr);

    const ImportSetupDraft& importSetupDraft() const { return importSetupDraft_; }
    const OxaSettingsDraft& oxaDraft() const { return oxaDraft_; }
    bool isDeletingLocalData() const { return isDeletingLocalData_; }

    void setImportSetupDraft(ImportSetupDraft draft);
    void setOxaDraft(OxaSettingsDraft draft);
    // Both drafts become the stored values, as when the tab comes on screen.
    void reloadDrafts();
    // The sources section edited the draft: a different draft resets the import setup and
    // dismisses the auto-import notice; the draft is stored either way.
    void editImportSetupDraft(ImportSetupDraft draft, ImportSetupWorkflow& workflow);
    // The settings' active poker account changed: unless the draft already describes it, the
    // draft is reloaded and the import setup reset.
    void activeAccountChanged(const std::optional<PokerIdentityID>& id, ImportSetupWorkflow& workflow);
    // Every stored poker account with its folder; the draft's account shows the draft's folder,
    // so a folder just chosen shows before it is stored.
    std::vector<PokerAccountRow> pokerAccountRows() const;

    // Sets the draft's folder and scans it; the result is committed unless the draft or the
    // active poker account changed while the scan ran, in which case nothing changes.
    QCoro::Task<std::optional<ImportWorkflowResult>> chooseHandHistoryFolder(std::filesystem::path folder,
                                                                              ImportSetupWorkflow& workflow,
                                                                              ImportSetupEnvironment environment);
    // False only when committing the result failed. With a requested context, a result whose
    // setup the player has since changed is ignored.
    bool applyImportResult(const ImportWorkflowResult& result, const std::optional<ImportSetupContext>& requestedContext,
                           const std::optional<PokerIdentityID>& requestedIdentityID, ImportSetupWorkflow& workflow);
    // Publishes the draft an import commit leads to.
    void applyImportCommit(const ImportCommit& commit);
    bool removeHandHistoryFolder();
    void saveOxaDraft(const OxaSettingsDraft& draft);
    // One deletion at a time; a failure is not shown here.
    QCoro::Task<void> deleteLocalData(std::shared_ptr<LocalDataDeleting> controller);

    // An enabled shortcut needs Ctrl, Alt, Super or Shift; a disabled one always passes.

Q_SIGNALS:
    void importSetupDraftChanged();
    void oxaDraftChanged();
    void isDeletingLocalDataChanged();

private:
    void showSaveFailure(const std::string& message);
    void track(const std::vector<SettingChange>& changes);
    bool isStale(const ImportSetupContext& requested, const std::optional<PokerIdentityID>& requestedIdentityID) const;

    SettingsTabServices services_;
    ImportSetupDraft importSetupDraft_;
    OxaSettingsDraft oxaDraft_;
    bool isDeletingLocalData_ = false;
};

} // namespace oxa
