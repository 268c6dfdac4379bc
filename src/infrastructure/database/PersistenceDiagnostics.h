#pragma once

#include <memory>
#include <string_view>

#include <spdlog/logger.h>

namespace oxa {

// The persistence layer's log for failures that must not fail the operation (a JSON column
// that could not be written or read). Messages may name players' data, so they are logged
// as private values.
struct PersistenceDiagnostics {
    std::shared_ptr<spdlog::logger> logger;

    // The hand record's log (category "HandRecord"), made once on first use.
    static const PersistenceDiagnostics& handRecord();

    // One error-level entry holding only the message; nothing is formatted when error output
    // is disabled. Never throws.
    void logFailure(std::string_view message) const noexcept;
};

} // namespace oxa
