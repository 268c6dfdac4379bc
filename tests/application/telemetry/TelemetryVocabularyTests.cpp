/*
 * Pins the text form of event names and scopes: unique, readable back to the same value, and
 * unchanged when passed through JSON.
 */
#include "application/telemetry/TelemetryCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace oxa {
namespace {

TEST(TelemetryVocabulary, EventNamesAreDistinctAndReadBackExactly) {
    std::set<std::string_view> seen;
    for (const auto name : allTelemetryEventNames()) {
        const auto raw = rawValue(name);
        EXPECT_TRUE(seen.insert(raw).second) << raw;
        EXPECT_EQ(telemetryEventNameFromRaw(raw), name);
    }
    EXPECT_EQ(rawValue(allTelemetryEventNames().front()), "app_opened");
    EXPECT_EQ(rawValue(allTelemetryEventNames().back()), "oxa_proactive_shown");
    // Near misses of "app_opened" by case, surrounding space or spelling, plus empty text. The
    // lookup must match exactly, without trimming or case folding.
    for (const char* text : {"App_opened", " app_opened", "app_opened ", "app_openned", ""})
        EXPECT_FALSE(telemetryEventNameFromRaw(text)) << text;
}

TEST(TelemetryVocabulary, NamesAndScopesTravelAsTheirRawText) {
    EXPECT_EQ(Json(TelemetryEventScope::authenticated), "authenticated");
    EXPECT_EQ(Json(TelemetryEventName::importScanCompleted), "import_scan_completed");
    // The enumerator is called publicScope because public is a C++ keyword; its raw text is still
    // "public".
    EXPECT_EQ(json::decode<TelemetryEventScope>(Json("public")), TelemetryEventScope::publicScope);
    EXPECT_THROW(json::decode<TelemetryEventScope>(Json("Public")), JsonDecodingError);
    EXPECT_THROW(json::decode<TelemetryEventName>(Json("tab_open")), JsonDecodingError);
}

} // namespace
} // namespace oxa
