#pragma once

#include "support/Json.h"

#include <compare>
#include <optional>
#include <string_view>

namespace oxa {

// The severity band of a leak's deviation; ordered low < medium < high.
enum class LeakSeverity { low, medium, high };

std::string_view rawValue(LeakSeverity severity);
std::optional<LeakSeverity> leakSeverityFromRaw(std::string_view raw);
void to_json(Json& json, const LeakSeverity& severity);
void from_json(const Json& json, LeakSeverity& severity);

// One severity step: the band applies from `minDeviation` on. The leak catalogue and the
// grading rulebook share this type and its JSON form.
struct LeakSeverityBand {
    double minDeviation = 0;
    LeakSeverity severity = LeakSeverity::low;

    friend bool operator==(const LeakSeverityBand&, const LeakSeverityBand&) = default;
};

void to_json(Json& json, const LeakSeverityBand& band);
void from_json(const Json& json, LeakSeverityBand& band);

} // namespace oxa
