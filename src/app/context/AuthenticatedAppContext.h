#pragma once

#include "domain/account/SessionOwner.h"
#include "infrastructure/workspace/AccountWorkspace.h"

#include <memory>
#include <string>

namespace oxa {

// Held by shared pointer only: the users of a member include its header, so that the many files
// that only pass a context around do not compile the whole account.
class AccountCommandPerforming;
class AppActivities;
class AppCommandCenter;
class AppModel;
class AppSettings;
class AppSnapshotSource;
class DashboardStore;
class OperationOutcomeJournal;
class OxaAppIntegration;
class OxaLayerModel;
class OxaLayerReference;
class ServiceContainer;

// Everything that belongs to one signed-in account for one session, built complete by the
// account context controller or not at all, and never changed afterwards. Copies share the
// objects; the controller's published copy is what keeps them alive (the app model holds its
// services only weakly).
//
// Two contexts are the same account context only when their owners are equal: the same user
// with a new session is another context.
//
// `commands` sends the shell's commands to the account's command center. The members are
// released in reverse order: the coach (integration, then layer) before the snapshot source,
// the snapshot source before the center, the center before the activities and the app model.
// `oxaLayerReference` is the account's late-bound handle on its layer, which the integration
// fills and memory dreaming reads.
struct AuthenticatedAppContext {
    SessionOwner owner;
    AccountWorkspace workspace;
    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<DashboardStore> dashboardStore;
    std::shared_ptr<AppModel> appModel;
    std::shared_ptr<AccountCommandPerforming> commands;
    std::shared_ptr<AppActivities> activities = nullptr;
    std::shared_ptr<OperationOutcomeJournal> journal = nullptr;
    std::shared_ptr<AppCommandCenter> commandCenter = nullptr;
    std::shared_ptr<AppSnapshotSource> snapshotSource = nullptr;
    std::shared_ptr<OxaLayerReference> oxaLayerReference = nullptr;
    std::shared_ptr<OxaLayerModel> oxaLayer = nullptr;
    std::shared_ptr<OxaAppIntegration> oxaIntegration = nullptr;
};

} // namespace oxa
