/*
 * Builds the application's self-description as one JSON object and reads typed settings out of it.
 * appConfigurationFile picks a file, AppBundle::main parses it and withConfiguration lays the
 * built-in values over it; the version, release and crash-reporting readers then look keys up in
 * the result. Both main functions keep their value in a function-local static, so a file changed
 * after the first call is not seen until the next start.
 */
#include "infrastructure/observability/AppBundle.h"

#include "support/ApplicationID.h"
#include "support/BuildInfo.h"
#include "support/Files.h"
#include "support/Text.h"

#include <charconv>
#include <vector>

namespace oxa {

namespace {

// A missing key, a value that is not text and a blank text all come back as none, so callers need
// just one fallback.
std::optional<std::string> trimmedText(const AppBundle& bundle, std::string_view key) {
    const Json* value = json::find(bundle.info, key);
    if (!value || !value->is_string()) return std::nullopt;
    return text::trimmedNonEmpty(value->get_ref<const std::string&>());
}

// Empty when the link cannot be read; appConfigurationFile then skips the installed location.
std::filesystem::path executableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace

// The first regular file wins: for /usr/bin/app the installed candidate is
// /usr/share/oxapoker/app-configuration.json, tried before the build tree's path.
std::optional<std::filesystem::path> appConfigurationFile() {
    std::vector<std::filesystem::path> candidates;
    if (const auto folder = executableFolder(); !folder.empty())
        candidates.push_back(folder.parent_path() / "share" / "oxapoker" / "app-configuration.json");
    candidates.emplace_back(OXA_BUILD_APP_CONFIGURATION_FILE);
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

AppBundle AppBundle::withConfiguration(const Json& configuration) {
    AppBundle bundle;
    if (configuration.is_object()) bundle.info = configuration;
    // Written after the configuration is copied in, so a file that holds these keys cannot change
    // the reported identity or version.
    bundle.info["identifier"] = std::string(applicationID);
    bundle.info["shortVersion"] = buildinfo::shortVersion;
    bundle.info["build"] = buildinfo::build;
    return bundle;
}

const AppBundle& AppBundle::main() {
    static const AppBundle bundle = [] {
        Json configuration = Json::object();
        if (const auto file = appConfigurationFile()) {
            try {
                configuration = json::parse(readWholeFile(*file));
            } catch (const std::exception&) {
                // An unreadable file configures nothing.
            }
        }
        return withConfiguration(configuration);
    }();
    return bundle;
}

std::string appVersionString(const AppBundle& bundle) { return trimmedText(bundle, "shortVersion").value_or("0"); }

std::string appBuildString(const AppBundle& bundle) { return trimmedText(bundle, "build").value_or("0"); }

std::string appReleaseName(const AppBundle& bundle) {
    return trimmedText(bundle, "identifier").value_or(std::string(applicationID)) + "@" + appVersionString(bundle) +
           "+" + appBuildString(bundle);
}

CrashReportingConfiguration CrashReportingConfiguration::read(const AppBundle& bundle) {
    CrashReportingConfiguration configuration;
    configuration.connectionString = trimmedText(bundle, "crashReportingConnectionString");
    configuration.environment = trimmedText(bundle, "crashReportingEnvironment");
    if (const Json* rate = json::find(bundle.info, "crashReportingTracesSampleRate")) {
        if (rate->is_number()) {
            configuration.tracesSampleRate = rate->get<double>();
        } else if (rate->is_string()) {
            const auto text = text::trimWhitespaceNewlines(rate->get_ref<const std::string&>());
            double value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
            // The whole trimmed text must be the number: "0.25" gives 0.25, while "0.25x" or an
            // out-of-range "1e999" leaves the default 0. from_chars ignores the locale, so the
            // decimal sign is a point everywhere.
            if (!text.empty() && error == std::errc() && end == text.data() + text.size())
                configuration.tracesSampleRate = value;
        }
    }
    return configuration;
}

const CrashReportingConfiguration& CrashReportingConfiguration::main() {
    static const CrashReportingConfiguration configuration = read(AppBundle::main());
    return configuration;
}

} // namespace oxa
