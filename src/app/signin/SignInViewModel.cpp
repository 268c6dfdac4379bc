/*
 * Carries the sign-in screen's state between the session store and QML. signIn() marks the model
 * as submitting and starts the runSignIn() coroutine, which awaits the store and leaves either a
 * failure or nothing in feedback_. Both steps are announced through the one changed() signal,
 * which the store's two signals also feed, so QML rereads the notifying properties together. The
 * locked banner and the not-kept notice are read from the store on each call instead of being
 * copied here.
 */
#include "app/signin/SignInViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "app/signin/SessionNotKeptNotice.h"
#include "application/copy/SignInCopy.h"
#include "support/OxaPlatform.h"
#include "application/presentation/PlatformWording.h"
#include "application/service/ServiceErrorMessages.h"
#include "app/screenmodel/QtText.h"

namespace oxa {

SignInViewModel::SignInViewModel(SessionStore& sessionStore, std::function<void()> cancelSignIn,
                                 BrowserOpening& browser, QObject* parent)
    : QObject(parent), sessionStore_(&sessionStore), cancelSignIn_(std::move(cancelSignIn)), browser_(&browser) {
    connect(&sessionStore, &SessionStore::changed, this, &SignInViewModel::changed);
    connect(&sessionStore, &SessionStore::sessionNotKeptNoticeChanged, this, &SignInViewModel::changed);
}

QVariant SignInViewModel::sessionNotKeptNoticeValue() const { return sessionNotKeptNotice(sessionStore_.data()); }

QVariant SignInViewModel::feedbackValue() const { return feedback_ ? screenModelVariant(*feedback_) : QVariant(); }

QVariant SignInViewModel::lockedFeedbackValue() const {
    // The QPointer turns null if the store is destroyed before this model; there is then no
    // banner.
    if (!sessionStore_) return {};
    const auto* locked = std::get_if<SessionPhase::Locked>(&sessionStore_->phase().value);
    if (!locked) return {};
    return screenModelVariant(
        UXInlineFeedbackModel{UXFeedbackTone::error, std::string(SignInCopy::accountDisabled), locked->message, {}, false});
}

QString SignInViewModel::signInTitle() const {
    return qString(isSubmitting_ ? SignInCopy::openingSignIn : SignInCopy::signIn);
}

QVariant SignInViewModel::copy() const {
    const bool saysComputer = currentOxaPlatform != OxaPlatform::macos;
    return variantFromJson(Json{{"wordmarkLabel", SignInCopy::title},
                                {"subtitle", SignInCopy::subtitle},
                                {"registerTitle", SignInCopy::registerAccount},
                                {"cancelTitle", SignInCopy::cancel},
                                {"note", SignInCopy::privacyNote(saysComputer)},
                                {"privacyPolicy", SignInCopy::privacyPolicy},
                                {"terms", SignInCopy::terms}});
}

void SignInViewModel::signIn() {
    // A second press during the wait is ignored, so two runs never compete for feedback_ and
    // isSubmitting_.
    if (isSubmitting_ || !sessionStore_) return;
    feedback_.reset();
    isSubmitting_ = true;
    // Emitted before the coroutine starts, so that the submitting state is announced first even
    // when the sign-in ends without suspending.
    Q_EMIT changed();
    runSignIn();
}

QCoro::Task<void> SignInViewModel::runSignIn() {
    // The model can be destroyed while the sign-in waits, so after the co_await its members are
    // reached only through this pointer.
    QPointer<SignInViewModel> self(this);
    std::optional<UXInlineFeedbackModel> failure;
    try {
        // A sign-in the player cancelled returns normally: nothing to show.
        co_await sessionStore_->signIn();
    } catch (const std::exception& error) {
        // Kept in a local, because this block can run after the model is gone.
        failure = UXInlineFeedbackModel::failure(std::string(SignInCopy::signInFailed), error);
        failure->message = userFacingServiceErrorMessage(error);
    }
    if (!self) co_return;
    self->isSubmitting_ = false;
    self->feedback_ = std::move(failure);
    Q_EMIT self->changed();
}

void SignInViewModel::cancelSignIn() {
    // isSubmitting_ stays set here; runSignIn() clears it once the awaited sign-in returns.
    if (isSubmitting_ && cancelSignIn_) cancelSignIn_();
}

void SignInViewModel::openRegistration() { browser_->open(std::string(OXAPokerWebsite::signUpURL())); }
void SignInViewModel::openPrivacyPolicy() { browser_->open(std::string(OXAPokerWebsite::privacyURL())); }
void SignInViewModel::openTerms() { browser_->open(std::string(OXAPokerWebsite::termsURL())); }

} // namespace oxa
