#include "app/shell/RootContentViewModel.h"

#include "application/session/SessionStore.h"

namespace oxa {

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
    return "loading";
}

RootContentViewModel::RootContentViewModel(SessionStore& sessionStore, QObject* parent)
    : QObject(parent), sessionStore_(&sessionStore) {
    // Every change of phase, user or role asks for the context to be brought in line.
    connect(&sessionStore, &SessionStore::changed, this, [this] {
        Q_EMIT changed();
        Q_EMIT synchronizeAccountContextRequested();
    });
}

QString RootContentViewModel::screen() const {
    const SessionPhase phase = sessionStore_ ? sessionStore_->phase() : SessionPhase::restoring();
    return QString::fromLatin1(rootContentScreenName(
        rootContentScreen(phase, hasAccountContext_, startupErrorMessage_.has_value())));
}

QString RootContentViewModel::startupErrorMessage() const {
    return startupErrorMessage_ ? QString::fromStdString(*startupErrorMessage_) : QString();
}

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
    if (self) Q_EMIT self->synchronizeAccountContextRequested();
}

void RootContentViewModel::retry() { Q_EMIT synchronizeAccountContextRequested(); }

void RootContentViewModel::signOut() {
    if (sessionStore_) sessionStore_->signOut();
}

} // namespace oxa
