/*
 * Fetches the published curriculum as raw text and leaves its parsing to the caller.
 */
#include "infrastructure/service/CurriculumService.h"

#include "domain/academy/AcademyCatalogError.h"
#include "infrastructure/service/APIClient.h"

namespace oxa {

QCoro::Task<std::string> CurriculumService::fetchPublishedEnvelope() {
    APIClient::Headers headers;
    headers.emplace_back("Cache-Control", "no-cache, no-store");
    APIResponse response = co_await apiClient_.fetchWithStatus("curriculum/published", std::move(headers), true, true);
    // The client also returns other success statuses, whose body may be empty; only 200 counts as
    // an envelope.
    if (response.statusCode != 200)
        throw AcademyCatalogError::invalid("Published curriculum response has no content.");
    co_return std::move(response.body);
}

} // namespace oxa
