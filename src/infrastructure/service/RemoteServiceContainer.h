#pragma once

#include "application/service/APIAuthorizing.h"
#include "application/service/AppUpgradePrompt.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/session/BrowserOpening.h"
#include "application/session/SessionStore.h"
#include "application/session/SessionTelemetry.h"
#include "infrastructure/auth/AuthService.h"
#include "infrastructure/auth/HostedAuthenticationSession.h"
#include "infrastructure/service/APIClient.h"
#include "infrastructure/service/AdminService.h"
#include "infrastructure/service/CurriculumService.h"
#include "infrastructure/service/FeedbackSubmissionService.h"

#include <QPointer>

#include <memory>

namespace oxa {

// The process-wide holder of everything that talks to the product's service: the one API client
// and the services built on it, all sharing that client, and the app-update prompt, which any
// answer 426 or "upgrade_required" raises wherever the call was made (the failing call still
// reports its own error). Made once at start-up on the main thread and kept for the life of
// the process; it owns the client and the services.
class RemoteServiceContainer {
public:
    explicit RemoteServiceContainer(std::weak_ptr<APIAuthorizing> session, APIClient::Options options = {});
    // With the hosted sign-in too: the sign-in service over the client opens pages in `browser`
    // and becomes the session store's, with the reporters (held weakly), by SessionStore::configure.
    RemoteServiceContainer(SessionStore& sessionStore, BrowserOpening& browser,
                           std::weak_ptr<SessionTelemetry> telemetry, std::weak_ptr<ErrorReporting> errorReporter,
                           APIClient::Options options = {});
    // Unhooks its sign-in service from the session store, which may live on.
    ~RemoteServiceContainer();
    RemoteServiceContainer(const RemoteServiceContainer&) = delete;
    RemoteServiceContainer& operator=(const RemoteServiceContainer&) = delete;

    APIClient& apiClient() const { return *apiClient_; }
    AdminService& adminService() const { return *adminService_; }
    FeedbackSubmissionService& feedbackSubmissionService() const { return *feedbackSubmissionService_; }
    CurriculumService& curriculumService() const { return *curriculumService_; }
    AppUpgradePrompt& upgradePrompt() const { return *upgradePrompt_; }
    // Present when made with the session store.
    AuthService* authService() const { return authService_.get(); }
    HostedAuthenticationSession* authenticationSession() const { return authenticationSession_.get(); }

private:
    std::unique_ptr<APIClient> apiClient_;
    std::unique_ptr<AdminService> adminService_;
    std::unique_ptr<FeedbackSubmissionService> feedbackSubmissionService_;
    std::unique_ptr<CurriculumService> curriculumService_;
    std::unique_ptr<AppUpgradePrompt> upgradePrompt_;
    std::unique_ptr<HostedAuthenticationSession> authenticationSession_;
    std::shared_ptr<AuthService> authService_;
    QPointer<SessionStore> sessionStore_;
};

// The container over the signed-in session, which the client holds weakly.
std::unique_ptr<RemoteServiceContainer> makeRemoteServices(std::weak_ptr<APIAuthorizing> session);
// The application's container: over the session store's lifecycle, with the hosted sign-in.
std::unique_ptr<RemoteServiceContainer> makeRemoteServices(SessionStore& sessionStore, BrowserOpening& browser,
                                                           std::weak_ptr<SessionTelemetry> telemetry,
                                                           std::weak_ptr<ErrorReporting> errorReporter);

} // namespace oxa
