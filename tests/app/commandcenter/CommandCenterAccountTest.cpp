/*
 * Builds the account in layers that depend on each other: opening it fills the container and
 * settings, adding an identity writes through both, and signing in puts the model and activities
 * on top and then starts the center. The order is therefore open, add, sign in. The error reporter
 * is kept from opening until the model is built. Results from worker threads arrive through the
 * event loop, so performing, waiting and teardown all pump it.
 */
#include "app/commandcenter/CommandCenterAccountTest.h"

#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <stdexcept>

namespace oxa::testing {

QCoro::Task<AuthSessionPayload> SignedInAuthService::signIn() {
    AuthSessionPayload signedIn = payload("u1", "A1", "R1");
    // Read when the sign-in runs, so `role` has to be set before the session signs in.
    signedIn.user.role = role;
    co_return signedIn;
}

QCoro::Task<SessionStatusPayload> SignedInAuthService::updateDisplayName(std::optional<std::string>) {
    // With no co_ keyword this is an ordinary function, so it throws at the call itself and not
    // when a task is awaited.
    throw std::logic_error("not used");
}

QCoro::Task<AuthSessionPayload> SignedInAuthService::refresh(std::string) { co_return payload("u1", "A2", "R2"); }

QCoro::Task<void> SignedInAuthService::logout(std::string) { co_return; }

CommandCenterAccountTest::CommandCenterAccountTest(const std::string& folderPrefix) : folder(folderPrefix) {
    ensureApplication();
    std::filesystem::create_directories(workspace.rootURL);
}

CommandCenterAccountTest::~CommandCenterAccountTest() {
    // Work the center started may still be on the worker pool or queued for the event loop.
    center.reset();
    // The workers finish first, and the one pass of the event loop then delivers what they posted
    // while the other members still exist.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void CommandCenterAccountTest::openAccount(ServiceContainerCollaborators collaborators,
                                           std::shared_ptr<ErrorReporting> errors) {
    openAccount(AppDatabase::open(workspace.databaseURL()), std::move(collaborators), std::move(errors));
}

void CommandCenterAccountTest::openAccount(AppDatabase database, ServiceContainerCollaborators collaborators,
                                           std::shared_ptr<ErrorReporting> errors) {
    // Stored first because the container is given `errors_`; the parameter is empty after the
    // move.
    errors_ = std::move(errors);
    container = std::make_shared<ServiceContainer>(std::move(database), workspace, "", errors_, std::move(collaborators));
    settings = std::make_shared<AppSettings>(
        workspace.rootURL, std::make_shared<FileAccountPreferencesStore>(workspace.preferencesURL()));
    settings->configurePokerIdentities(container->pokerIdentityRepository);
}

PokerIdentity CommandCenterAccountTest::addIdentity(const std::string& label, PokerSiteID site,
                                                    const std::filesystem::path& handsFolder,
                                                    const std::string& heroName) {
    const PokerIdentity identity{PokerIdentityID::generate(), site, label, heroName};
    container->pokerIdentityRepository->createIdentity(identity);
    // The settings get the repository again once the identity is stored in it, and before the
    // commit that names that identity.
    settings->configurePokerIdentities(container->pokerIdentityRepository);
    settings->applyImportCommit({identity, handsFolder, {identity.id, GameFormat::cash}});
    return identity;
}

void CommandCenterAccountTest::signIn(std::shared_ptr<TelemetryReporting> telemetry, std::string role,
                                      AppCommandEnvironment environment) {
    auth->role = std::move(role);
    session.configure(auth, {}, {});
    run(session.signIn());
    model = std::make_unique<AppModel>(settings, &dashboard, &session, &feedback, std::move(telemetry), errors_,
                                       fakeWatcherFactory(watchers), 2'000'000'000);
    // The lambda reads `model` when it is called, so it reaches whichever model the fixture holds
    // then.
    activities = std::make_unique<AppActivities>(
        SettingsTabServices{settings, &feedback, nullptr, [this] { model->dismissImportAutomationNotice(); }});
    startCenter(std::move(environment));
}

void CommandCenterAccountTest::startCenter(AppCommandEnvironment environment) {
    // Without this the assignment below would build the new center while the old one still lived
    // over the same model and journal file.
    center.reset();
    if (!environment.signOut) environment.signOut = []() -> QCoro::Task<void> { co_return; };
    // Dereferences the activities and the model, so signIn() must have built them.
    center = std::make_unique<AppCommandCenter>(
        *activities, *model, container, container->appModelServices,
        std::make_shared<OperationOutcomeJournal>(workspace.rootURL / OperationOutcomeJournal::fileName),
        std::move(environment));
    center->setClock(clock);
    center->observeActivePokerIdentity();
}

CommandResult CommandCenterAccountTest::perform(AppCommand command, std::optional<std::string> operationID) {
    CommandResult result = runTask(center->perform(std::move(command), std::move(operationID)));
    QCoreApplication::processEvents(); // the deferred snapshot counts
    return result;
}

void CommandCenterAccountTest::waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    // Waiting up to 5 ms on the pool keeps the loop from spinning while workers are busy.
    while (!condition() && timer.elapsed() < 20'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThreadPool::globalInstance()->waitForDone(5);
    }
    // Checks once more, so a condition met in the last pass counts. A failure here returns from
    // this helper only; the calling test runs on.
    ASSERT_TRUE(condition());
}

} // namespace oxa::testing
