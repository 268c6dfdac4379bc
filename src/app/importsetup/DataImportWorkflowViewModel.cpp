/*
 * Mirrors the state of an ImportSetupWorkflow into Qt properties. The workflow calls back on a
 * change, syncFromWorkflow copies its values into members and signals them, and the getters ending
 * in Value turn those members into QVariants, by way of JSON, when QML reads them. Control goes
 * the other way through workflow() and selectDetectedHero. The static helpers use no instance
 * state; hosts call them for error feedback, the dashboard read and the order of a commit.
 */
#include "app/importsetup/DataImportWorkflowViewModel.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "application/service/APIClientError.h"
#include "application/service/NetworkTransportError.h"
#include "application/service/ServiceErrorMessages.h"

#include <QPointer>

namespace oxa {

namespace {

// The switch has no default, so a compiler can warn when a tone is added without a case. The
// return after it covers a value outside the enumerators.
UXFeedbackTone toneOf(ImportFeedback::Tone tone) {
    switch (tone) {
    case ImportFeedback::Tone::info:
        return UXFeedbackTone::info;
    case ImportFeedback::Tone::success:
        return UXFeedbackTone::success;
    case ImportFeedback::Tone::warning:
        return UXFeedbackTone::warning;
    case ImportFeedback::Tone::error:
        return UXFeedbackTone::error;
    }
    return UXFeedbackTone::info;
}

// The keys are a contract with the readers of the property. ImportSetupPanelPresentation::input
// looks up "handsImported" by name, and a renamed key would read there as 0 without an error.
Json summaryJson(const DirectoryScanSummary& summary) {
    return Json{{"scannedFiles", summary.scannedFiles},
                {"importedFiles", summary.importedFiles},
                {"unchangedFiles", summary.unchangedFiles},
                {"skippedFiles", summary.skippedFiles},
                {"failedFiles", summary.failedFiles},
                {"missingHoleCardFiles", summary.missingHoleCardFiles},
                {"handsImported", summary.handsImported},
                {"duplicatesSkipped", summary.duplicatesSkipped},
                {"rejectedHands", summary.rejectedHands},
                {"warnings", summary.warnings},
                {"errors", summary.errors}};
}

// The validated folder's context as the setup panel reads it, each key null when unknown.
struct ImportContextView {
    Nullable<std::string> heroUsername;
    Nullable<std::string> handHistoryDirectory;
    Nullable<PokerIdentity> pokerIdentity;
    PokerSiteID site = PokerSiteID::pokerStars;
};
OXA_JSON_ENCODER(ImportContextView, heroUsername, handHistoryDirectory, pokerIdentity, site)

Json contextJson(const ImportSetupContext& context) {
    // The values are matched to ImportContextView by position. The first two fields have the same
    // type, so swapping them would still compile.
    return ImportContextView{context.heroUsername,
                             context.handHistoryDirectory ? Nullable<std::string>(context.handHistoryDirectory->string())
                                                          : std::nullopt,
                             context.pokerIdentity, context.site};
}

// An empty optional becomes an invalid QVariant, which isPresent in the panel's presentation
// counts as absent. toJson runs only when there is a value, so converters need no empty case.
template <typename Value, typename ToJson>
QVariant optionalVariant(const std::optional<Value>& value, ToJson toJson) {
    return value ? variantFromJson(toJson(*value)) : QVariant();
}

} // namespace

DataImportWorkflowViewModel::DataImportWorkflowViewModel(QObject* parent)
    : QObject(parent), workflow_(std::make_unique<ImportSetupWorkflow>()) {
    // Registering the callback copies nothing. Until the workflow's first change the members keep
    // their own defaults: not scanning, no feedback, no destinations.
    workflow_->setOnChange([self = QPointer<DataImportWorkflowViewModel>(this)] {
        if (self) self->syncFromWorkflow();
    });
}

// workflow_ is declared last, so it is destroyed first, while the mirrored members still exist.
DataImportWorkflowViewModel::~DataImportWorkflowViewModel() = default;

// Each member is written before its signal, so a handler reads the new value of that property. The
// others may still be old: a handler of isScanningChanged sees the previous feedback_. Code that
// needs several values to agree should wait for changed(), which is emitted last.
void DataImportWorkflowViewModel::syncFromWorkflow() {
    const ImportSetupWorkflow& workflow = *workflow_;
    isScanning_ = workflow.isScanning();
    Q_EMIT isScanningChanged();
    feedback_ = workflow.feedback() ? std::optional(inlineFeedback(*workflow.feedback())) : std::nullopt;
    Q_EMIT feedbackChanged();
    scanSummary_ = workflow.scanSummary();
    Q_EMIT scanSummaryChanged();
    pendingHeroSwitch_ = workflow.pendingHeroSwitch();
    Q_EMIT pendingHeroSwitchChanged();
    pendingImportDestinations_ = workflow.pendingDestinations();
    Q_EMIT pendingImportDestinationsChanged();
    pendingNewAccount_ = workflow.pendingNewAccount();
    Q_EMIT pendingNewAccountChanged();
    validatedDirectoryContext_ = workflow.validatedDirectoryContext();
    Q_EMIT validatedDirectoryContextChanged();
    workSource_ = workflow.workSource();
    Q_EMIT workSourceChanged();
    Q_EMIT changed();
}

QVariant DataImportWorkflowViewModel::scanSummaryValue() const { return optionalVariant(scanSummary_, summaryJson); }

QVariant DataImportWorkflowViewModel::feedbackValue() const {
    // The lambda stands in for the conversion to Json, since a constructor cannot be passed as
    // toJson.
    return optionalVariant(feedback_, [](const UXInlineFeedbackModel& model) { return Json(model); });
}

QVariant DataImportWorkflowViewModel::validatedDirectoryContextValue() const {
    return optionalVariant(validatedDirectoryContext_, contextJson);
}

QVariant DataImportWorkflowViewModel::pendingHeroSwitchValue() const {
    return optionalVariant(pendingHeroSwitch_, [](const PendingHeroSwitchConfirmation& value) { return Json(value); });
}

// With nothing pending this gives an empty list rather than null, so QML can iterate without a
// check.
QVariantList DataImportWorkflowViewModel::pendingImportDestinationsValue() const {
    QVariantList destinations;
    for (const PokerIdentity& identity : pendingImportDestinations_) destinations.append(screenModelVariant(identity));
    return destinations;
}

QVariant DataImportWorkflowViewModel::pendingNewAccountValue() const {
    return optionalVariant(pendingNewAccount_, [](const PendingNewAccount& value) { return Json(value); });
}

QVariant DataImportWorkflowViewModel::workSourceValue() const {
    return optionalVariant(workSource_, [](const ImportSetupSource& source) {
        // The panel's and the add-account sheet's presentations look up these two keys by name, so
        // they must change together.
        return Json{{"url", source.url().string()}, {"isSingleFile", source.isSingleFile()}};
    });
}

void DataImportWorkflowViewModel::selectDetectedHero(const QString& name) {
    workflow_->selectDetectedHero(name.toStdString());
}

// The message starts as the general text for any error and is replaced only for the two service
// error types. An APIClientError of kind api with two details gives the service's sentence and two
// lines; another kind gives the sentence and no lines.
ImportFeedback DataImportWorkflowViewModel::importErrorFeedback(const std::string& title, std::exception_ptr error) {
    // A failure of the service or of the network reads as the service's sentence; any other
    // error shows only our own words, never a library's text (that goes to the log). Only an
    // error answer of the service has detail lines worth showing (its field errors).
    std::string message = userFacingErrorText(error);
    std::vector<std::string> details;
    try {
        // Rethrowing is how the type behind an exception_ptr is found. A null pointer must not be
        // rethrown, so it skips to the return with the general text. The last handler swallows
        // other types for the same result.
        if (error) std::rethrow_exception(error);
    } catch (const APIClientError& apiError) {
        message = userFacingServiceErrorMessage(apiError);
        if (apiError.kind() == APIClientError::Kind::api) details = apiError.details();
    } catch (const NetworkTransportError& transportError) {
        message = userFacingServiceErrorMessage(transportError);
    } catch (...) {
    }
    return ImportFeedback{ImportFeedback::Tone::error, title, std::move(message), std::move(details), false};
}

QCoro::Task<std::optional<DashboardSnapshot>> DataImportWorkflowViewModel::readDashboardSnapshot(
    std::shared_ptr<const DashboardSnapshotBuilder> builder, std::optional<AnalysisScope> scope,
    DirectoryScanSummary /*summary*/) {
    // This is a plain function that returns the task, not a coroutine, so its parameters are gone
    // once it returns. The lambda therefore owns the builder and the scope for as long as the work
    // needs them.
    return runInBackground(
        [builder = std::move(builder), scope = std::move(scope)]() -> std::optional<DashboardSnapshot> {
            return builder->build(scope);
        });
}

void DataImportWorkflowViewModel::applyImportCommit(const ImportCommit& commit,
                                                    const std::function<void(const ImportCommit&)>& hostUpdate,
                                                    const std::function<void(const ImportCommit&)>& settingsApply) {
    // An exception from hostUpdate leaves before settingsApply runs, so the settings stay as they
    // were. Both functions must be set, since calling an empty std::function throws.
    hostUpdate(commit);
    settingsApply(commit);
}

// The two types have separate tone enums, so the fields are carried over one by one. A new field
// of ImportFeedback reaches QML only once it is added here and to the screen's model.
UXInlineFeedbackModel DataImportWorkflowViewModel::inlineFeedback(const ImportFeedback& feedback) {
    return UXInlineFeedbackModel{toneOf(feedback.tone), feedback.title, feedback.message, feedback.details,
                                 feedback.showsProgress};
}

} // namespace oxa
