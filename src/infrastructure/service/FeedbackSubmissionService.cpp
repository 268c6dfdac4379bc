/*
 * Encodes feedback with the client's own encoder, posts it and decodes the receipt; encoding comes
 * first, so a value the encoder refuses is never sent.
 */
#include "infrastructure/service/FeedbackSubmissionService.h"

#include "infrastructure/service/APIClient.h"

namespace oxa {

QCoro::Task<FeedbackSubmissionReceipt> FeedbackSubmissionService::submit(FeedbackSubmissionRequest request) const {
    std::string body = apiClient_.encoder().encode(request);
    co_return co_await apiClient_.sendDecoding<FeedbackSubmissionReceipt>("feedback", "POST", std::move(body), true,
                                                                          true);
}

} // namespace oxa
