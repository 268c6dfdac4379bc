#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/presentation/UXFeedback.h"
#include "application/session/BrowserOpening.h"
#include "application/session/SessionStore.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace oxa {

// The sign-in screen's state over the session store: idle, submitting (a sign-in started here
// waits for the browser) or failed (the last sign-in's failure), and, apart from those, the
// locked account's banner, which follows the session's phase.
//
// A browser never says that the player closed the sign-in page, so while a sign-in waits the
// screen offers to cancel it; a cancelled sign-in returns to idle without a banner.
// Main thread only.
class SignInViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application over its session store.")
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    // The failure banner, {tone, title, message, details, showsProgress}, or null.
    Q_PROPERTY(QVariant feedback READ feedbackValue NOTIFY changed)
    // The locked-account banner while the session is locked, else null.
    Q_PROPERTY(QVariant lockedFeedback READ lockedFeedbackValue NOTIFY changed)
    // The notice that this run's sign-in is not kept after the application closes, or null.
    Q_PROPERTY(QVariant sessionNotKeptNotice READ sessionNotKeptNoticeValue NOTIFY changed)
    // "Sign in", or "Opening secure sign in…" while a sign-in runs.
    Q_PROPERTY(QString signInTitle READ signInTitle NOTIFY changed)
    // {wordmarkLabel, subtitle, registerTitle, cancelTitle, note, privacyPolicy, terms}.
    Q_PROPERTY(QVariant copy READ copy CONSTANT)

public:
    // `cancelSignIn` ends the sign-in that waits for the browser; `browser` opens the website.
    SignInViewModel(SessionStore& sessionStore, std::function<void()> cancelSignIn, BrowserOpening& browser,
                    QObject* parent = nullptr);

    bool isSubmitting() const { return isSubmitting_; }
    const std::optional<UXInlineFeedbackModel>& feedback() const { return feedback_; }
    QVariant feedbackValue() const;
    QVariant lockedFeedbackValue() const;
    QVariant sessionNotKeptNoticeValue() const;
    QString signInTitle() const;
    QVariant copy() const;

    // The sign-in button and Return: clears the last failure and starts the hosted sign-in;
    // does nothing while one runs.
    Q_INVOKABLE void signIn();
    // Ends the sign-in that waits for the browser, as if the player had closed its page.
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void openRegistration();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openTerms();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runSignIn();

    QPointer<SessionStore> sessionStore_;
    std::function<void()> cancelSignIn_;
    BrowserOpening* browser_;
    bool isSubmitting_ = false;
    std::optional<UXInlineFeedbackModel> feedback_;
};

} // namespace oxa
