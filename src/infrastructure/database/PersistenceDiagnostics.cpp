#include "infrastructure/database/PersistenceDiagnostics.h"

#include "support/Log.h"

namespace oxa {

const PersistenceDiagnostics& PersistenceDiagnostics::handRecord() {
    static const PersistenceDiagnostics diagnostics{log::category("HandRecord")};
    return diagnostics;
}

void PersistenceDiagnostics::logFailure(std::string_view message) const noexcept {
    try {
        if (!logger || !logger->should_log(spdlog::level::err)) return;
        logger->error("{}", log::privateValue(message));
    } catch (...) {
        // A log that cannot be written must not disturb the caller.
    }
}

} // namespace oxa
