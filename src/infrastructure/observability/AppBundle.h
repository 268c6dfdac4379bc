#pragma once

#include "support/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// What the application knows about itself, read like a property list: its identifier, version
// and build (those this binary was built as) and the values of its configuration file
// "app-configuration.json" (the crash-reporting connection string, environment and traces
// sample rate, which CMake writes from its cache and which are never built into the program).
// Each value is looked up by key and may be missing or of another kind.
struct AppBundle {
    Json info = Json::object();

    // The application's own, read once: the built-in values and the configuration file
    // installed beside the resources ("share/oxapoker" next to the executable's folder), else
    // the build tree's.
    static const AppBundle& main();

    // The built-in values over a configuration document (ignored unless an object).
    static AppBundle withConfiguration(const Json& configuration);
};

// The configuration file the main bundle reads, when one is found.
std::optional<std::filesystem::path> appConfigurationFile();

// The short version ("0.1.0") and the build, trimmed; "0" when missing, not text or blank.
std::string appVersionString(const AppBundle& bundle);
std::string appBuildString(const AppBundle& bundle);
// "<identifier>@<short version>+<build>", the crash-reporting client's release name.
std::string appReleaseName(const AppBundle& bundle);

// How the crash-reporting client is configured.
struct CrashReportingConfiguration {
    // None when missing, not text or blank: the client is then never started.
    std::optional<std::string> connectionString;
    // None when missing, not text or blank ("production" is used).
    std::optional<std::string> environment;
    // A number, or text holding a decimal number; 0 when missing or unreadable.
    double tracesSampleRate = 0;

    static CrashReportingConfiguration read(const AppBundle& bundle);
    // The main bundle's, read once (safe under concurrent first use).
    static const CrashReportingConfiguration& main();
};

} // namespace oxa
