#pragma once

// The command center over a real account, wired as the application wires it: a temporary folder
// holding the account's database, preferences and journal, the account's service container and
// settings, a session signed in through a fake service, the app model, the activities and the
// center with a fixed clock. A test opens the account with the collaborators it needs, adds the
// poker identities it plays under, then signs in; the folder goes with everything in it after.

#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/design/AppFeedbackCenter.h"
#include "application/TemporaryTestFolder.h"
#include "application/autoimport/AutoImportFakes.h"
#include "application/session/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa::testing {

// Signs "u1" in with the tokens "A1" and "R1" and refreshes to "A2" and "R2"; the user holds
// `role`.
class SignedInAuthService final : public AuthServicing {
public:
    std::string role = "user";
    QCoro::Task<AuthSessionPayload> signIn() override;
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override;
    QCoro::Task<AuthSessionPayload> refresh(std::string) override;
    QCoro::Task<void> logout(std::string) override;
};

class CommandCenterAccountTest : public ::testing::Test {
protected:
    // The folder is made under /tmp, its name starting with `folderPrefix`.
    explicit CommandCenterAccountTest(const std::string& folderPrefix);
    ~CommandCenterAccountTest() override;

    // The account's container over a new database, given `collaborators`, and its settings;
    // `errors` (none when null) hears the container's and, once signed in, the model's failures.
    void openAccount(ServiceContainerCollaborators collaborators, std::shared_ptr<ErrorReporting> errors = nullptr);
    // The same over `database`, opened on the workspace's database file beforehand.
    void openAccount(AppDatabase database, ServiceContainerCollaborators collaborators,
                     std::shared_ptr<ErrorReporting> errors = nullptr);
    // A poker identity stored in the account and committed as its cash import from `handsFolder`,
    // which makes it the active one when it is the first.
    PokerIdentity addIdentity(const std::string& label, PokerSiteID site, const std::filesystem::path& handsFolder,
                              const std::string& heroName = "Hero");
    // Signs in as a user holding `role`, then builds the model reporting to `telemetry`, the
    // activities and the center over `environment`.
    void signIn(std::shared_ptr<TelemetryReporting> telemetry, std::string role = "user",
                AppCommandEnvironment environment = {});
    // A new center over the same account, as after a restart of the account context. The
    // environment's sign-out does nothing when the test gives none.
    void startCenter(AppCommandEnvironment environment = {});

    CommandResult perform(AppCommand command, std::optional<std::string> operationID = std::nullopt);
    // Runs the event loop until the condition holds (the worker pool's answers arrive through it).
    void waitFor(const std::function<bool()>& condition);

    TemporaryTestFolder folder;
    const std::filesystem::path root = folder.root();
    AccountWorkspace workspace{"user-1", root / "account"};
    std::shared_ptr<ServiceContainer> container;
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<SignedInAuthService> auth = std::make_shared<SignedInAuthService>();
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    DashboardStore dashboard;
    AppFeedbackCenter feedback;
    std::shared_ptr<WatcherLog> watchers = std::make_shared<WatcherLog>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date{820'000'000});
    std::unique_ptr<AppModel> model;
    std::unique_ptr<AppActivities> activities;
    std::unique_ptr<AppCommandCenter> center;

private:
    std::shared_ptr<ErrorReporting> errors_;
};

} // namespace oxa::testing
