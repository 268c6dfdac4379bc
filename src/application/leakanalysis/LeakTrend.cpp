/*
 * Groups calendar days into trend periods and finds the day a date belongs to. All functions are
 * pure and work on day indices, so the day list and the date list must share one order, oldest
 * first.
 */
#include "application/leakanalysis/LeakTrend.h"

#include <algorithm>

namespace oxa::LeakTrendPeriodPolicy {

int64_t minimumPeriodSample(int64_t retestMinAdditionalSample) {
    return std::max<int64_t>(20, retestMinAdditionalSample / 2);
}

std::vector<Group> groups(const std::vector<LeakTrendDay>& days, const std::set<int64_t>& trainingDayIndices,
                          int64_t minimumSample) {
    std::vector<Group> result;
    const auto dayCount = static_cast<int64_t>(days.size());
    int64_t start = 0;
    while (start < dayCount) {
        int64_t accumulated = 0;
        bool isBelowMinimum = true;
        int64_t end = start; // inclusive
        // With days of 10, 15 and 5 and a minimum of 20, the first group closes at 25 and covers
        // days 0 and 1; day 2 ends the list and forms a group flagged as below the minimum.
        for (;; ++end) {
            accumulated += days[static_cast<size_t>(end)].sampleSize;
            if (accumulated >= minimumSample) {
                isBelowMinimum = false;
                break;
            }
            // The last-day test also keeps the index inside the list.
            if (trainingDayIndices.contains(end) || end == dayCount - 1) break;
        }
        if (accumulated > 0) {
            result.push_back(Group{DayRange{start, end + 1}, isBelowMinimum});
        } else if (!result.empty()) {
            // Days without sample belong to the period before them, which keeps its flag.
            result.back().dayIndices.upperBound = end + 1;
        }
        start = end + 1;
    }
    return result;
}

std::optional<int64_t> lastDayIndex(const std::vector<Date>& dayDates, Date date) {
    // The index is signed, so an empty list starts at -1 and skips the loop.
    for (auto index = static_cast<int64_t>(dayDates.size()) - 1; index >= 0; --index)
        if (dayDates[static_cast<size_t>(index)] < date) return index;
    return std::nullopt;
}

std::optional<int64_t> dayIndexHolding(const std::vector<Date>& dayDates, Date date) {
    for (auto index = static_cast<int64_t>(dayDates.size()) - 1; index >= 0; --index)
        if (!(dayDates[static_cast<size_t>(index)] > date)) return index;
    return std::nullopt;
}

} // namespace oxa::LeakTrendPeriodPolicy
