#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/importsetup/ImportSetupWorkflow.h"
#include "application/presentation/UXFeedback.h"
#endif

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The observable face of one import setup workflow for the screens that connect hand
// histories: it owns the workflow and, after every change of it, publishes eight of its values
// again, each with its own change signal. It has no operations of its own: its hosts run the
// workflow's operations on `workflow()` with an environment they build.
//
// Main thread only. The workflow's change callback holds the view model weakly, and the
// workflow goes with it, so an operation still running afterwards touches nothing.
class DataImportWorkflowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that hosts the import setup.")
    // {scannedFiles, importedFiles, unchangedFiles, skippedFiles, failedFiles,
    // missingHoleCardFiles, handsImported, duplicatesSkipped, rejectedHands, warnings, errors},
    // or null.
    Q_PROPERTY(QVariant scanSummary READ scanSummaryValue NOTIFY scanSummaryChanged)
    // {tone, title, message, details, showsProgress}, or null.
    Q_PROPERTY(QVariant feedback READ feedbackValue NOTIFY feedbackChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    // {heroUsername, handHistoryDirectory, pokerIdentity, site}, absent values null; or null.
    Q_PROPERTY(QVariant validatedDirectoryContext READ validatedDirectoryContextValue NOTIFY
                   validatedDirectoryContextChanged)
    // {detectedHero, availableHeroes, committedHero, message}, or null.
    Q_PROPERTY(QVariant pendingHeroSwitch READ pendingHeroSwitchValue NOTIFY pendingHeroSwitchChanged)
    // The poker accounts offered by the account question: [{id, site, label, ...}].
    Q_PROPERTY(QVariantList pendingImportDestinations READ pendingImportDestinationsValue NOTIFY
                   pendingImportDestinationsChanged)
    // {site, url, isSingleFile}, or null.
    Q_PROPERTY(QVariant pendingNewAccount READ pendingNewAccountValue NOTIFY pendingNewAccountChanged)
    // What `isScanning` and `feedback` tell of: {url, isSingleFile}, or null when unknown.
    Q_PROPERTY(QVariant workSource READ workSourceValue NOTIFY workSourceChanged)

public:
    explicit DataImportWorkflowViewModel(QObject* parent = nullptr);
    ~DataImportWorkflowViewModel() override;

    ImportSetupWorkflow& workflow() { return *workflow_; }

    const std::optional<DirectoryScanSummary>& scanSummary() const { return scanSummary_; }
    const std::optional<UXInlineFeedbackModel>& feedback() const { return feedback_; }
    bool isScanning() const { return isScanning_; }
    const std::optional<ImportSetupContext>& validatedDirectoryContext() const { return validatedDirectoryContext_; }
    const std::optional<PendingHeroSwitchConfirmation>& pendingHeroSwitch() const { return pendingHeroSwitch_; }
    const std::vector<PokerIdentity>& pendingImportDestinations() const { return pendingImportDestinations_; }
    const std::optional<PendingNewAccount>& pendingNewAccount() const { return pendingNewAccount_; }
    const std::optional<ImportSetupSource>& workSource() const { return workSource_; }

    QVariant scanSummaryValue() const;
    QVariant feedbackValue() const;
    QVariant validatedDirectoryContextValue() const;
    QVariant pendingHeroSwitchValue() const;
    QVariantList pendingImportDestinationsValue() const;
    QVariant pendingNewAccountValue() const;
    QVariant workSourceValue() const;

    // The screen-name menu's choice.
    Q_INVOKABLE void selectDetectedHero(const QString& name);

    // The pieces of the workflow's environment that every host supplies the same way.
    //
    // The error-tone feedback of a failed operation: the given title, the error's user-facing
    // text, the detail lines of an error answer of the service, no progress.
    static ImportFeedback importErrorFeedback(const std::string& title, std::exception_ptr error);
    // Builds the dashboard of the scope on the worker pool; the summary is not needed. An
    // error of the builder reaches the workflow unchanged.
    static QCoro::Task<std::optional<DashboardSnapshot>> readDashboardSnapshot(
        std::shared_ptr<const DashboardSnapshotBuilder> builder, std::optional<AnalysisScope> scope,
        DirectoryScanSummary summary);
    // Commits a finished setup: the host's own update first, then the account settings'.
    // An error of the settings reaches the caller after the host update has run.
    static void applyImportCommit(const ImportCommit& commit, const std::function<void(const ImportCommit&)>& hostUpdate,
                                  const std::function<void(const ImportCommit&)>& settingsApply);

    static UXInlineFeedbackModel inlineFeedback(const ImportFeedback& feedback);

Q_SIGNALS:
    void scanSummaryChanged();
    void feedbackChanged();
    void isScanningChanged();
    void validatedDirectoryContextChanged();
    void pendingHeroSwitchChanged();
    void pendingImportDestinationsChanged();
    void pendingNewAccountChanged();
    void workSourceChanged();
    // Once per change of the workflow, after the eight values above: for an owner that redraws
    // on any change.
    void changed();

private:
    // Copies every mirrored value, announcing each even when it did not change.
    void syncFromWorkflow();

    std::optional<DirectoryScanSummary> scanSummary_;
    std::optional<UXInlineFeedbackModel> feedback_;
    bool isScanning_ = false;
    std::optional<ImportSetupContext> validatedDirectoryContext_;
    std::optional<PendingHeroSwitchConfirmation> pendingHeroSwitch_;
    std::vector<PokerIdentity> pendingImportDestinations_;
    std::optional<PendingNewAccount> pendingNewAccount_;
    std::optional<ImportSetupSource> workSource_;
    std::unique_ptr<ImportSetupWorkflow> workflow_;
};

} // namespace oxa
