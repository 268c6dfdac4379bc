#pragma once

namespace oxa {

class APIClient;

// The handle through which the feedback composer reaches the service: it builds its request
// with the client ("feedback", POST, "Content-Type: application/json", the body written by the
// client's encoder), sends it authenticated with the retry after a 401, and reads the receipt
// with the client's decoder.
class FeedbackSubmissionService {
public:
    explicit FeedbackSubmissionService(APIClient& apiClient) : apiClient_(apiClient) {}

    APIClient& apiClient() const { return apiClient_; }

private:
    APIClient& apiClient_;
};

} // namespace oxa
