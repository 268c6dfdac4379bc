#pragma once

#include "support/Date.h"
#include "support/Published.h"
#include "support/Uuid.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

enum class AppLogLevel { debug, info, notice, warning, error, fault };
enum class AppLogSource { diagnostics, system };

// "Debug", "Info", "Notice", "Warning", "Error", "Fault"; matched exactly.
std::string_view rawValue(AppLogLevel level);
std::optional<AppLogLevel> appLogLevelFromRaw(std::string_view raw);
// "Diagnostics", "System"; matched exactly.
std::string_view rawValue(AppLogSource source);
std::optional<AppLogSource> appLogSourceFromRaw(std::string_view raw);

// One line of the in-app diagnostic log.
struct AppLogEntry {
    Uuid id;
    Date date;
    AppLogLevel level = AppLogLevel::info;
    AppLogSource source = AppLogSource::diagnostics;
    std::string category;
    std::string message;
    std::map<std::string, std::string> metadata;

    friend bool operator==(const AppLogEntry&, const AppLogEntry&) = default;
};

// The bounded, in-memory diagnostic log of the process: every telemetry event, breadcrumb and
// captured error is mirrored into it whatever the privacy switches say. Nothing is written to
// disk or sent anywhere. Read and written on the main thread only.
class AppEventLog {
public:
    static constexpr std::size_t maxEntries = 2000;

    // The process-wide log, created on first use.
    static AppEventLog& shared();

    // Oldest first.
    const std::deque<AppLogEntry>& entries() const { return entries_; }

    // Adds the entry at the end; past 2000 entries the oldest go, in one step after the append.
    // Observers are told once for the append and once more for the trim.
    void append(AppLogEntry entry);

    [[nodiscard]] Subscription observe(std::function<void()> observer);

private:
    void notify();

    std::deque<AppLogEntry> entries_;
    std::map<uint64_t, std::function<void()>> observers_;
    uint64_t nextObserver_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace oxa
