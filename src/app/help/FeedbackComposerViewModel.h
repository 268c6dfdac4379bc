#pragma once

#ifndef Q_MOC_RUN
#include "application/feedback/FeedbackSubmission.h"
#include "application/presentation/UXFeedback.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace oxa {

// The feedback composer's state for one presentation: the category, the player's text, the
// outcome panel and the submission in flight. Submitting checks the composer's rules, builds
// the request with the application's version and build and sends it through the process's
// feedback service; the outcome comes back as a panel, and the text survives every failure.
// Without an installed service there is nothing to send with (`hasService` is false).
class FeedbackComposerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    // {tone, title, message, details, showsProgress} or null.
    Q_PROPERTY(QVariant feedback READ feedback NOTIFY changed)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY changed)
    Q_PROPERTY(bool hasService READ hasService CONSTANT)
    // [{id, title}] in the categories' order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)

public:
    using Submitter = std::function<QCoro::Task<FeedbackSubmissionReceipt>(FeedbackSubmissionRequest)>;
    using VersionSource = std::function<FeedbackAppVersion()>;

    // The process's feedback service, installed once by the application (or a test).
    static void installService(Submitter submitter, VersionSource version = [] { return feedbackAppVersion(); });

    explicit FeedbackComposerViewModel(QObject* parent = nullptr);

    QString category() const;
    void setCategory(const QString& raw);
    QString message() const { return message_; }
    void setMessage(const QString& message);
    QVariant feedback() const;
    bool isSubmitting() const { return isSubmitting_; }
    bool canSubmit() const;
    QString submitTitle() const;
    static bool hasService();
    static QVariantList categories();
    static QVariantMap copy();

    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> send(std::string trimmed);

    FeedbackCategory category_ = FeedbackCategory::general;
    QString message_;
    std::optional<UXInlineFeedbackModel> feedback_;
    bool isSubmitting_ = false;
};

} // namespace oxa
