/*
 * Turns each admin operation into an AdminRequest, then an APIRequest, sends it through the shared
 * client and decodes the answer into the operation's type. sendDecoding carries that path for all
 * operations except the curriculum export, which returns the body as text. Validation happens
 * while the AdminRequest is built, so a refused argument stops the call before the client is used.
 */
#include "infrastructure/service/AdminService.h"

#include "application/admin/AdminRequest.h"
#include "infrastructure/service/APIClient.h"

namespace oxa {
namespace {

using Operation = AdminRequest::Operation;

// The window sent by operations that carry none; the request rules want one of the two.
constexpr int64_t unusedWindowDays = 7;

// The answer of a deletion: an object whose values are all true or false; its content is
// not used.
struct DeletionAnswer {};

// An empty object passes, and so does {"deleted": false}; {"deleted": 1} is a type mismatch,
// because a number is not taken for a Boolean.
void from_json(const Json& json, DeletionAnswer&) {
    json::requireObject(json);
    for (const auto& [key, value] : json.items())
        if (!value.is_boolean()) json::throwTypeMismatch("a Boolean", value);
}

// Shorthand for operations that need at most an identifier and a window; those with a limit, role,
// status or body call AdminRequest::make themselves.
AdminRequest adminRequest(Operation operation, std::optional<std::string> id = std::nullopt,
                          int64_t days = unusedWindowDays) {
    return AdminRequest::make(operation, id, days, std::nullopt, std::nullopt, std::nullopt);
}

APIRequest apiRequest(const APIClient& client, const AdminRequest& admin) {
    APIRequest request = client.makeRequest(admin.relativeReference(), admin.method);
    // Content-Type is set only together with a body, so requests without one do not announce JSON.
    if (admin.body) {
        request.setHeader("Content-Type", "application/json");
        request.body = admin.body;
    }
    return request;
}

// The AdminRequest is taken by value so that it lives in the coroutine's frame across the
// suspension; the client is only referred to and must outlive the task. The same APIRequest goes
// to the sending and to the decoding, which keeps the two about one call.
template <class T>
QCoro::Task<T> sendDecoding(APIClient& client, AdminRequest admin) {
    const APIRequest request = apiRequest(client, admin);
    const std::string body = co_await client.sendRequest(request, true, true);
    co_return client.decodeBody<T>(body, request);
}

} // namespace

QCoro::Task<AdminTelemetryUsersResponse> AdminService::userUsage(int64_t days) {
    co_return co_await sendDecoding<AdminTelemetryUsersResponse>(apiClient_,
                                                                 adminRequest(Operation::adminUsers, std::nullopt, days));
}

QCoro::Task<AdminUserTimelineResponse> AdminService::userTimeline(std::string userID, int64_t days, int64_t limit) {
    AdminRequest request =
        AdminRequest::make(Operation::adminTimeline, userID, days, std::nullopt, std::nullopt, std::nullopt, limit);
    co_return co_await sendDecoding<AdminUserTimelineResponse>(apiClient_, std::move(request));
}

QCoro::Task<AdminUserRow> AdminService::updateUser(std::string userID, std::optional<std::string> role,
                                                   std::optional<std::string> status) {
    // An absent role or status is handed on as absent, so the request rules can tell "not given"
    // from a value.
    AdminRequest request =
        AdminRequest::make(Operation::adminUpdateUser, userID, unusedWindowDays, role, status, std::nullopt);
    co_return co_await sendDecoding<AdminUserRow>(apiClient_, std::move(request));
}

QCoro::Task<FeedbackSubmissionListResponse> AdminService::feedbackList() {
    co_return co_await sendDecoding<FeedbackSubmissionListResponse>(apiClient_, adminRequest(Operation::adminFeedback));
}

QCoro::Task<void> AdminService::deleteFeedback(std::string feedbackID) {
    // The answer is decoded although nothing is returned, so a body that DeletionAnswer rejects is
    // not silently taken as a deletion.
    co_await sendDecoding<DeletionAnswer>(apiClient_, adminRequest(Operation::adminDeleteFeedback, feedbackID));
}

QCoro::Task<CurriculumVersionListResponse> AdminService::curriculumVersions() {
    co_return co_await sendDecoding<CurriculumVersionListResponse>(apiClient_, adminRequest(Operation::adminCurriculum));
}

QCoro::Task<CurriculumUploadResponse> AdminService::createCurriculumVersion(std::string body) {
    // The body is handed over as the text the caller gave; it is not parsed or re-encoded here.
    AdminRequest request = AdminRequest::make(Operation::adminUploadCurriculum, std::nullopt, unusedWindowDays,
                                              std::nullopt, std::nullopt, std::move(body));
    co_return co_await sendDecoding<CurriculumUploadResponse>(apiClient_, std::move(request));
}

QCoro::Task<CurriculumVersionRow> AdminService::publishCurriculumVersion(std::string versionID) {
    co_return co_await sendDecoding<CurriculumVersionRow>(apiClient_,
                                                          adminRequest(Operation::adminPublishCurriculum, versionID));
}

QCoro::Task<void> AdminService::deleteCurriculumVersion(std::string versionID) {
    co_await sendDecoding<DeletionAnswer>(apiClient_, adminRequest(Operation::adminDeleteCurriculum, versionID));
}

QCoro::Task<std::string> AdminService::curriculumVersion(std::string versionID) {
    const AdminRequest request = adminRequest(Operation::adminExportCurriculum, versionID);
    // Only the relative reference of the AdminRequest is used, and the body is returned undecoded,
    // so the caller gets the exported text exactly as the client delivered it.
    APIResponse response = co_await apiClient_.fetchWithStatus(request.relativeReference(), {}, true, false);
    co_return std::move(response.body);
}

} // namespace oxa
