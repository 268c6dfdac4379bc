/*
 * Ties each severity to its stored string through one table that both directions and the JSON
 * coders share, so changing a string here changes what is written and what can be read back.
 */
#include "domain/leak/LeakSeverity.h"

#include "support/JsonFields.h"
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
OXA_RAW_VALUE_CODERS(LeakSeverity, severityTable, "LeakSeverity")

OXA_JSON_CODERS(LeakSeverityBand, minDeviation, severity)

} // namespace oxa
