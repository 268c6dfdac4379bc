#pragma once

#include <QCoro/QCoroTask>

#include <string>

namespace oxa {

class APIClient;

// The Academy curriculum the service publishes, fetched past every cache: the request asks for
// no local cache, carries "Cache-Control: no-cache, no-store" and the signed-in user's token
// (retried once with a refreshed token after a 401). Lives on the main thread.
class CurriculumService {
public:
    explicit CurriculumService(APIClient& apiClient) : apiClient_(apiClient) {}

    APIClient& apiClient() const { return apiClient_; }

    // GET curriculum/published: the envelope of a 200 answer, for the curriculum reader. Any
    // other success (204, or a 304 from an intermediary) throws AcademyCatalogError invalid
    // "Published curriculum response has no content."; a failed call throws the client's
    // APIClientError unchanged. Nothing is repeated here.
    QCoro::Task<std::string> fetchPublishedEnvelope();

private:
    APIClient& apiClient_;
};

} // namespace oxa
