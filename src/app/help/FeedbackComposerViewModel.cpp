/*
 * Takes a player's feedback from typed text to a sent request and turns the outcome into a panel.
 * `submit` validates the text and marks the submission as in flight, then `send` builds the
 * request, awaits the service and clears the mark. The service is a pair of callables shared by
 * every composer in the process, so it has to be installed before a submission can succeed. State
 * changes are announced through the single `changed` signal, which makes bindings read all the
 * derived properties again.
 */
#include "FeedbackComposerViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/copy/FeedbackComposerCopy.h"
#include "app/screenmodel/QtText.h"

#include <QPointer>

namespace oxa {
namespace {

struct InstalledService {
    FeedbackComposerViewModel::Submitter submit;
    FeedbackComposerViewModel::VersionSource version;
};

// A function-local static is built on first use, so installing does not depend on the
// initialization order of other statics. Until then both callables are empty, which `hasService`
// reports as false.
InstalledService& installed() {
    static InstalledService service;
    return service;
}

} // namespace

void FeedbackComposerViewModel::installService(Submitter submitter, VersionSource version) {
    installed() = {std::move(submitter), std::move(version)};
}

FeedbackComposerViewModel::FeedbackComposerViewModel(QObject* parent) : QObject(parent) {}

QString FeedbackComposerViewModel::category() const { return qString(rawValue(category_)); }

void FeedbackComposerViewModel::setCategory(const QString& raw) {
    // An unknown raw value leaves the category as it was and announces nothing.
    if (const auto category = feedbackCategoryFromRaw(raw.toStdString())) {
        category_ = *category;
        Q_EMIT changed();
    }
}

void FeedbackComposerViewModel::setMessage(const QString& message) {
    // Stops a two-way binding from echoing the same text back as another change.
    if (message == message_) return;
    message_ = message;
    Q_EMIT changed();
}

QVariant FeedbackComposerViewModel::feedback() const {
    return feedback_ ? screenModelVariant(*feedback_) : QVariant();
}

bool FeedbackComposerViewModel::canSubmit() const {
    return !isSubmitting_ && FeedbackComposerRules::canSubmit(message_.toStdString());
}

QString FeedbackComposerViewModel::submitTitle() const {
    return qString(isSubmitting_ ? FeedbackComposerCopy::submitting : FeedbackComposerCopy::submit);
}

bool FeedbackComposerViewModel::hasService() { return static_cast<bool>(installed().submit); }

QVariantList FeedbackComposerViewModel::categories() {
    QVariantList result;
    for (const FeedbackCategory category : allFeedbackCategories)
        result.append(QVariantMap{{"id", qString(rawValue(category))}, {"title", qString(title(category))}});
    return result;
}

QVariantMap FeedbackComposerViewModel::copy() {
    return {{"title", qString(FeedbackComposerCopy::title)},
            {"close", qString(FeedbackComposerCopy::close)},
            {"categoryLabel", qString(FeedbackComposerCopy::categoryLabel)},
            {"messageLabel", qString(FeedbackComposerCopy::messageLabel)},
            {"messagePlaceholder", qString(FeedbackComposerCopy::messagePlaceholder)},
            {"privacyNote", qString(FeedbackComposerCopy::privacyNote)}};
}

void FeedbackComposerViewModel::submit() {
    // A second press while one submission is in flight is dropped, so the same text is not sent
    // twice.
    if (isSubmitting_) return;
    const std::string trimmed = FeedbackComposerRules::trimmedMessage(message_.toStdString());
    // The rules are checked again here because `submit` can be invoked whatever `canSubmit` said
    // to the button. A refusal shows a warning and leaves `isSubmitting_` false, so the player can
    // edit and retry.
    if (!FeedbackComposerRules::canSubmit(trimmed)) {
        feedback_ = UXInlineFeedbackModel{UXFeedbackTone::warning, std::string(FeedbackComposerRules::tooShortTitle),
                                          std::string(FeedbackComposerRules::tooShortMessage), {}, false};
        Q_EMIT changed();
        return;
    }
    // Set before `send`, which starts running at once and may finish without suspending. Setting
    // it afterwards could leave the composer marked as submitting for good.
    isSubmitting_ = true;
    feedback_.reset();
    Q_EMIT changed();
    send(trimmed);
}

// The text is taken by value, so the coroutine owns it across the wait. The task is not kept by
// `submit`, so failures have to end up in the panel here.
QCoro::Task<void> FeedbackComposerViewModel::send(std::string trimmed) {
    QPointer<FeedbackComposerViewModel> self(this);
    const FeedbackCategory category = category_; // a later change does not reach this submission
    std::optional<UXInlineFeedbackModel> failure;
    try {
        // A copy, so the callable being awaited stays alive in the coroutine even if another
        // service is installed meanwhile.
        const InstalledService service = installed();
        // Thrown inside the try block so that a missing service takes the same path to the failure
        // panel as a failed send.
        if (!service.submit) throw std::runtime_error("No feedback service is installed.");
        const FeedbackAppVersion version = service.version();
        FeedbackSubmissionRequest request =
            FeedbackSubmissionRequest::create(category, trimmed, version.version, version.build);
        co_await service.submit(std::move(request));
    } catch (const std::exception& error) {
        failure = UXInlineFeedbackModel::failure(std::string(FeedbackComposerCopy::failureTitle), error);
    }
    // A composer closed meanwhile shows nothing.
    if (!self) co_return;
    // From here on members are reached through `self`, which has just been checked after the
    // suspension.
    self->isSubmitting_ = false;
    if (failure) {
        self->feedback_ = std::move(failure);
    } else {
        self->feedback_ = UXInlineFeedbackModel{UXFeedbackTone::success, std::string(FeedbackComposerCopy::successTitle),
                                                std::string(FeedbackComposerCopy::successMessage), {}, false};
        // Only success empties the text.
        self->message_.clear();
    }
    Q_EMIT self->changed();
}

} // namespace oxa
