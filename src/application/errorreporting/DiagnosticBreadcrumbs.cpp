/*
 * Records one event in two places: it queues a shortened text copy for the in-app log, then hands
 * the full values to the crash-reporting client if that is running. Both copies carry the same
 * timestamp.
 */
#include "application/errorreporting/DiagnosticBreadcrumbs.h"

#include "application/errorreporting/CrashReportingClient.h"
#include "support/Clock.h"
#include "support/NumberText.h"
#include "support/Text.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace oxa {

namespace {

constexpr std::size_t loggedValueLength = 160;

std::string describe(const Json& value) {
    // A string is returned as it stands because dump() would put it in quotes and escape it.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return number::shortest(value.get<double>());
    return value.dump();
}

} // namespace

void addDiagnosticBreadcrumb(const std::string& category, const std::string& message,
                             const std::map<std::string, Json>& data, AppEventLog* log) {
    const Date now = SystemClock().now();
    std::map<std::string, std::string> metadata;
    for (const auto& [key, value] : data) metadata.emplace(key, text::graphemePrefix(describe(value), loggedValueLength));
    AppLogEntry entry{Uuid::random(), now, AppLogLevel::info, AppLogSource::diagnostics, category, message,
                      std::move(metadata)};
    // Only the raw log pointer is captured, so a log passed in must still exist when the queued
    // call runs.
    auto append = [entry = std::move(entry), log]() mutable { (log ? *log : AppEventLog::shared()).append(std::move(entry)); };
    // The append is queued even when the caller is already on the main thread, so the entry is not
    // in the log on return. Without an application object it runs at once on the calling thread.
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(append), Qt::QueuedConnection);
    else
        append();

    // Whatever the switch says now: the client's own gate decides what leaves the machine.
    if (const auto client = CrashReportingClient::shared(); client && client->isRunning())
        client->addBreadcrumb({now, "info", category, "default", message, data});
}

} // namespace oxa
