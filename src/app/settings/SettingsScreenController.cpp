#include "app/settings/SettingsScreenController.h"

namespace oxa {

SettingsScreenController::SettingsScreenController(SettingsTabServices services, QObject* parent)
    : QObject(parent), viewModel_(new SettingsTabViewModel(std::move(services), this)),
      importWorkflow_(std::make_unique<ImportSetupWorkflow>()) {
    // The view model is a child: the connections end with it.
    connect(viewModel_, &SettingsTabViewModel::importSetupDraftChanged, this, &SettingsScreenController::changed);
    connect(viewModel_, &SettingsTabViewModel::oxaDraftChanged, this, &SettingsScreenController::changed);
    connect(viewModel_, &SettingsTabViewModel::isDeletingLocalDataChanged, this, &SettingsScreenController::changed);
    // The workflow calls back only while it lives, and it lives no longer than the controller.
    importWorkflow_->setOnChange([this] { Q_EMIT changed(); });
}

void SettingsScreenController::setFeedbackComposerPresented(bool presented) {
    isFeedbackComposerPresented_ = presented;
    Q_EMIT changed();
}

void SettingsScreenController::setDeleteConfirmationPresented(bool presented) {
    isDeleteConfirmationPresented_ = presented;
    Q_EMIT changed();
}

void SettingsScreenController::setAccountPendingRemoval(std::optional<PokerIdentity> identity) {
    accountPendingRemoval_ = std::move(identity);
    Q_EMIT changed();
}

} // namespace oxa
