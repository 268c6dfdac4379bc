#pragma once

#ifndef Q_MOC_RUN
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/settings/SettingsTabViewModel.h"
#include "application/importsetup/ImportSetupWorkflow.h"
#include "domain/identity/PokerIdentity.h"
#endif

#include <QObject>

#include <optional>

namespace oxa {

// The one long-lived object behind an account's Settings screen: it survives the screen being
// closed, so a sheet or confirmation a command asked for, or an import setup in progress, is
// still there when the screen is shown. It owns the tab view model and the account's one import
// setup (the view model the sources section's panel shows, whose workflow the Settings screen
// and the commands run), and announces a change whenever either does, so a view observing only
// the controller redraws.
// The screen and the commands set its flags directly. Main thread only.
class SettingsScreenController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isFeedbackComposerPresented READ isFeedbackComposerPresented WRITE setFeedbackComposerPresented
                   NOTIFY changed)
    Q_PROPERTY(bool isDeleteConfirmationPresented READ isDeleteConfirmationPresented WRITE
                   setDeleteConfirmationPresented NOTIFY changed)

public:
    explicit SettingsScreenController(SettingsTabServices services, QObject* parent = nullptr);

    bool isFeedbackComposerPresented() const { return isFeedbackComposerPresented_; }
    bool isDeleteConfirmationPresented() const { return isDeleteConfirmationPresented_; }
    const std::optional<PokerIdentity>& accountPendingRemoval() const { return accountPendingRemoval_; }
    void setFeedbackComposerPresented(bool presented);
    void setDeleteConfirmationPresented(bool presented);
    void setAccountPendingRemoval(std::optional<PokerIdentity> identity);

    SettingsTabViewModel& viewModel() { return *viewModel_; }
    DataImportWorkflowViewModel& importSetup() { return *importSetup_; }
    // The import setup's workflow.
    ImportSetupWorkflow& importWorkflow() { return importSetup_->workflow(); }

Q_SIGNALS:
    void changed();

private:
    bool isFeedbackComposerPresented_ = false;
    bool isDeleteConfirmationPresented_ = false;
    std::optional<PokerIdentity> accountPendingRemoval_;
    SettingsTabViewModel* viewModel_;
    DataImportWorkflowViewModel* importSetup_;
};

} // namespace oxa
