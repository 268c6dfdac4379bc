/*
 * Decides which screen fills the window from the session's phase, whether an account context
 * exists and whether a start-up error is stored. Session changes arrive in sessionDidChange, which
 * may ask the controller for a refresh; the controller's answer comes back through
 * controllerDidChange, which swaps the account shell and updates the state that the screen is
 * computed from. The coroutines can outlive this object, so they work on guarded pointers and
 * copies.
 */
#include "app/shell/RootContentViewModel.h"

#include "app/appmodel/AppModel.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountContextController.h"
#include "app/shell/AccountShell.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/session/SessionStore.h"

#include <utility>

namespace oxa {

// The phase is tested before the context, so a leftover context cannot keep the account on show:
// signed out with a context still present gives signIn.
RootContentScreen rootContentScreen(const SessionPhase& phase, bool hasAccountContext, bool hasStartupError) {
    if (phase.isRestoring()) return RootContentScreen::loading;
    if (phase.isSignedOut() || phase.isLocked()) return RootContentScreen::signIn;
    if (hasAccountContext) return RootContentScreen::signedIn;
    return hasStartupError ? RootContentScreen::startupFailure : RootContentScreen::loading;
}

const char* rootContentScreenName(RootContentScreen screen) {
    switch (screen) {
    case RootContentScreen::loading: return "loading";
    case RootContentScreen::signIn: return "signIn";
    case RootContentScreen::startupFailure: return "startupFailure";
    case RootContentScreen::signedIn: return "signedIn";
    }
    // Reached only by a value outside the enumerators.
    return "loading";
}

RootContentViewModel::RootContentViewModel(SessionStore& sessionStore, AccountContextController* controller,
                                           QObject* parent)
    : QObject(parent), sessionStore_(&sessionStore), controller_(controller) {
    // Taken before connecting, so a first signal with an unchanged key requests nothing.
    seenSession_ = sessionKey();
    connect(&sessionStore, &SessionStore::changed, this, &RootContentViewModel::sessionDidChange);
    if (controller_) {
        connect(controller_, &AccountContextController::changed, this, &RootContentViewModel::controllerDidChange);
        // A context published before this object existed sends no further signal for it, so the
        // current state is read here.
        controllerDidChange();
    }
}

RootContentViewModel::~RootContentViewModel() = default;

RootContentViewModel::SessionKey RootContentViewModel::sessionKey() const {
    // A destroyed store counts as restoring, which screen() shows as loading.
    SessionKey key{sessionStore_ ? sessionStore_->phase() : SessionPhase::restoring(), std::nullopt, std::nullopt};
    if (sessionStore_ && sessionStore_->user()) {
        key.userID = sessionStore_->user()->id;
        key.role = sessionStore_->user()->role;
    }
    return key;
}

void RootContentViewModel::sessionDidChange() {
    Q_EMIT changed();
    // Only a change of phase, user or role asks for the context again.
    const SessionKey now = sessionKey();
    if (seenSession_ == now) return;
    seenSession_ = now;
    requestSynchronization();
}

void RootContentViewModel::requestSynchronization() {
    Q_EMIT synchronizeAccountContextRequested();
    // The returned task is dropped; a QCoro task starts at once and runs on without its handle.
    if (controller_) synchronizeAccountContext();
}

void RootContentViewModel::controllerDidChange() {
    const auto& context = controller_->context();
    // The screens keep one shell per published context; a new owner gets a new one.
    const std::optional<SessionOwner> owner = context ? std::optional(context->owner) : std::nullopt;
    if (owner != accountOwner_) {
        // The old shell is detached now but deleted only after changed has been emitted, so that
        // bindings can move off it first.
        AccountShell* previous = std::exchange(account_, nullptr);
        accountOwner_ = owner;
        if (context && sessionStore_) account_ = new AccountShell(*context, *sessionStore_, accountScreens_, this);
        setAccountContextState(context.has_value(), controller_->startupErrorMessage());
        // Needed besides the call above: going from owner A to owner B, both with a context and no
        // error, leaves that state equal, and it emits nothing.
        Q_EMIT changed();
        if (previous) previous->deleteLater();
        return;
    }
    setAccountContextState(context.has_value(), controller_->startupErrorMessage());
}

QString RootContentViewModel::screen() const {
    const SessionPhase phase = sessionStore_ ? sessionStore_->phase() : SessionPhase::restoring();
    return QString::fromLatin1(rootContentScreenName(
        rootContentScreen(phase, hasAccountContext_, startupErrorMessage_.has_value())));
}

QString RootContentViewModel::startupErrorMessage() const {
    return startupErrorMessage_ ? QString::fromStdString(*startupErrorMessage_) : QString();
}

QObject* RootContentViewModel::account() const { return account_; }

void RootContentViewModel::setAccountContextState(bool hasAccountContext,
                                                  std::optional<std::string> startupErrorMessage) {
    if (hasAccountContext == hasAccountContext_ && startupErrorMessage == startupErrorMessage_) return;
    hasAccountContext_ = hasAccountContext;
    startupErrorMessage_ = std::move(startupErrorMessage);
    Q_EMIT changed();
}

QCoro::Task<void> RootContentViewModel::bootstrapSessionIfNeeded() {
    QPointer<RootContentViewModel> self(this);
    QPointer<SessionStore> store = sessionStore_;
    if (!store) co_return;
    co_await store->bootstrapIfNeeded();
    if (!self) co_return;
    // Stored before the request, so that a later signal with the same key does not ask again.
    self->seenSession_ = self->sessionKey();
    self->requestSynchronization();
}

QCoro::Task<void> RootContentViewModel::synchronizeAccountContext() {
    QPointer<AccountContextController> controller = controller_;
    if (!controller) co_return;
    // From here on no member is touched, since this object may be gone when the wait ends; only
    // the local guard and the copied context are used.
    co_await controller->refreshContext();
    if (!controller || !controller->context()) co_return;
    // A copy: the context may be replaced while the preparation waits.
    const AuthenticatedAppContext context = *controller->context();
    context.appModel->reconcileWithSession();
    addDiagnosticBreadcrumb("app.startup", "prepare_startup_started");
    co_await context.appModel->prepareStartup(context.services->appModelServices);
    addDiagnosticBreadcrumb("app.startup", "prepare_startup_completed");
}

void RootContentViewModel::retry() { requestSynchronization(); }

void RootContentViewModel::signOut() {
    if (sessionStore_) sessionStore_->signOut();
}

void RootContentViewModel::applicationBecameActive() {
    // Does nothing while no context is published.
    if (account_) account_->applicationBecameActive();
}

void RootContentViewModel::prepareForTermination() {
    if (account_) account_->prepareForTermination();
}

} // namespace oxa
