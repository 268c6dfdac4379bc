#pragma once

#include "domain/admin/AdminUserRecords.h"
#include "domain/admin/CurriculumVersionRecords.h"
#include "domain/admin/FeedbackSubmission.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// The service's administration API as the admin console calls it. Every operation is one
// authenticated request (retried once with a refreshed token after a 401) and fails with the
// API client's APIClientError, or with AdminValidationError before anything is sent. A body
// that does not decode as the expected record fails as an unreadable response carrying the
// request's own id. The service answers 403 to an account that is not an administrator.
class AdminServing {
public:
    virtual ~AdminServing() = default;

    // GET admin/telemetry/users?days={days}; days is 7 or 30.
    virtual QCoro::Task<AdminTelemetryUsersResponse> userUsage(int64_t days) = 0;
    // GET admin/telemetry/users/{userID}/timeline?days={days}&limit={limit}.
    virtual QCoro::Task<AdminUserTimelineResponse> userTimeline(std::string userID, int64_t days, int64_t limit) = 0;
    // PATCH admin/users/{userID} with exactly one of {"role"} ("admin"/"user") and {"status"}
    // ("active"/"disabled").
    virtual QCoro::Task<AdminUserRow> updateUser(std::string userID, std::optional<std::string> role,
                                                 std::optional<std::string> status) = 0;
    // GET admin/feedback.
    virtual QCoro::Task<FeedbackSubmissionListResponse> feedbackList() = 0;
    // DELETE admin/feedback/{feedbackID}; the answer must be an object of true/false values.
    virtual QCoro::Task<void> deleteFeedback(std::string feedbackID) = 0;
    // GET admin/curriculum/versions.
    virtual QCoro::Task<CurriculumVersionListResponse> curriculumVersions() = 0;
    // POST admin/curriculum/versions with the upload bundle's JSON bytes, sent unchanged.
    virtual QCoro::Task<CurriculumUploadResponse> createCurriculumVersion(std::string body) = 0;
    // POST admin/curriculum/versions/{versionID}/publish.
    virtual QCoro::Task<CurriculumVersionRow> publishCurriculumVersion(std::string versionID) = 0;
    // DELETE admin/curriculum/versions/{versionID}; the answer must be an object of true/false values.
    virtual QCoro::Task<void> deleteCurriculumVersion(std::string versionID) = 0;
    // GET admin/curriculum/versions/{versionID}: the body as received, for the export.
    virtual QCoro::Task<std::string> curriculumVersion(std::string versionID) = 0;
};

} // namespace oxa
