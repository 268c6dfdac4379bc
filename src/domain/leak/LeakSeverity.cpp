#include "domain/leak/LeakSeverity.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<LeakSeverity, 3> severityTable{{
    {LeakSeverity::low, "low"},
    {LeakSeverity::medium, "medium"},
    {LeakSeverity::high, "high"},
}};
} // namespace

std::string_view rawValue(LeakSeverity severity) { return raw::valueOf(severityTable, severity); }
std::optional<LeakSeverity> leakSeverityFromRaw(std::string_view text) { return raw::caseOf(severityTable, text); }
void to_json(Json& json, const LeakSeverity& severity) { json = std::string(rawValue(severity)); }
void from_json(const Json& json, LeakSeverity& severity) {
    severity = raw::decode(severityTable, json, "LeakSeverity");
}

void to_json(Json& json, const LeakSeverityBand& band) {
    json = Json::object();
    json["minDeviation"] = band.minDeviation;
    json["severity"] = band.severity;
}

void from_json(const Json& json, LeakSeverityBand& band) {
    band.minDeviation = json::required<double>(json, "minDeviation");
    band.severity = json::required<LeakSeverity>(json, "severity");
}

} // namespace oxa
