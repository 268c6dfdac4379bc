#pragma once

#include "application/feedback/FeedbackSubmission.h"

#include <QCoro/QCoroTask>

namespace oxa {

class APIClient;

// Delivers the player's feedback to the service: POST "feedback" with the request written by
// the client's encoder, sent authenticated with the retry after a 401, the receipt read with
// the client's decoder. It keeps no state, so submissions do not interfere.
class FeedbackSubmissionService {
public:
    explicit FeedbackSubmissionService(APIClient& apiClient) : apiClient_(apiClient) {}

    APIClient& apiClient() const { return apiClient_; }

    // Fails with the client's APIClientError unchanged (no session: 401 "missing_access_token");
    // a reply that is not a receipt fails as invalidResponse with the request's id.
    QCoro::Task<FeedbackSubmissionReceipt> submit(FeedbackSubmissionRequest request) const;

private:
    APIClient& apiClient_;
};

} // namespace oxa
