#include "infrastructure/service/RemoteServiceContainer.h"

#include <QPointer>

namespace oxa {

RemoteServiceContainer::RemoteServiceContainer(std::weak_ptr<APIAuthorizing> session, APIClient::Options options)
    : apiClient_(std::make_unique<APIClient>(std::move(session), options)),
      adminService_(std::make_unique<AdminService>(*apiClient_)),
      feedbackSubmissionService_(std::make_unique<FeedbackSubmissionService>(*apiClient_)),
      curriculumService_(std::make_unique<CurriculumService>(*apiClient_)),
      upgradePrompt_(std::make_unique<AppUpgradePrompt>()) {
    apiClient_->setOnUpgradeRequired([prompt = QPointer<AppUpgradePrompt>(upgradePrompt_.get())] {
        if (prompt) prompt->setPresented(true);
    });
}

std::unique_ptr<RemoteServiceContainer> makeRemoteServices(std::weak_ptr<APIAuthorizing> session) {
    return std::make_unique<RemoteServiceContainer>(std::move(session));
}

} // namespace oxa
