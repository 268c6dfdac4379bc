// Feeds arbitrary bytes to every reader of what the service answers, and to the reader of the
// sign-in callback URL that the browser hands the application. The documented failures (the
// decoder's JsonDecodingError, the callback's error) are expected; a crash, a hang or runaway
// memory on any input is a defect.

#include "FuzzInput.h"

#include "application/feedback/FeedbackSubmission.h"
#include "application/service/APIClientError.h"
#include "domain/account/AuthSessionPayload.h"
#include "domain/account/SessionStatusPayload.h"
#include "domain/admin/AdminUserRecords.h"
#include "domain/admin/CurriculumVersionRecords.h"
#include "domain/admin/FeedbackSubmission.h"
#include "infrastructure/auth/HostedAuthCallback.h"
#include "infrastructure/service/ServiceJSONDecoder.h"

#include <string>

namespace {

template <class T>
void decodeAnswer(std::string_view body) {
    try {
        oxa::makeServiceJSONDecoder().decode<T>(body);
    } catch (const oxa::JsonDecodingError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = oxa::fuzz::splitInput(data, size, 11);
    const std::string_view bytes = input.bytes;
    switch (input.decoder) {
    case 0: decodeAnswer<oxa::AuthSessionPayload>(bytes); break;
    case 1: decodeAnswer<oxa::SessionStatusPayload>(bytes); break;
    case 2: decodeAnswer<oxa::AdminTelemetryUsersResponse>(bytes); break;
    case 3: decodeAnswer<oxa::AdminUserRow>(bytes); break;
    case 4: decodeAnswer<oxa::AdminUserTimelineResponse>(bytes); break;
    case 5: decodeAnswer<oxa::CurriculumUploadResponse>(bytes); break;
    case 6: decodeAnswer<oxa::CurriculumVersionListResponse>(bytes); break;
    case 7: decodeAnswer<oxa::FeedbackSubmissionListResponse>(bytes); break;
    case 8: decodeAnswer<oxa::FeedbackSubmissionReceipt>(bytes); break;
    case 9: {
        // An error answer's body, with a status the body does not choose.
        const oxa::APIClientError error = oxa::makeAPIError(bytes, 400 + int64_t(size % 200), std::string("request"));
        [[maybe_unused]] const std::string text = error.what();
        break;
    }
    case 10:
        try {
            oxa::HostedAuthCallback::code(bytes);
        } catch (const oxa::HostedAuthCallbackError&) {
        }
        oxa::HostedAuthCallback::state(bytes);
        break;
    default: break;
    }
    return 0;
}
