/*
 * Joins four child signals and three setters into one changed() signal that carries no detail, so
 * a listener must read back whatever state it shows.
 */
#include "app/settings/SettingsScreenController.h"

namespace oxa {

SettingsScreenController::SettingsScreenController(SettingsTabServices services, QObject* parent)
    : QObject(parent), viewModel_(new SettingsTabViewModel(std::move(services), this)),
      importSetup_(new DataImportWorkflowViewModel(this)) {
    // Both view models are children: the connections end with them.
    connect(viewModel_, &SettingsTabViewModel::importSetupDraftChanged, this, &SettingsScreenController::changed);
    connect(viewModel_, &SettingsTabViewModel::oxaDraftChanged, this, &SettingsScreenController::changed);
    connect(viewModel_, &SettingsTabViewModel::isDeletingLocalDataChanged, this, &SettingsScreenController::changed);
    connect(importSetup_, &DataImportWorkflowViewModel::changed, this, &SettingsScreenController::changed);
}

void SettingsScreenController::setFeedbackComposerPresented(bool presented) {
    // None of the setters compares with the old value: setting true twice emits changed() twice,
    // so a slot on changed() must not call a setter unconditionally.
    isFeedbackComposerPresented_ = presented;
    Q_EMIT changed();
}

void SettingsScreenController::setDeleteConfirmationPresented(bool presented) {
    isDeleteConfirmationPresented_ = presented;
    Q_EMIT changed();
}

void SettingsScreenController::setAccountPendingRemoval(std::optional<PokerIdentity> identity) {
    // An empty optional clears the pending account; it is stored before the signal so listeners
    // read the new value.
    accountPendingRemoval_ = std::move(identity);
    Q_EMIT changed();
}

} // namespace oxa
