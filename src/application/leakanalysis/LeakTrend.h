#pragma once

#include "domain/leak/LeakRetestRecord.h"
#include "domain/leak/LeakTargetBounds.h"
#include "support/Date.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// One period of a leak trend: consecutive calendar days measured together.
struct LeakTrendPeriod {
    Date startDate; // the period's first hand
    Date endDate;   // its last hand
    int64_t handCount = 0;
    int64_t sampleSize = 0;
    int64_t eventCount = 0;
    double value = 0; // the metric's frequency: percent, or percentage points for gap metrics
    bool isBelowMinimumSample = false;

    friend bool operator==(const LeakTrendPeriod&, const LeakTrendPeriod&) = default;
};

// A completed drill session, placed after the period in which the player last played before it.
struct LeakTrendTrainingMarker {
    Date trainedAt;
    int64_t afterPeriodIndex = 0;

    friend bool operator==(const LeakTrendTrainingMarker&, const LeakTrendTrainingMarker&) = default;
};

// How one leak's metric moved over time: periods oldest first, markers by training time.
struct LeakTrend {
    std::string leakId;
    LeakSampleKind sampleKind = LeakSampleKind::opportunities; // of the stored leak
    LeakTargetBounds targetBounds;                               // of the stored leak
    int64_t minimumPeriodSample = 0;
    std::vector<LeakTrendPeriod> periods;
    std::vector<LeakTrendTrainingMarker> trainingMarkers;

    friend bool operator==(const LeakTrend&, const LeakTrend&) = default;
};

// The measured sample of one calendar day.
struct LeakTrendDay {
    int64_t sampleSize = 0;
    int64_t eventCount = 0;
};

// How calendar days are grouped into trend periods.
namespace LeakTrendPeriodPolicy {

// A half-open range of day indices.
struct DayRange {
    int64_t lowerBound = 0;
    int64_t upperBound = 0;

    bool contains(int64_t day) const { return lowerBound <= day && day < upperBound; }
    int64_t count() const { return upperBound - lowerBound; }
    friend bool operator==(const DayRange&, const DayRange&) = default;
};

// Groups cover increasing, adjacent day ranges, each with hands and a positive sample; days
// before the first group belong to none.
struct Group {
    DayRange dayIndices;
    bool isBelowMinimumSample = false;

    friend bool operator==(const Group&, const Group&) = default;
};

// max(20, retestMinAdditionalSample / 2), the division truncating.
int64_t minimumPeriodSample(int64_t retestMinAdditionalSample);

// Runs of days close once they reach the minimum sample, at a boundary (a period never spans
// a drill session, nor the hands a leak was found or came back on and those after them) or at
// the last day. A run without sample joins the group
// before it, or belongs to no group when there is none.
std::vector<Group> groups(const std::vector<LeakTrendDay>& days, const std::set<int64_t>& trainingDayIndices,
                          int64_t minimumSample);

// The greatest index whose date is strictly earlier than the given date.
std::optional<int64_t> lastDayIndex(const std::vector<Date>& dayDates, Date date);
// The greatest index whose date is not later than the given date: the day that holds a hand
// played then, when the dates are the days' first hands.
std::optional<int64_t> dayIndexHolding(const std::vector<Date>& dayDates, Date date);

} // namespace LeakTrendPeriodPolicy

} // namespace oxa
