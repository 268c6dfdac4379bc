/*
 * Chooses between percent and points for a leak's metric and writes values in that format. The
 * functions only add a unit and round for display: a percent value is expected on a 0 to 100
 * scale, as nothing here multiplies it.
 */
#include "application/leakdeepdive/LeakProgressValueFormat.h"

#include "application/leakanalysis/LeakMetricPresenter.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa {

namespace LeakProgressValueFormats {

LeakProgressValueFormat forSpec(const std::optional<LeakSpec>& spec) {
    return LeakMetricPresenter::valueIsShareOfSample(spec) ? LeakProgressValueFormat::percent
                                                           : LeakProgressValueFormat::points;
}

std::string shortText(LeakProgressValueFormat format, double value) {
    return format == LeakProgressValueFormat::percent ? fmt::format("{:.1f}%", value)
                                                      : fmt::format("{:.1f} pts", value);
}

std::string longText(LeakProgressValueFormat format, double value) {
    return format == LeakProgressValueFormat::percent ? fmt::format("{:.1f}%", value)
                                                      : fmt::format("{:.1f} points", value);
}

std::string plainText(LeakProgressValueFormat format, double value) {
    return format == LeakProgressValueFormat::percent ? fmt::format("{:.1f}%", value) : fmt::format("{:.1f}", value);
}

std::string compactText(LeakProgressValueFormat format, double value) {
    const double whole = std::round(value);
    // The test uses the unrounded value, so 25 gives "25" while 24.98, which only rounds to a
    // whole number, gives "25.0".
    const std::string number = whole == value ? fmt::format("{:.0f}", whole) : fmt::format("{:.1f}", value);
    return format == LeakProgressValueFormat::percent ? number + "%" : number;
}

std::string bandText(LeakProgressValueFormat format, double low, double high) {
    // A limit at the end of the 0 to 100 scale is left out, as it excludes nothing. The low end is
    // tested first, so 0 to 100 reads "100% or less".
    if (low <= 0) return compactText(format, high) + " or less";
    if (high >= 100) return compactText(format, low) + " or more";
    return "between " + compactText(format, low) + " and " + compactText(format, high);
}

} // namespace LeakProgressValueFormats

} // namespace oxa
