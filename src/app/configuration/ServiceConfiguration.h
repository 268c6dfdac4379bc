#pragma once

#include "support/Json.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The settings the application ships with, written by the build into "app-configuration.json"
// and compiled in (the build's OXA_CRASH_REPORTING_* cache entries). Values are texts or
// numbers under fixed keys.
class AppConfiguration {
public:
    static constexpr std::string_view crashReportingConnectionStringKey = "CrashReportingConnectionString";
    static constexpr std::string_view crashReportingEnvironmentKey = "CrashReportingEnvironment";
    static constexpr std::string_view crashReportingTracesSampleRateKey = "CrashReportingTracesSampleRate";

    explicit AppConfiguration(Json values) : values_(std::move(values)) {}

    // The file's values; a missing, unreadable or malformed file, or one that is not a JSON
    // object, has none (every setting then reads as absent).
    static AppConfiguration read(const QString& path);
    // The compiled-in file, read once on first use (safe under concurrent first use).
    static const AppConfiguration& main();

    const Json& values() const { return values_; }

private:
    Json values_;
};

// The value under `key` when it is text, trimmed of white space and line breaks; none for a
// missing, blank or non-text value.
std::optional<std::string> appConfigurationString(std::string_view key, const AppConfiguration& configuration);

// A text value trimmed and read whole as a decimal number (anything else around the number, or
// nothing at all, gives none); a number as itself; none for anything else.
std::optional<double> appConfigurationDouble(std::string_view key, const AppConfiguration& configuration);

// The crash-reporting settings of the main configuration, each made once on first use. The
// sample rate is 0 when missing or unreadable.
const std::optional<std::string>& crashReportingConnectionString();
const std::optional<std::string>& crashReportingEnvironment();
double crashReportingTracesSampleRate();

} // namespace oxa
