#include "application/leakanalysis/LeakTrendService.h"

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"

#include <algorithm>
#include <map>
#include <set>

namespace oxa {
namespace {

// The production measuring: the catalogue and a leak measurer built from the service's parts.
class TrendMeasuring final : public LeakTrendService::Measuring {
public:
    explicit TrendMeasuring(LeakMeasurer measurer) : measurer_(std::move(measurer)) {}

    std::optional<LeakSpec> spec(const std::string& leakId) const override { return measurer_.registry().spec(leakId); }
    LeakMetricResult measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                             const std::string& heroUsername) const override {
        return measurer_.measure(std::vector<LeakSpec>{spec}, hands, heroUsername).front().result;
    }

private:
    LeakMeasurer measurer_;
};

// The completed drill sessions of the leak, oldest first, each with the day it counts after (the
// last day that started before it, none before the first day), and those days.
struct TrendTrainingDays {
    std::vector<Date> dates;
    std::vector<std::optional<int64_t>> boundaryDays;
    std::set<int64_t> dayIndices;
};

TrendTrainingDays trendTrainingDays(DrillRepository& drills, const std::string& leakId,
                                    const AnalysisScope& scope, const std::vector<Date>& dayDates) {
    TrendTrainingDays training;
    for (const auto& session : drills.fetchDrillSessionsForLeak(leakId, scope))
        if (session.completedAt) training.dates.push_back(*session.completedAt);
    std::sort(training.dates.begin(), training.dates.end());
    for (const Date trainedAt : training.dates) {
        training.boundaryDays.push_back(LeakTrendPeriodPolicy::lastDayIndex(dayDates, trainedAt));
        if (training.boundaryDays.back()) training.dayIndices.insert(*training.boundaryDays.back());
    }
    return training;
}

// A marker after the period that holds each session's day.
std::vector<LeakTrendTrainingMarker> trendTrainingMarkers(const TrendTrainingDays& training,
                                                          const std::vector<LeakTrendPeriodPolicy::Group>& groups) {
    std::vector<LeakTrendTrainingMarker> markers;
    for (size_t i = 0; i < training.dates.size(); ++i) {
        if (!training.boundaryDays[i]) continue;
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const LeakTrendPeriodPolicy::Group& g) {
            return g.dayIndices.contains(*training.boundaryDays[i]);
        });
        if (group == groups.end()) continue;
        markers.push_back(LeakTrendTrainingMarker{training.dates[i], group - groups.begin()});
    }
    return markers;
}

} // namespace

LeakTrendService::LeakTrendService(std::shared_ptr<HandRepository> handRepository,
                                   std::shared_ptr<LeakRepository> leakRepository,
                                   std::shared_ptr<DrillRepository> drillRepository,
                                   const StatsService& statsCalculator, const LeakSpecRegistry& specRegistry,
                                   const LeakMetricEngine& metricEngine, LeakTrendCalendar calendar,
                                   std::shared_ptr<HandFactsSource> handFacts)
    : LeakTrendService(std::move(handRepository), std::move(leakRepository), std::move(drillRepository),
                       std::make_shared<TrendMeasuring>(LeakMeasurer(specRegistry, metricEngine, statsCalculator)),
                       std::move(calendar)) {
    if (handFacts && ScopeFactsMeasurement::measuresInParts(metricEngine)) {
        handFacts_ = std::move(handFacts);
        factsMeasurer_ = std::make_shared<const LeakMeasurer>(specRegistry, metricEngine, statsCalculator);
    }
}

LeakTrendService::LeakTrendService(std::shared_ptr<HandRepository> handRepository,
                                   std::shared_ptr<LeakRepository> leakRepository,
                                   std::shared_ptr<DrillRepository> drillRepository,
                                   std::shared_ptr<const Measuring> measuring, LeakTrendCalendar calendar)
    : handRepository_(std::move(handRepository)), leakRepository_(std::move(leakRepository)),
      drillRepository_(std::move(drillRepository)), measuring_(std::move(measuring)), calendar_(std::move(calendar)) {}

std::optional<LeakTrend> LeakTrendService::trend(const std::string& leakId, const AnalysisScope& scope) const {
    const auto leak = leakRepository_->fetchLeak(leakId, scope);
    if (!leak) return std::nullopt;
    const auto spec = measuring_->spec(leakId);
    if (!spec) return std::nullopt;
    if (handFacts_) return trendOverFacts(*leak, *spec, scope);

    auto hands = handRepository_->fetchHands(HandAnalysisQuery{scope});
    std::stable_sort(hands.begin(), hands.end(),
                     [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp < b.timestamp; });

    // Days keyed by their local start, oldest first; each keeps its hands in time order.
    std::map<Date, std::vector<ParsedHand>> handsByDay;
    for (auto& hand : hands) handsByDay[calendar_.startOfDay(hand.timestamp)].push_back(std::move(hand));
    std::vector<std::vector<ParsedHand>> dayHands;
    dayHands.reserve(handsByDay.size());
    for (auto& [start, day] : handsByDay) dayHands.push_back(std::move(day));

    std::vector<LeakMetricResult> dayResults;
    std::vector<LeakTrendDay> days;
    std::vector<Date> dayDates;
    for (const auto& day : dayHands) {
        dayResults.push_back(measureHands(*spec, day, scope));
        days.push_back(LeakTrendDay{dayResults.back().sampleSize, dayResults.back().eventCount});
        dayDates.push_back(day.front().timestamp);
    }

    const TrendTrainingDays training = trendTrainingDays(*drillRepository_, leakId, scope, dayDates);

    const int64_t minimumSample = LeakTrendPeriodPolicy::minimumPeriodSample(spec->retestMinAdditionalSample);
    const auto groups = LeakTrendPeriodPolicy::groups(days, training.dayIndices, minimumSample);

    LeakTrend result{leakId, leak->sampleKind, leak->targetBounds, minimumSample, {}, {}};
    for (const auto& group : groups) result.periods.push_back(makePeriod(group, dayHands, dayResults, *spec, scope));

    result.trainingMarkers = trendTrainingMarkers(training, groups);
    return result;
}

std::optional<LeakTrend> LeakTrendService::trendOverFacts(const Leak& leak, const LeakSpec& spec,
                                                         const AnalysisScope& scope) const {
    const std::shared_ptr<const ScopeHandFacts> facts = handFacts_->facts(scope);
    const std::vector<HandFactsKey>& keys = facts->keys(); // ascending time, as detection measures

    // Days as runs of positions with the same local start, oldest first.
    std::vector<ScopeFactsMeasurement::PositionRange> dayRanges;
    std::vector<Date> dayDates;
    std::optional<Date> currentDay;
    for (size_t position = 0; position < keys.size(); ++position) {
        const Date day = calendar_.startOfDay(keys[position].timestamp);
        if (currentDay && *currentDay == day) {
            dayRanges.back().second = position + 1;
            continue;
        }
        currentDay = day;
        dayRanges.emplace_back(position, position + 1);
        dayDates.push_back(keys[position].timestamp);
    }

    const TrendTrainingDays training = trendTrainingDays(*drillRepository_, leak.leakId, scope, dayDates);
    const int64_t minimumSample = LeakTrendPeriodPolicy::minimumPeriodSample(spec.retestMinAdditionalSample);

    std::vector<LeakTrendPeriodPolicy::Group> groups;
    const ScopeFactsMeasurement measurement(*factsMeasurer_, facts, scope.heroUsername);
    const auto measured = measurement.measureRanges(
        spec, dayRanges,
        [&](const std::vector<LeakMeasurer::Measurement>& dayResults) {
            std::vector<LeakTrendDay> days;
            for (const auto& day : dayResults) days.push_back(LeakTrendDay{day.result.sampleSize, day.result.eventCount});
            groups = LeakTrendPeriodPolicy::groups(days, training.dayIndices, minimumSample);
            std::vector<ScopeFactsMeasurement::PositionRange> unions;
            for (const auto& group : groups)
                unions.emplace_back(static_cast<size_t>(group.dayIndices.lowerBound),
                                    static_cast<size_t>(group.dayIndices.upperBound));
            return unions;
        },
        scope.heroUsername);

    LeakTrend result{leak.leakId, leak.sampleKind, leak.targetBounds, minimumSample, {}, {}};
    for (size_t index = 0; index < groups.size(); ++index) {
        const auto& group = groups[index];
        const size_t first = dayRanges.at(static_cast<size_t>(group.dayIndices.lowerBound)).first;
        const size_t end = dayRanges.at(static_cast<size_t>(group.dayIndices.upperBound) - 1).second;
        const LeakMetricResult& pooled = measured.unions.at(index).result;
        result.periods.push_back(LeakTrendPeriod{keys[first].timestamp, keys[end - 1].timestamp,
                                                 static_cast<int64_t>(end - first), pooled.sampleSize,
                                                 pooled.eventCount, pooled.frequency, group.isBelowMinimumSample});
    }
    result.trainingMarkers = trendTrainingMarkers(training, groups);
    return result;
}

LeakMetricResult LeakTrendService::measureHands(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                const AnalysisScope& scope) const {
    return measuring_->measure(spec, hands, scope.heroUsername);
}

LeakTrendPeriod LeakTrendService::makePeriod(const LeakTrendPeriodPolicy::Group& group,
                                             const std::vector<std::vector<ParsedHand>>& dayHands,
                                             const std::vector<LeakMetricResult>& dayResults, const LeakSpec& spec,
                                             const AnalysisScope& scope) const {
    std::vector<ParsedHand> hands;
    for (int64_t day = group.dayIndices.lowerBound; day < group.dayIndices.upperBound; ++day) {
        const auto& handsOfDay = dayHands.at(static_cast<size_t>(day));
        hands.insert(hands.end(), handsOfDay.begin(), handsOfDay.end());
    }
    // A period's rate comes from its pooled hands, never from an average of its days.
    const LeakMetricResult result = group.dayIndices.count() == 1
                                        ? dayResults.at(static_cast<size_t>(group.dayIndices.lowerBound))
                                        : measureHands(spec, hands, scope);
    return LeakTrendPeriod{
        hands.empty() ? Date::distantPast() : hands.front().timestamp,
        hands.empty() ? Date::distantPast() : hands.back().timestamp,
        static_cast<int64_t>(hands.size()),
        result.sampleSize,
        result.eventCount,
        result.frequency,
        group.isBelowMinimumSample,
    };
}

} // namespace oxa
