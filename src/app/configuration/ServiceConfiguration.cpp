/*
 * Reads the settings compiled into the application and turns single entries into typed optional
 * values. The crash-reporting getters look their keys up in the main configuration and keep the
 * answer for the life of the process, so callers may hold the returned references.
 */
#include "app/configuration/ServiceConfiguration.h"

#include "support/Text.h"

#include <QFile>

#include <charconv>

namespace oxa {

AppConfiguration AppConfiguration::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return AppConfiguration(Json::object());
    const QByteArray bytes = file.readAll();
    // Parsing with exceptions turned off yields a discarded value for bad or empty input, which
    // the object check below turns into an empty configuration.
    Json values = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!values.is_object()) return AppConfiguration(Json::object());
    return AppConfiguration(std::move(values));
}

const AppConfiguration& AppConfiguration::main() {
    static const AppConfiguration configuration = read(QStringLiteral(":/configuration/app-configuration.json"));
    return configuration;
}

std::optional<std::string> appConfigurationString(std::string_view key, const AppConfiguration& configuration) {
    const auto entry = configuration.values().find(std::string(key));
    if (entry == configuration.values().end() || !entry->is_string()) return std::nullopt;
    return text::trimmedNonEmpty(entry->get_ref<const std::string&>());
}

std::optional<double> appConfigurationDouble(std::string_view key, const AppConfiguration& configuration) {
    const auto entry = configuration.values().find(std::string(key));
    if (entry == configuration.values().end()) return std::nullopt;
    if (entry->is_number()) return entry->get<double>();
    if (!entry->is_string()) return std::nullopt;
    const std::string trimmed = text::trimWhitespaceNewlines(entry->get_ref<const std::string&>());
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    // `from_chars` ignores the locale, so the decimal sign is always a point. " 0.25 " gives 0.25,
    // while "0.25x" stops before the end and gives none, as does a number out of range.
    const auto [parsed, error] = std::from_chars(trimmed.data(), end, value, std::chars_format::general);
    if (trimmed.empty() || error != std::errc() || parsed != end) return std::nullopt;
    return value;
}

const std::optional<std::string>& crashReportingConnectionString() {
    static const std::optional<std::string> value =
        appConfigurationString(AppConfiguration::crashReportingConnectionStringKey, AppConfiguration::main());
    return value;
}

const std::optional<std::string>& crashReportingEnvironment() {
    static const std::optional<std::string> value =
        appConfigurationString(AppConfiguration::crashReportingEnvironmentKey, AppConfiguration::main());
    return value;
}

double crashReportingTracesSampleRate() {
    // An absent rate and a configured 0 both come out as 0 here.
    static const double value =
        appConfigurationDouble(AppConfiguration::crashReportingTracesSampleRateKey, AppConfiguration::main()).value_or(0);
    return value;
}

} // namespace oxa
