/*
 * Inspects caught exceptions by their dynamic type, to extract service details and decide what
 * gets reported. The cancellation check builds on the error code lookup.
 */
#include "application/service/ServiceErrorDetails.h"

#include "application/memory/MemorySynthesisError.h"
#include "application/service/APIClientError.h"
#include "domain/account/ServiceErrorMonitoring.h"

namespace oxa {

std::optional<std::string> apiRequestID(const std::exception& error) {
    if (const auto* apiError = dynamic_cast<const APIClientError*>(&error)) return apiError->requestID();
    return std::nullopt;
}

std::optional<std::string> apiErrorCode(const std::exception& error) {
    const auto* apiError = dynamic_cast<const APIClientError*>(&error);
    if (!apiError || apiError->kind() != APIClientError::Kind::api) return std::nullopt;
    return apiError->errorCode();
}

bool isAuthenticationCancelled(const std::exception& error) {
    // An empty optional compares unequal to the text, so errors without a code give false.
    return apiErrorCode(error) == "authentication_cancelled";
}

bool isReportableError(const std::exception& error) {
    // This decision is final for an APIClientError; the rules below never see one.
    if (const auto* apiError = dynamic_cast<const APIClientError*>(&error))
        return ServiceErrorMonitoring::shouldReport(apiError->sessionFailure());
    if (const auto* memory = dynamic_cast<const MemorySynthesisError*>(&error)) {
        if (const auto* failed = std::get_if<MemorySynthesisError::RequestFailed>(&memory->value())) {
            const int64_t status = failed->statusCode;
            // A 503 is thus held back while a 404 is reported. Memory synthesis errors holding
            // another alternative fall through and are reported.
            return !(status == 403 || status == 429 || (status >= 500 && status <= 599));
        }
    }
    return true;
}

} // namespace oxa
