/*
 * Builds the client, the services that share it and the upgrade prompt, and connects them. The
 * second constructor adds hosted sign-in and hands it to the session store; the destructor takes
 * it back.
 */
#include "infrastructure/service/RemoteServiceContainer.h"

#include <QPointer>

namespace oxa {

// Members are initialised in declaration order, so apiClient_ must stay declared before the
// services that dereference it here.
RemoteServiceContainer::RemoteServiceContainer(std::weak_ptr<APIAuthorizing> session, APIClient::Options options)
    : apiClient_(std::make_unique<APIClient>(std::move(session), options)),
      adminService_(std::make_unique<AdminService>(*apiClient_)),
      feedbackSubmissionService_(std::make_unique<FeedbackSubmissionService>(*apiClient_)),
      curriculumService_(std::make_unique<CurriculumService>(*apiClient_)),
      upgradePrompt_(std::make_unique<AppUpgradePrompt>()) {
    // The prompt is declared after the client and so destroyed before it; the QPointer turns null
    // then, and a late callback does nothing.
    apiClient_->setOnUpgradeRequired([prompt = QPointer<AppUpgradePrompt>(upgradePrompt_.get())] {
        if (prompt) prompt->setPresented(true);
    });
}

std::unique_ptr<RemoteServiceContainer> makeRemoteServices(std::weak_ptr<APIAuthorizing> session) {
    return std::make_unique<RemoteServiceContainer>(std::move(session));
}

RemoteServiceContainer::RemoteServiceContainer(SessionStore& sessionStore, BrowserOpening& browser,
                                               std::weak_ptr<SessionTelemetry> telemetry,
                                               std::weak_ptr<ErrorReporting> errorReporter, APIClient::Options options)
    : RemoteServiceContainer(sessionStore.lifecycle(), options) {
    authenticationSession_ = std::make_unique<HostedAuthenticationSession>(browser);
    authService_ = std::make_shared<AuthService>(*apiClient_, *authenticationSession_);
    // The store receives a shared pointer, so the sign-in service is co-owned, while the client
    // beneath it belongs to this container alone.
    sessionStore.configure(authService_, std::move(telemetry), std::move(errorReporter));
    sessionStore_ = &sessionStore;
}

RemoteServiceContainer::~RemoteServiceContainer() {
    // Runs before the members are destroyed, so the store is unhooked while the client still
    // exists. sessionStore_ is null if the store died first or the container was made from a
    // session alone.
    if (sessionStore_ && authService_) sessionStore_->configure(nullptr, {}, {});
}

std::unique_ptr<RemoteServiceContainer> makeRemoteServices(SessionStore& sessionStore, BrowserOpening& browser,
                                                           std::weak_ptr<SessionTelemetry> telemetry,
                                                           std::weak_ptr<ErrorReporting> errorReporter) {
    return std::make_unique<RemoteServiceContainer>(sessionStore, browser, std::move(telemetry),
                                                    std::move(errorReporter));
}

} // namespace oxa
