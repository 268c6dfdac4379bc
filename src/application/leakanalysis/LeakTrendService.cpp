#include "application/leakanalysis/LeakTrendService.h"

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "support/Json.h"
#include "support/ParallelPieces.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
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

// The days a period closes after: each drill session's, and the day of the hand each progress
// episode of the leak was measured up to (where it was found, or came back), so that no period
// pools hands from before a baseline with hands judged against it.
std::set<int64_t> closingDays(const TrendTrainingDays& training, const Leak& leak, const std::vector<Date>& dayDates) {
    std::set<int64_t> days = training.dayIndices;
    if (!leak.progress) return days;
    for (const LeakProgressEpisode& episode : leak.progress->episodes)
        if (const auto day = LeakTrendPeriodPolicy::dayIndexHolding(dayDates, episode.baselineDate)) days.insert(*day);
    return days;
}

// The hands each progress episode was measured up to, oldest first. A day that goes on after one
// is cut there, so that the spots judged against a baseline never share a period with the spots
// it was measured on, even on the day the leak was found.
std::vector<Date> baselineCuts(const Leak& leak) {
    std::vector<Date> cuts;
    if (leak.progress)
        for (const LeakProgressEpisode& episode : leak.progress->episodes) cuts.push_back(episode.baselineDate);
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Whether a baseline lies between two hands in time order: at or after the earlier, before the later.
bool cutBetween(const std::vector<Date>& cuts, Date earlier, Date later) {
    const auto next = std::lower_bound(cuts.begin(), cuts.end(), earlier);
    return next != cuts.end() && *next < later;
}

// A kept trend serves only the zone and the cuts its days were made with.
std::string keptDaysKey(const std::string& zone, const std::vector<Date>& cuts) {
    std::string key = zone;
    for (const Date cut : cuts) key += fmt::format("|{}", cut.secondsSinceReferenceDate);
    return key;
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

// A trend over the facts as measured at one revision of them: the days as the calendar's zone
// cuts them, and the pooled result of each period.
struct FactsTrend {
    struct Day {
        ScopeFactsMeasurement::PositionRange positions;
        Date firstHand;
        Date lastHand;
        LeakTrendDay counted;
    };
    struct Period {
        LeakTrendPeriodPolicy::DayRange days;
        int64_t sampleSize = 0;
        int64_t eventCount = 0;
        double value = 0;
    };
    std::vector<Day> days;
    std::vector<Period> periods;
};

// Measuring a trend reads every hand's facts, so it is kept with them under the facts' revision
// (which moves with any stored hand) and this name; it serves a later call for the same calendar
// zone while the completed drills group the days into the same periods. The catalogue's
// definitions are the file's to check: kept results go when they change.
std::string keptTrendName(const std::string& leakId) { return "leak-trend/" + leakId; }

std::string keptText(const FactsTrend& trend, const std::string& zone) {
    Json days = Json::array();
    for (const FactsTrend::Day& day : trend.days)
        days.push_back(Json::array({day.positions.first, day.positions.second, day.firstHand.secondsSinceReferenceDate,
                                    day.lastHand.secondsSinceReferenceDate, day.counted.sampleSize,
                                    day.counted.eventCount}));
    Json periods = Json::array();
    for (const FactsTrend::Period& period : trend.periods)
        periods.push_back(Json::array({period.days.lowerBound, period.days.upperBound, period.sampleSize,
                                       period.eventCount, period.value}));
    return json::dump(Json{{"zone", zone}, {"days", std::move(days)}, {"periods", std::move(periods)}});
}

// The days must cover positions from 0 one after another, as they were cut; whether they end
// where the facts do is for a reader of the facts to check.
std::optional<FactsTrend> fromKeptText(const std::string& text, const std::string& zone) {
    try {
        const Json document = json::parse(text);
        if (document.at("zone").get<std::string>() != zone) return std::nullopt;
        FactsTrend trend;
        for (const Json& day : document.at("days")) {
            trend.days.push_back({{day.at(0).get<size_t>(), day.at(1).get<size_t>()},
                                  Date{day.at(2).get<double>()},
                                  Date{day.at(3).get<double>()},
                                  {day.at(4).get<int64_t>(), day.at(5).get<int64_t>()}});
            const auto& [first, end] = trend.days.back().positions;
            const size_t previousEnd = trend.days.size() > 1 ? trend.days[trend.days.size() - 2].positions.second : 0;
            if (first != previousEnd || first >= end) return std::nullopt;
        }
        for (const Json& period : document.at("periods")) {
            trend.periods.push_back({{period.at(0).get<int64_t>(), period.at(1).get<int64_t>()},
                                     period.at(2).get<int64_t>(),
                                     period.at(3).get<int64_t>(),
                                     period.at(4).get<double>()});
            const auto& days = trend.periods.back().days;
            if (days.lowerBound < 0 || days.lowerBound >= days.upperBound ||
                days.upperBound > static_cast<int64_t>(trend.days.size()))
                return std::nullopt;
        }
        return trend;
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
    const std::vector<Date> cuts = baselineCuts(*leak);
    std::vector<std::vector<ParsedHand>> dayHands;
    dayHands.reserve(handsByDay.size());
    for (auto& [start, day] : handsByDay) {
        dayHands.emplace_back();
        for (auto& hand : day) {
            if (!dayHands.back().empty() && cutBetween(cuts, dayHands.back().back().timestamp, hand.timestamp))
                dayHands.emplace_back();
            dayHands.back().push_back(std::move(hand));
        }
    }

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
    const auto groups = LeakTrendPeriodPolicy::groups(days, closingDays(training, *leak, dayDates), minimumSample);

    LeakTrend result{leakId, leak->sampleKind, leak->targetBounds, minimumSample, {}, {}};
    for (const auto& group : groups) result.periods.push_back(makePeriod(group, dayHands, dayResults, *spec, scope));

    result.trainingMarkers = trendTrainingMarkers(training, groups);
    return result;
}

void LeakTrendService::keepTrends(const std::vector<Leak>& leaks, const AnalysisScope& scope,
                                  const ScopeFactsMeasurement::DayPieces& pieces) const {
    if (!handFacts_) return;
    const std::shared_ptr<const ScopeHandFacts> facts = handFacts_->facts(scope);
    std::vector<std::pair<const Leak*, LeakSpec>> kept;
    for (const Leak& leak : leaks)
        if (auto spec = measuring_->spec(leak.leakId); spec && pieces.coverEveryHand(*facts, *spec))
            kept.emplace_back(&leak, std::move(*spec));
    // Side by side: each leak's days are added up and its periods measured on their own.
    forEachPiece(kept.size(), [&](size_t at) { trendOverFacts(*kept[at].first, kept[at].second, scope, &pieces); });
}

std::optional<LeakTrend> LeakTrendService::trendOverFacts(const Leak& leak, const LeakSpec& spec,
                                                         const AnalysisScope& scope,
                                                         const ScopeFactsMeasurement::DayPieces* pieces) const {
    // A kept trend is looked up by the facts' revision alone: every hand's key is loaded only
    // when the trend is measured.
    const std::string keptName = keptTrendName(leak.leakId);
    const std::string revision = handFacts_->revision(scope);
    const std::vector<Date> cuts = baselineCuts(leak);
    const std::string daysKey = keptDaysKey(calendar_.zoneIdentifier(), cuts);
    std::optional<FactsTrend> kept;
    if (const auto text = handFacts_->keptResult(scope, keptName, revision)) kept = fromKeptText(*text, daysKey);

    const int64_t minimumSample = LeakTrendPeriodPolicy::minimumPeriodSample(spec.retestMinAdditionalSample);
    FactsTrend measured;
    TrendTrainingDays training;
    std::set<int64_t> closing;
    std::vector<LeakTrendPeriodPolicy::Group> groups;
    const auto groupsOf = [&](const std::vector<FactsTrend::Day>& days) {
        std::vector<LeakTrendDay> counted;
        for (const FactsTrend::Day& day : days) counted.push_back(day.counted);
        return LeakTrendPeriodPolicy::groups(counted, closing, minimumSample);
    };
    const auto trainingOver = [&](const std::vector<FactsTrend::Day>& days) {
        std::vector<Date> dayDates;
        for (const FactsTrend::Day& day : days) dayDates.push_back(day.firstHand);
        training = trendTrainingDays(*drillRepository_, leak.leakId, scope, dayDates);
        closing = closingDays(training, leak, dayDates);
    };
    const auto sameDays = [](const std::vector<LeakTrendPeriodPolicy::Group>& groups,
                             const std::vector<FactsTrend::Period>& periods) {
        return std::equal(groups.begin(), groups.end(), periods.begin(), periods.end(),
                          [](const auto& group, const auto& period) { return group.dayIndices == period.days; });
    };

    bool periodsKept = false;
    if (kept) {
        measured.days = kept->days;
        trainingOver(measured.days);
        groups = groupsOf(measured.days);
        periodsKept = sameDays(groups, kept->periods);
        if (periodsKept) measured.periods = std::move(kept->periods);
    }
    if (!periodsKept) {
        const std::shared_ptr<const ScopeHandFacts> facts = handFacts_->facts(scope);
        // The kept days serve only the facts they were measured over: hands stored since it was
        // looked up, or days that end elsewhere, have the days worked out again.
        const size_t keptEnd = kept && !kept->days.empty() ? kept->days.back().positions.second : 0;
        if (!kept || facts->revision() != revision || keptEnd != facts->size()) {
            // Days as runs of positions with the same local start, oldest first, cut after the
            // hand each baseline was measured up to.
            measured.days.clear();
            const std::vector<HandFactsKey>& keys = facts->keys(); // ascending time, as detection measures
            std::optional<Date> currentDay;
            Date nextDay;
            for (size_t position = 0; position < keys.size(); ++position) {
                const Date at = keys[position].timestamp;
                if (currentDay && at < nextDay && cutBetween(cuts, measured.days.back().lastHand, at)) {
                    measured.days.push_back({{position, position + 1}, at, at, {}});
                    continue;
                }
                // Times ascend: one before the next day's start is of the current day.
                if (!currentDay || !(at < nextDay)) {
                    const Date day = calendar_.startOfDay(at);
                    if (!currentDay || *currentDay != day) {
                        currentDay = day;
                        nextDay = calendar_.startOfNextDay(day);
                        measured.days.push_back({{position, position + 1}, at, at, {}});
                        continue;
                    }
                }
                measured.days.back().positions.second = position + 1;
                measured.days.back().lastHand = at;
            }
            trainingOver(measured.days);
        }
        std::vector<ScopeFactsMeasurement::PositionRange> dayRanges;
        for (const FactsTrend::Day& day : measured.days) dayRanges.push_back(day.positions);
        const ScopeFactsMeasurement measurement(*factsMeasurer_, facts, scope.heroUsername);
        const auto ranges = measurement.measureRanges(
            spec, dayRanges,
            [&](const std::vector<LeakMeasurer::Measurement>& dayResults) {
                for (size_t day = 0; day < dayResults.size(); ++day)
                    measured.days[day].counted = {dayResults[day].result.sampleSize, dayResults[day].result.eventCount};
                groups = groupsOf(measured.days);
                std::vector<ScopeFactsMeasurement::PositionRange> unions;
                for (const auto& group : groups)
                    unions.emplace_back(static_cast<size_t>(group.dayIndices.lowerBound),
                                        static_cast<size_t>(group.dayIndices.upperBound));
                return unions;
            },
            scope.heroUsername, pieces);
        bool keepable = true;
        measured.periods.clear();
        for (size_t index = 0; index < groups.size(); ++index) {
            const LeakMetricResult& pooled = ranges.unions.at(index).result;
            measured.periods.push_back({groups[index].dayIndices, pooled.sampleSize, pooled.eventCount, pooled.frequency});
            keepable = keepable && std::isfinite(pooled.frequency);
        }
        if (keepable)
            handFacts_->keepResult(scope, keptName, facts->revision(), keptText(measured, daysKey));
    }

    LeakTrend result{leak.leakId, leak.sampleKind, leak.targetBounds, minimumSample, {}, {}};
    for (size_t index = 0; index < groups.size(); ++index) {
        const FactsTrend::Period& period = measured.periods.at(index);
        const FactsTrend::Day& first = measured.days.at(static_cast<size_t>(period.days.lowerBound));
        const FactsTrend::Day& last = measured.days.at(static_cast<size_t>(period.days.upperBound) - 1);
        result.periods.push_back(LeakTrendPeriod{first.firstHand, last.lastHand,
                                                 static_cast<int64_t>(last.positions.second - first.positions.first),
                                                 period.sampleSize, period.eventCount, period.value,
                                                 groups[index].isBelowMinimumSample});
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
