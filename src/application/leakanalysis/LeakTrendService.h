#pragma once

#include "application/leakanalysis/LeakTrend.h"
#include "application/leakanalysis/LeakTrendCalendar.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/LeakRepository.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakSpec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

class HandFactsSource;
class LeakSpecRegistry;
class LeakMeasurer;
struct LeakMetricEngine;
struct StatsService;

// How one leak's metric moved over time: the scope's hands split into local calendar days,
// days grouped into periods with enough sample, each period measured the way detection
// measures, and a marker after the period in which the player last played before each
// completed drill session. Stateless: every call reads the repositories afresh. With the
// scope's derived hand facts the days are measured over them, each hand read once, instead of
// over the parsed hands.
class LeakTrendService {
public:
    // What the trend needs of the catalogue and the leak measurer.
    class Measuring {
    public:
        virtual ~Measuring() = default;
        // Any status; none for an id the catalogue does not hold.
        virtual std::optional<LeakSpec> spec(const std::string& leakId) const = 0;
        // One definition over the hands, with its own grading tally and snapshot.
        virtual LeakMetricResult measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                         const std::string& heroUsername) const = 0;
    };

    LeakTrendService(std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
                     std::shared_ptr<DrillRepository> drillRepository, const StatsService& statsCalculator,
                     const LeakSpecRegistry& specRegistry, const LeakMetricEngine& metricEngine,
                     LeakTrendCalendar calendar, std::shared_ptr<HandFactsSource> handFacts = nullptr);
    LeakTrendService(std::shared_ptr<HandRepository> handRepository, std::shared_ptr<LeakRepository> leakRepository,
                     std::shared_ptr<DrillRepository> drillRepository, std::shared_ptr<const Measuring> measuring,
                     LeakTrendCalendar calendar);

    // None when the scope has no stored leak with the id or the catalogue no definition for
    // it. Repository and measurement errors reach the caller unchanged; no partial trend.
    std::optional<LeakTrend> trend(const std::string& leakId, const AnalysisScope& scope) const;

    // Keeps the trend of each leak (as it is about to be stored) over the scope's facts, as
    // trend() would measure and keep it, adding its days up from what the analysis counted over
    // them as it worked the facts out: only a day those pieces do not make up (one cut at a
    // baseline) is read. A leak whose pieces do not cover every hand, or that the catalogue does
    // not hold, is left to trend(). Repository and measurement errors reach the caller.
    void keepTrends(const std::vector<Leak>& leaks, const AnalysisScope& scope,
                    const ScopeFactsMeasurement::DayPieces& pieces) const;
    const LeakTrendCalendar& calendar() const { return calendar_; }

    LeakMetricResult measureHands(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                  const AnalysisScope& scope) const;
    // A one-day group reuses its day's result; a longer one is measured on its pooled hands.
    LeakTrendPeriod makePeriod(const LeakTrendPeriodPolicy::Group& group,
                               const std::vector<std::vector<ParsedHand>>& dayHands,
                               const std::vector<LeakMetricResult>& dayResults, const LeakSpec& spec,
                               const AnalysisScope& scope) const;

private:
    // The facts' way: the same periods, the days taken from the facts' times.
    std::optional<LeakTrend> trendOverFacts(const Leak& leak, const LeakSpec& spec, const AnalysisScope& scope,
                                            const ScopeFactsMeasurement::DayPieces* pieces = nullptr) const;

    std::shared_ptr<HandRepository> handRepository_;
    std::shared_ptr<LeakRepository> leakRepository_;
    std::shared_ptr<DrillRepository> drillRepository_;
    std::shared_ptr<const Measuring> measuring_;
    LeakTrendCalendar calendar_;
    std::shared_ptr<HandFactsSource> handFacts_;
    std::shared_ptr<const LeakMeasurer> factsMeasurer_;
};

} // namespace oxa
