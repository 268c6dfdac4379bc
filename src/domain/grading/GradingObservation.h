#pragma once

#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingStat.h"
#include "domain/grading/GradingTally.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace oxa {

// One observation as GradingTally::add takes it.
struct GradingObservation {
    GradingStat stat = GradingStat::vpip;
    GradingContext context;
    double events = 0;
    double opportunities = 0;

    friend bool operator==(const GradingObservation&, const GradingObservation&) = default;
};

// Observations added up per statistic and context, each pair where it was first seen. A tally
// reads its contexts in an order that follows the order in which they were first added, so the
// sums of consecutive lists of observations, appended in order, give exactly the tally that the
// observations added one by one give: the same contexts first seen in the same order, and the
// same sums (whole numbers, which add up alike in any order).
class GradingObservationSums {
public:
    void add(const GradingObservation& observation);
    void append(const GradingObservationSums& later);
    GradingTally tally() const;

    bool empty() const { return sums_.empty(); }
    // The sums, first seen first; adding them in this order to empty sums gives these sums.
    const std::vector<GradingObservation>& sums() const { return sums_; }

private:
    struct Key {
        GradingStat stat;
        GradingContext context;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };

    std::vector<GradingObservation> sums_; // first seen first
    std::unordered_map<Key, size_t, KeyHash> at_;
};

} // namespace oxa
