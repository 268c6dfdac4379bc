#pragma once

#include "domain/leak/LeakSpec.h"

#include <optional>
#include <string>

namespace oxa {

// Whether a leak's metric is a share of its sample (percent) or on another scale (points),
// and the short texts every progress and metric surface writes its numbers with.
enum class LeakProgressValueFormat { percent, points };

namespace LeakProgressValueFormats {

// Percent without a leak definition or for a metric the standard table does not hold.
LeakProgressValueFormat forSpec(const std::optional<LeakSpec>& spec);
// "25.0%" / "3.5 pts".
std::string shortText(LeakProgressValueFormat format, double value);
// "25.0%" / "3.5 points".
std::string longText(LeakProgressValueFormat format, double value);
// "25.0%" / "3.5".
std::string plainText(LeakProgressValueFormat format, double value);
// A whole value without a decimal point, else one decimal: "12%", "12.5%", "13.0%" for 12.96.
std::string compactText(LeakProgressValueFormat format, double value);
// "25% or less", "60% or more", "between 20.5% and 35%".
std::string bandText(LeakProgressValueFormat format, double low, double high);

} // namespace LeakProgressValueFormats

} // namespace oxa
