#pragma once

#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/context/AuthenticatedAppContext.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/command/AppCommandEnvironment.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/settings/LocalDataDeletion.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/workspace/AccountWorkspace.h"
#include "support/Json.h"
#include "support/Uuid.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace oxa {

class SessionStore;

// The deletion of the account's local data did not finish: the account folder or its database
// could not be let go. The session stays signed in.
class LocalDataDeletionError final : public std::runtime_error {
public:
    static constexpr const char* failedDescription = "OXAPoker couldn't delete this account's local data. Try again.";
    LocalDataDeletionError() : std::runtime_error(failedDescription) {}
};

// Turns the signed-in session into one complete account context and takes it down again. Made
// once by the application object; the root view asks it to refresh whenever the session may
// have changed, and it keeps, drops, or replaces the context to match.
//
// A load fetches the published curriculum (its only wait), then builds the account's folder,
// settings, database, services, dashboard store, app model and command performer without
// suspending, and publishes them together. Every load draws a fresh `loadID`; a load whose
// identifier was replaced (a newer refresh, a sign-out) or whose session owner is no longer
// current when the curriculum arrives is dropped. A failed load publishes the sentence the
// start-up failure screen shows.
//
// Main thread only. `changed` is emitted whenever `context` or `startupErrorMessage` changes.
class AccountContextController final : public QObject, public LocalDataDeleting {
    Q_OBJECT

public:
    // The published curriculum's envelope; throws the service's error.
    using CurriculumLoader = std::function<QCoro::Task<std::string>()>;
    // The envelope into a curriculum, on the worker pool; throws what PublishedCurriculum::init
    // throws.
    using CurriculumReader = std::function<PublishedCurriculum(const std::string& envelope)>;
    using BreadcrumbSink = std::function<void(const std::string& category, const std::string& message,
                                              const std::map<std::string, Json>& data)>;

    struct Collaborators {
        std::shared_ptr<AccountWorkspaceLocating> workspaceLocator;
        CurriculumLoader curriculumLoader;
        // The shipped leak catalogue and PublishedCurriculum::init when absent.
        CurriculumReader curriculumReader;
        // The diagnostics breadcrumbs; addDiagnosticBreadcrumb when absent.
        BreadcrumbSink addBreadcrumb;
        // A watcher per watched folder for the account's auto-import; inotify when absent.
        AppModel::WatcherFactory watcherFactory;
        // The platform actions of the account's commands, asked once per context; inert when
        // absent. Its sign-out and account page are always the session store's.
        std::function<AppCommandEnvironment()> commandEnvironment;
    };

    // Without a workspace locator the default account folder is used; the process stops with
    // "Failed to initialize account workspace factory: " when it cannot be had.
    AccountContextController(SessionStore& sessionStore, std::shared_ptr<TelemetryReporting> telemetryReporter,
                             std::shared_ptr<ErrorReporting> errorReporter, Collaborators collaborators,
                             QObject* parent = nullptr);
    ~AccountContextController() override;

    const std::optional<AuthenticatedAppContext>& context() const { return context_; }
    const std::optional<std::string>& startupErrorMessage() const { return startupErrorMessage_; }
    const std::optional<SessionOwner>& loadingOwner() const { return loadingOwner_; }
    const Uuid& loadID() const { return loadID_; }

    // Brings the context in line with the session. Never throws.
    QCoro::Task<void> refreshContext();
    // Stops and drops the current context.
    void tearDown();
    // Stops the context, removes the account folder and signs out. Throws LocalDataDeletionError.
    QCoro::Task<void> deleteLocalData() override;

Q_SIGNALS:
    void changed();

private:
    void build(const SessionOwner& owner, const std::string& userID, PublishedCurriculum curriculum);
    void stop(const AuthenticatedAppContext& context);
    void setStartupErrorMessage(std::optional<std::string> message);
    void breadcrumb(const std::string& category, const std::string& message,
                    const std::map<std::string, Json>& data = {});

    SessionStore& sessionStore_;
    std::shared_ptr<TelemetryReporting> telemetryReporter_;
    std::shared_ptr<ErrorReporting> errorReporter_;
    std::shared_ptr<AccountWorkspaceLocating> workspaceLocator_;
    CurriculumLoader curriculumLoader_;
    CurriculumReader curriculumReader_;
    BreadcrumbSink addBreadcrumb_;
    AppModel::WatcherFactory watcherFactory_;
    std::function<AppCommandEnvironment()> commandEnvironment_;

    std::optional<AuthenticatedAppContext> context_;
    std::optional<std::string> startupErrorMessage_;
    Uuid loadID_ = Uuid::random();
    std::optional<SessionOwner> loadingOwner_;
};

// The coach service's root: the API base URL followed by the directory "v1".
QUrl oxaAPIRoot(const QUrl& baseURL);

// The name of an error's dynamic type, as the start-up breadcrumbs give it ("oxa::FileError").
std::string errorTypeName(const std::exception& error);

} // namespace oxa
