#pragma once

#include "application/leakdeepdive/LeakProgressSummary.h"
#include "application/text/SiteTimestampText.h"
#include "domain/leak/Leak.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Condenses a leak's latest progress episode into a LeakProgressSummary. Pure.
namespace LeakProgressSummaryPresenter {

// None when the leak has no progress or no episode. `minAdditionalRetestSample` is the leak definition's
// retestMinAdditionalSample, 0 without a leak definition.
std::optional<LeakProgressSummary> summary(const Leak& leak, int64_t minAdditionalRetestSample);

// "MMM d" in "en_US_POSIX" in the current time zone: 4 March gives "Mar 4". With the clock of
// the hands the dates stand beside, in that clock instead, so a session is called by the day
// its hands read.
std::string shortDateText(Date date, const std::optional<SiteClock>& clock = std::nullopt);

std::string_view badgeText(LeakProgressVerdict verdict);
LeakProgressTone tone(LeakProgressVerdict verdict);

// The larger gap sits at 0.375, a gap of 0 at 1.0, the smaller gap in proportion between.
LeakProgressTrack trackPositions(double baselineGap, std::optional<double> currentGap);

// The absolute share in percent, rounded half away from zero; 0 for none or a share that is
// not finite, and bounded so that a vanishing baseline gap cannot overflow.
int64_t percentOfShare(std::optional<double> share);

} // namespace LeakProgressSummaryPresenter

} // namespace oxa
