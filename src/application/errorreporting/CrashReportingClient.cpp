/*
 * Holds the process-wide client in an atomic shared pointer, so a client already fetched stays
 * alive while another thread installs a replacement.
 */
#include "application/errorreporting/CrashReportingClient.h"

#include <atomic>

namespace oxa {

namespace {
std::atomic<std::shared_ptr<CrashReportingClient>>& installed() {
    static std::atomic<std::shared_ptr<CrashReportingClient>> client;
    return client;
}
} // namespace

std::shared_ptr<CrashReportingClient> CrashReportingClient::shared() { return installed().load(); }
void CrashReportingClient::install(std::shared_ptr<CrashReportingClient> client) { installed().store(std::move(client)); }

} // namespace oxa
