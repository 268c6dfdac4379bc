/*
 * Pairs each failure's typed case with its user-facing sentence and judges from the case alone
 * whether the failure is transient.
 */
#include "application/memory/MemorySynthesisError.h"

#include <fmt/format.h>

namespace oxa {

MemorySynthesisError MemorySynthesisError::requestFailed(int64_t statusCode) {
    return MemorySynthesisError(RequestFailed{statusCode},
                                fmt::format("Memory synthesis request failed (status {}).", statusCode));
}

MemorySynthesisError MemorySynthesisError::noOutput() {
    return MemorySynthesisError(NoOutput{}, "Memory synthesis returned no usable output.");
}

bool MemorySynthesisError::isTransientProviderFailure() const {
    const auto* failed = std::get_if<RequestFailed>(&value_);
    // NoOutput yields a null pointer and so counts as not transient; 503 is transient, 404 is not.
    return failed && (failed->statusCode == 429 || (failed->statusCode >= 500 && failed->statusCode <= 599));
}

} // namespace oxa
