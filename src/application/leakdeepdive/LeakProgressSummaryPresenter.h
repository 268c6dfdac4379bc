#pragma once

#include "application/leakdeepdive/LeakProgressSummary.h"
#include "domain/leak/Leak.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Condenses a leak's latest progress episode into a LeakProgressSummary. Pure.
namespace LeakProgressSummaryPresenter {

// None when the leak has no progress or no episode. `minAdditionalRetestSample` is the leak definition's
// retestMinAdditionalSample, 0 without a leak definition. `now` is when the texts are read: a
// date of another year is written with its year.
std::optional<LeakProgressSummary> summary(const Leak& leak, int64_t minAdditionalRetestSample, Date now);

// "MMM d" in "en_US_POSIX" in the device's time zone at the time of the call: 4 March gives
// "Mar 4", and "Mar 4, 2025" with the year. Every date a player reads about a leak (the
// dashboard's, the deep dive's summary, chart and plan) is written so, one clock for one moment,
// whatever clock the site wrote its hands in.
std::string shortDateText(Date date, bool withYear = false);
// Whether any of the dates falls in another calendar year than `now`, read as shortDateText
// reads them: every date shown beside them then carries its year, so dates of one year never
// read as this year's and dates across years never read as one year's.
bool needsYear(const std::vector<Date>& dates, Date now);

std::string_view badgeText(LeakProgressVerdict verdict);
LeakProgressTone tone(LeakProgressVerdict verdict);

// The larger gap sits at 0.375, a gap of 0 at 1.0, the smaller gap in proportion between.
LeakProgressTrack trackPositions(double baselineGap, std::optional<double> currentGap);

// The absolute share in percent, rounded half away from zero; 0 for none or a share that is
// not finite, and bounded so that a vanishing baseline gap cannot overflow.
int64_t percentOfShare(std::optional<double> share);
// How far a gap moved from `baselineGap` to `currentGap`: the percent of the share the gap
// closed or widened by ("43%"), or, when that passes 100 % (the gap more than doubled, as a gap
// near zero does at the least move), the points it moved by ("1.0 pts").
std::string gapChangeAmount(double baselineGap, std::optional<double> currentGap, std::optional<double> share);

} // namespace LeakProgressSummaryPresenter

} // namespace oxa
