#pragma once

#include "application/admin/AdminServing.h"

namespace oxa {

class APIClient;

// The admin endpoints over the API client. Every request is built by AdminRequest::make, so
// its identifiers are validated and percent-encoded as single path segments before anything
// is sent; operations that send no window pass the 7-day one to satisfy its rule. It keeps no
// state and adds no retry of its own.
class AdminService final : public AdminServing {
public:
    explicit AdminService(APIClient& apiClient) : apiClient_(apiClient) {}

    APIClient& apiClient() const { return apiClient_; }

    QCoro::Task<AdminTelemetryUsersResponse> userUsage(int64_t days) override;
    QCoro::Task<AdminUserTimelineResponse> userTimeline(std::string userID, int64_t days, int64_t limit) override;
    QCoro::Task<AdminUserRow> updateUser(std::string userID, std::optional<std::string> role,
                                         std::optional<std::string> status) override;
    QCoro::Task<FeedbackSubmissionListResponse> feedbackList() override;
    QCoro::Task<void> deleteFeedback(std::string feedbackID) override;
    QCoro::Task<CurriculumVersionListResponse> curriculumVersions() override;
    QCoro::Task<CurriculumUploadResponse> createCurriculumVersion(std::string body) override;
    QCoro::Task<CurriculumVersionRow> publishCurriculumVersion(std::string versionID) override;
    QCoro::Task<void> deleteCurriculumVersion(std::string versionID) override;
    QCoro::Task<std::string> curriculumVersion(std::string versionID) override;

private:
    APIClient& apiClient_;
};

} // namespace oxa
