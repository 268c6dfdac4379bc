#include "app/shell/AccountShell.h"

#include "application/session/SessionStore.h"

#include <QVariantMap>

namespace oxa {
namespace {

// A task on the main thread after the caller has returned: the shell's commands and retries
// never run inside the tap that asked for them.
template <class Body>
void later(QObject* context, Body body) {
    QMetaObject::invokeMethod(context, std::move(body), Qt::QueuedConnection);
}

} // namespace

AccountShell::AccountShell(AuthenticatedAppContext context, SessionStore& sessionStore, QObject* parent)
    : QObject(parent), context_(std::move(context)), sessionStore_(&sessionStore) {
    connect(&sessionStore, &SessionStore::changed, this, &AccountShell::sessionChanged);
    connect(context_.appModel.get(), &AppModel::changed, this, &AccountShell::trackTabIfChanged);
}

QVariant AccountShell::user() const {
    if (!sessionStore_ || !sessionStore_->user()) return {};
    const SessionUser& user = *sessionStore_->user();
    QVariantMap value;
    if (user.displayName) value.insert(QStringLiteral("displayName"), QString::fromStdString(*user.displayName));
    if (user.profileImageURL)
        value.insert(QStringLiteral("profileImageURL"), QString::fromStdString(*user.profileImageURL));
    return value;
}

bool AccountShell::isAdmin() const { return sessionStore_ && sessionStore_->isAdmin(); }

void AccountShell::setMainViewShown(bool shown) {
    if (shown == mainViewShown_) return;
    mainViewShown_ = shown;
    if (!shown) trackedTab_.reset(); // the next appearance tracks its tab again
    trackTabIfChanged();
    Q_EMIT mainViewShownChanged();
}

void AccountShell::trackTabIfChanged() {
    if (!mainViewShown_) return;
    const AppTab tab = context_.appModel->routeStore().route().tab;
    const std::string name(rawValue(tab));
    if (trackedTab_ == name) return;
    trackedTab_ = name;
    if (const auto& reporter = context_.appModel->telemetryReporter()) reporter->trackTabOpened(tab);
}

void AccountShell::signOut() {
    if (!sessionStore_) return;
    QPointer<SessionStore> store = sessionStore_;
    later(this, [store] {
        if (store) store->signOut();
    });
}

void AccountShell::selectTab(const QString& tab) {
    const std::optional<AppTab> chosen = appTabFromRaw(tab.toStdString());
    if (!chosen) return;
    const auto commands = context_.commands;
    later(this, [commands, tab = *chosen] { commands->perform(AppCommand::OpenRoute{tab}); });
}

void AccountShell::openHelp(const QString& topic) {
    AppCommand::OpenHelpTopic command;
    if (!topic.isEmpty()) command.topicID = topic.toStdString();
    const auto commands = context_.commands;
    later(this, [commands, command] { commands->perform(command); });
}

void AccountShell::openSettings() { selectTab(QStringLiteral("settings")); }

void AccountShell::acceptProactiveMoment() {
    const std::optional<AppCommand> command = context_.appModel->acceptProactiveMoment();
    if (!command) return;
    const auto commands = context_.commands;
    later(this, [commands, command = *command] { commands->perform(command); });
}

void AccountShell::dismissProactiveMoment() { context_.appModel->dismissProactiveMoment(); }

void AccountShell::retryStartupPreparation() {
    QPointer<AppModel> model = context_.appModel.get();
    later(this, [model] {
        if (model) model->retryStartupPreparation();
    });
}

void AccountShell::acceptLiveConsent() {
    AppModel& model = *context_.appModel;
    if (!model.oxaLiveConsent().prompt()) return;
    model.settings()->setOxaLiveModeConsentAccepted(true);
    model.settings()->persistPreferences();
    model.oxaLiveConsent().answer(true);
}

void AccountShell::declineLiveConsent() {
    AppModel& model = *context_.appModel;
    if (!model.oxaLiveConsent().prompt()) return;
    model.oxaLiveConsent().answer(false);
}

void AccountShell::applicationBecameActive() {
    if (!mainViewShown_) return;
    if (const auto& reporter = context_.appModel->telemetryReporter()) reporter->trackAppBecameActive();
}

void AccountShell::prepareForTermination() {
    // Only an account whose main view is on screen has work worth stopping cleanly.
    if (!mainViewShown_) return;
    context_.appModel->stopAccountWork();
    if (const auto& reporter = context_.appModel->telemetryReporter()) {
        reporter->trackAppTerminatedCleanly();
        reporter->flush();
    }
}

} // namespace oxa
