/*
 * Keeps the diagnostic entries in a deque and tells observers whenever it changes. Observers get
 * no arguments, so they read the entries again for themselves. Each one stays registered until the
 * Subscription returned for it ends.
 */
#include "application/eventlog/AppEventLog.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AppLogLevel, 6> appEventLogLevelTable{{
    {AppLogLevel::debug, "Debug"},
    {AppLogLevel::info, "Info"},
    {AppLogLevel::notice, "Notice"},
    {AppLogLevel::warning, "Warning"},
    {AppLogLevel::error, "Error"},
    {AppLogLevel::fault, "Fault"},
}};
constexpr raw::Table<AppLogSource, 2> appEventLogSourceTable{{
    {AppLogSource::diagnostics, "Diagnostics"},
    {AppLogSource::system, "System"},
}};
} // namespace

std::string_view rawValue(AppLogLevel level) { return raw::valueOf(appEventLogLevelTable, level); }
std::optional<AppLogLevel> appLogLevelFromRaw(std::string_view raw) { return raw::caseOf(appEventLogLevelTable, raw); }
std::string_view rawValue(AppLogSource source) { return raw::valueOf(appEventLogSourceTable, source); }
std::optional<AppLogSource> appLogSourceFromRaw(std::string_view raw) { return raw::caseOf(appEventLogSourceTable, raw); }

AppEventLog& AppEventLog::shared() {
    static AppEventLog log;
    return log;
}

void AppEventLog::append(AppLogEntry entry) {
    entries_.push_back(std::move(entry));
    notify();
    if (entries_.size() > maxEntries) {
        // With 2001 entries this drops the first one. Observers told of the append have already
        // seen the log one over its limit, hence the second notice.
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(maxEntries));
        notify();
    }
}

Subscription AppEventLog::observe(std::function<void()> observer) {
    const uint64_t id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return Subscription([this, id, alive = std::weak_ptr<bool>(alive_)] {
        // The weak flag expires with the log, so a Subscription that outlives it does not touch
        // freed memory.
        if (alive.lock()) observers_.erase(id);
    });
}

void AppEventLog::notify() {
    // Iterating over a copy lets an observer subscribe or unsubscribe during its call. The lookup
    // skips those removed meanwhile, and new ones wait for the next notice.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers)
        if (observers_.count(id)) observer();
}

} // namespace oxa
