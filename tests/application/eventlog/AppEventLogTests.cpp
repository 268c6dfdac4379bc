/*
 * Checks that the event log holds at most 2000 entries, and that level and source names are read
 * case-sensitively.
 */
#include "application/eventlog/AppEventLog.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

AppLogEntry entry(int index) {
    return {Uuid::random(), Date{static_cast<double>(index)}, AppLogLevel::info, AppLogSource::diagnostics,
            "telemetry", "event " + std::to_string(index), {}};
}

TEST(AppEventLog, KeepsTheNewest2000InOneStepAfterTheAppend) {
    AppEventLog log;
    for (int index = 0; index < 2000; ++index) log.append(entry(index));
    std::vector<std::size_t> seen;
    // Registered after the first 2000 entries, so it sees just the last append. It hears that one
    // twice: at 2001 entries, then at 2000 once the oldest, "event 0", is gone.
    auto observation = log.observe([&] { seen.push_back(log.entries().size()); });
    log.append(entry(2000));
    EXPECT_EQ(log.entries().size(), 2000u);
    EXPECT_EQ(log.entries().front().message, "event 1");
    EXPECT_EQ(log.entries().back().message, "event 2000");
    EXPECT_EQ(seen, (std::vector<std::size_t>{2001, 2000}));
}

TEST(AppEventLog, LevelsAndSourcesAreReadExactly) {
    EXPECT_EQ(appLogLevelFromRaw("Warning"), AppLogLevel::warning);
    EXPECT_EQ(appLogLevelFromRaw("warning"), std::nullopt);
    EXPECT_EQ(appLogSourceFromRaw("System"), AppLogSource::system);
    EXPECT_EQ(appLogSourceFromRaw("system"), std::nullopt);
}

} // namespace
} // namespace oxa
