/*
 * Adds up events and opportunities per statistic and context: the sums stand in a vector in
 * first-seen order, while a hash map gives each key's index in it.
 */
#include "domain/grading/GradingObservation.h"

namespace oxa {

size_t GradingObservationSums::KeyHash::operator()(const Key& key) const noexcept {
    return std::hash<GradingContext>{}(key.context) * 31 + static_cast<size_t>(key.stat);
}

void GradingObservationSums::add(const GradingObservation& observation) {
    // The index offered is the slot the next push_back fills; for a known key try_emplace ignores
    // it and returns the existing entry.
    const auto [found, inserted] = at_.try_emplace(Key{observation.stat, observation.context}, sums_.size());
    if (inserted) {
        sums_.push_back(observation);
        return;
    }
    GradingObservation& sum = sums_[found->second];
    sum.events += observation.events;
    sum.opportunities += observation.opportunities;
}

void GradingObservationSums::append(const GradingObservationSums& later) {
    for (const GradingObservation& sum : later.sums_) add(sum);
}

GradingTally GradingObservationSums::tally() const {
    GradingTally tally;
    for (const GradingObservation& sum : sums_) tally.add(sum.stat, sum.context, sum.events, sum.opportunities);
    return tally;
}

} // namespace oxa
