#include "application/leakanalysis/LeakTrendService.h"

#include "LeakAnalysisFakes.h"
#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace oxa {
namespace {

using testing::progressHand;
using testing::progressLeak;
using testing::progressSpec;

// Seconds in a day. Dates are built from seconds, so d * day + 10 * 3600 lies ten hours into day
// d, counted from the reference date.
constexpr double day = 86400;

// Stand-ins for the leak and drill stores: one stored leak and its drill sessions.
class TrendLeakRepository final : public LeakRepository {
public:
    std::optional<Leak> stored;

    // Matches on the id alone and ignores the scope, so asking for an id other than the stored one
    // takes the path of a leak that doesn't exist.
    std::optional<Leak> fetchLeak(const std::string& leakId, const AnalysisScope&) override {
        if (stored && stored->leakId == leakId) return stored;
        return std::nullopt;
    }
    void modifyLeak(const std::string&, const AnalysisScope&, const Mutation&) override { unexpected(); }
    std::vector<Leak> fetchLeaks(const AnalysisScope&) override { unexpected(); }
    std::vector<Leak> fetchActiveLeaks(const AnalysisScope&) override { unexpected(); }
    void saveLeak(const Leak&) override { unexpected(); }
    std::vector<Leak> fetchActiveLeaksForHero(const std::string&, std::optional<GameFormat>) override { unexpected(); }
    std::vector<Leak> fetchLeaksForHero(const std::string&, std::optional<GameFormat>) override { unexpected(); }
    void updateLeak(const Leak&) override { unexpected(); }
    std::vector<Leak> fetchAllLeaks(const AnalysisScope&) override { unexpected(); }
    std::optional<Leak> fetchLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>) override {
        unexpected();
    }
    int64_t deleteLeaks(const std::string&) override { unexpected(); }
    void modifyLeakForHero(const std::string&, const std::string&, std::optional<GameFormat>,
                           const Mutation&) override {
        unexpected();
    }

private:
    // [[noreturn]] lets the overrides above that return a value end without a return statement.
    [[noreturn]] static void unexpected() { throw std::logic_error("the trend called an unexpected operation"); }
};

class TrendDrillRepository final : public DrillRepository {
public:
    std::vector<DrillSession> sessions;
    // While set, the session lookup throws its own exception type, which tells a store failure
    // from a metric failure.
    bool failing = false;

    // The start is the same for each session and only the completion varies, so a marker's date
    // can come from nothing but completedAt. Passing nullopt makes a session that was never
    // completed.
    void addSession(std::optional<Date> completedAt) {
        DrillSession session;
        session.id = Uuid::random();
        session.leakId = "leak.a";
        session.startedAt = Date{0};
        session.completedAt = completedAt;
        sessions.push_back(session);
    }

    std::vector<DrillSession> fetchDrillSessionsForLeak(const std::string& leakId, const AnalysisScope&) override {
        if (failing) throw testing::InjectedFailure("drill sessions failed");
        std::vector<DrillSession> found;
        // Sessions come back in the order they were added, not by date, so a test can hand them
        // over unsorted.
        for (const auto& session : sessions)
            if (session.leakId == leakId) found.push_back(session);
        return found;
    }
    std::vector<DrillSession> fetchDrillSessions(int64_t, const AnalysisScope&) override { unexpected(); }
    void saveDrillSession(const DrillSession&) override { unexpected(); }
    DrillCompletionPersistenceResult completeDrillSession(const DrillSession&, const LeakUpdate&) override {
        unexpected();
    }
    std::vector<DrillSession> fetchDrillSessionsForLeakForHero(const std::string&, const std::string&,
                                                               std::optional<GameFormat>) override {
        unexpected();
    }
    std::vector<DrillSession> fetchRecentDrillSessionsForHero(int64_t, const std::string&,
                                                              std::optional<GameFormat>) override {
        unexpected();
    }

private:
    [[noreturn]] static void unexpected() { throw std::logic_error("the trend called an unexpected operation"); }
};

// Counts like the progress stand-in: "taken" and "missed" hands make the sample.
class TrendMeasuring final : public LeakTrendService::Measuring {
public:
    std::map<std::string, LeakSpec> specs;
    // Gets one entry per successful measurement, in call order, holding the number of hands passed
    // in. It shows whether a result was measured again or reused. Entries pile up over several
    // trends until a test clears them, and the member is mutable because measure() is const.
    mutable std::vector<size_t> measuredHandCounts;
    bool failing = false;

    std::optional<LeakSpec> spec(const std::string& leakId) const override {
        const auto found = specs.find(leakId);
        if (found == specs.end()) return std::nullopt;
        return found->second;
    }
    LeakMetricResult measure(const LeakSpec&, const std::vector<ParsedHand>& hands,
                             const std::string& heroUsername) const override {
        // Throws before anything is recorded, so a refused measurement leaves no entry.
        if (failing) throw std::runtime_error("metric refused");
        EXPECT_EQ(heroUsername, "Hero");
        // The hands of a measurement have to arrive oldest first; equal timestamps pass.
        for (size_t i = 1; i < hands.size(); ++i) EXPECT_LE(hands[i - 1].timestamp, hands[i].timestamp);
        measuredHandCounts.push_back(hands.size());
        LeakMetricResult result;
        for (const auto& hand : hands) {
            if (hand.site == "taken") ++result.eventCount;
            // A hand with another site, such as "none", adds to neither count but is still part of
            // the hand count recorded above.
            if (hand.site == "taken" || hand.site == "missed") ++result.sampleSize;
        }
        // The rate is in percent: 8 events in a sample of 25 give 32.
        result.frequency = LeakMetricResult::rate(result.eventCount, result.sampleSize);
        return result;
    }
};

class LeakTrendServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeHandRepository> hands = std::make_shared<testing::FakeHandRepository>();
    std::shared_ptr<TrendLeakRepository> leaks = std::make_shared<TrendLeakRepository>();
    std::shared_ptr<TrendDrillRepository> drills = std::make_shared<TrendDrillRepository>();
    std::shared_ptr<TrendMeasuring> measuring = std::make_shared<TrendMeasuring>();
    AnalysisScope scope{"Hero", GameFormat::cash};

    void SetUp() override {
        // With this specification the minimum period sample is 20, the number the period sizes in
        // the tests below are chosen around.
        measuring->specs.emplace("leak.a", progressSpec("leak.a", "rate", 0, 20, 20, 40));
        leaks->stored = progressLeak("leak.a", {5, 25}, Date{0}, LeakFixState::awareness, 100,
                                     LeakSampleKind::hands);
    }

    // The zone decides where days are cut. With UTC, hands given the same d and an ordinary hour
    // share a day.
    LeakTrendService service(const char* zone = "UTC") const {
        return LeakTrendService(hands, leaks, drills, measuring, LeakTrendCalendar(zone));
    }

    // `taken` and `missed` hands on day d, from `hour`, one minute apart.
    void play(int d, int taken, int missed, double hour = 10) {
        // The time moves on before each hand, so the first one falls a minute after the hour and
        // the missed hands follow the taken ones. play(0, 2, 3) runs from 10:01 to 10:05, that is
        // from 10 * 3600 + 60 to 10 * 3600 + 300. A second call for the same day needs a later
        // hour, or its hands overlap the first ones.
        double seconds = d * day + hour * 3600;
        for (int i = 0; i < taken; ++i) hands->add(progressHand(seconds += 60, "taken"));
        for (int i = 0; i < missed; ++i) hands->add(progressHand(seconds += 60, "missed"));
    }
    // A hand outside the metric's denominator.
    void playOutside(int d, double hour = 10) { hands->add(progressHand(d * day + hour * 3600, "none")); }
};

TEST_F(LeakTrendServiceTest, AbsentWithoutTheStoredLeakOrItsSpecification) {
    play(0, 10, 20);
    EXPECT_FALSE(service().trend("leak.b", scope));
    // The leak is still stored here; the missing specification alone makes the trend absent.
    measuring->specs.clear();
    EXPECT_FALSE(service().trend("leak.a", scope));
}

TEST_F(LeakTrendServiceTest, AScopeWithoutHandsHasAnEmptyTrend) {
    // A completed session with no played day before it leaves no marker.
    drills->addSession(Date{day});
    const auto trend = service().trend("leak.a", scope);
    ASSERT_TRUE(trend);
    EXPECT_EQ(*trend, (LeakTrend{"leak.a", LeakSampleKind::hands, {5, 25}, 20, {}, {}}));
}

TEST_F(LeakTrendServiceTest, TheMinimumComesFromTheRetestSample) {
    measuring->specs["leak.a"].retestMinAdditionalSample = 45;
    // No hands are needed: the minimum is filled in for an empty trend as well, here 45 / 2
    // rounded down.
    EXPECT_EQ(service().trend("leak.a", scope)->minimumPeriodSample, 22);
}

TEST_F(LeakTrendServiceTest, DaysAccumulateIntoOnePooledPeriod) {
    // The running sample is 5, then 15, then 25, so the minimum of 20 is first reached on the
    // third day and the three days form one period.
    play(0, 1, 4);
    play(1, 5, 5);
    play(2, 2, 8);
    const auto trend = *service().trend("leak.a", scope);

    ASSERT_EQ(trend.periods.size(), 1u);
    const auto& period = trend.periods.front();
    EXPECT_EQ(period.startDate, Date{10 * 3600 + 60});
    EXPECT_EQ(period.endDate, Date{2 * day + 10 * 3600 + 600});
    EXPECT_EQ(period.handCount, 25);
    EXPECT_EQ(period.sampleSize, 25);
    EXPECT_EQ(period.eventCount, 8);
    EXPECT_DOUBLE_EQ(period.value, 32); // pooled 8 of 25, not the mean of 20%, 50% and 20%
    EXPECT_FALSE(period.isBelowMinimumSample);
    // Each day once, then the pooled period once.
    EXPECT_EQ(measuring->measuredHandCounts, (std::vector<size_t>{5, 10, 10, 25}));
}

TEST_F(LeakTrendServiceTest, AOneDayPeriodReusesItsDayResult) {
    play(0, 10, 15);
    play(1, 5, 20);
    const auto trend = *service().trend("leak.a", scope);
    ASSERT_EQ(trend.periods.size(), 2u);
    EXPECT_DOUBLE_EQ(trend.periods[0].value, 40);
    EXPECT_DOUBLE_EQ(trend.periods[1].value, 20);
    // Each day reaches the minimum alone, so its own result serves as the period's and no third or
    // fourth measurement follows.
    EXPECT_EQ(measuring->measuredHandCounts, (std::vector<size_t>{25, 25}));
}

TEST_F(LeakTrendServiceTest, EmptyTrailingDaysCountTheirHands) {
    play(0, 10, 15);
    playOutside(1);
    playOutside(2);
    playOutside(2, 11);
    const auto trend = *service().trend("leak.a", scope);
    ASSERT_EQ(trend.periods.size(), 1u);
    // 25 counted hands and three outside the denominator. The empty days join the closed period,
    // add to its hands and move its end, but leave its sample alone.
    EXPECT_EQ(trend.periods[0].handCount, 28);
    EXPECT_EQ(trend.periods[0].sampleSize, 25);
    EXPECT_EQ(trend.periods[0].endDate, Date{2 * day + 11 * 3600});
    EXPECT_FALSE(trend.periods[0].isBelowMinimumSample);
}

TEST_F(LeakTrendServiceTest, DaysWithoutSampleGiveNoPeriods) {
    playOutside(0);
    playOutside(1);
    // There is no earlier period for these days to join, so they are dropped.
    EXPECT_TRUE(service().trend("leak.a", scope)->periods.empty());
}

TEST_F(LeakTrendServiceTest, ATrainingSessionEndsAPeriodAndIsMarkedAfterIt) {
    play(0, 2, 3);
    play(1, 10, 20);
    // Noon of day 0 closes the run at 5 hands, below the minimum. Without the boundary, both days
    // would pool into one period of 35.
    drills->addSession(Date{day * 0.5}); // after day 0's first hand, before day 1's
    drills->addSession(std::nullopt);      // never completed
    const auto trend = *service().trend("leak.a", scope);

    ASSERT_EQ(trend.periods.size(), 2u);
    EXPECT_TRUE(trend.periods[0].isBelowMinimumSample);
    EXPECT_FALSE(trend.periods[1].isBelowMinimumSample);
    // The second member is the index of the period the marker follows. The session without a
    // completion date adds no marker.
    EXPECT_EQ(trend.trainingMarkers, (std::vector<LeakTrendTrainingMarker>{{Date{day * 0.5}, 0}}));
}

// A thin day the leak was found on, then the hands judged against it 600 days later: pooled
// to reach the minimum, one "session" would run from before the find to after it, and the
// chart would call it both the one the leak was found in and the latest.
TEST_F(LeakTrendServiceTest, TheHandsALeakWasFoundOnEndAPeriod) {
    play(0, 2, 3);
    play(600, 5, 15);
    // The episode's date is the time of day 0's fifth and last hand, and its baseline matches that
    // day's 2 of 5, or 40%.
    leaks->stored->progress =
        LeakProgress{{LeakProgressEpisode{Date{10 * 3600 + 300}, {40, 5, 2}, std::nullopt, std::nullopt, {}, std::nullopt}}};
    const auto trend = *service().trend("leak.a", scope);

    ASSERT_EQ(trend.periods.size(), 2u);
    EXPECT_EQ(trend.periods[0].endDate, Date{10 * 3600 + 300});
    EXPECT_TRUE(trend.periods[0].isBelowMinimumSample);
    EXPECT_EQ(trend.periods[1].startDate, Date{600 * day + 10 * 3600 + 60});
    EXPECT_DOUBLE_EQ(trend.periods[1].value, 25);

    // Without the recorded find the same hands pool into one period of 25, so the cut comes from
    // the episode and not from the gap of 600 days.
    leaks->stored->progress.reset();
    EXPECT_EQ(service().trend("leak.a", scope)->periods.size(), 1u);
}

// On the day the leak was found, the hands after it were judged against its baseline: they make
// a period of their own, which the chart draws as since it was found.
TEST_F(LeakTrendServiceTest, TheDayALeakWasFoundIsCutAfterItsBaseline) {
    play(0, 2, 3);
    // These hands run from 12:01 to 12:20 on the same calendar day, so a split by days alone would
    // keep all 25 together.
    play(0, 5, 15, 12);
    leaks->stored->progress =
        LeakProgress{{LeakProgressEpisode{Date{10 * 3600 + 300}, {40, 5, 2}, std::nullopt, std::nullopt, {}, std::nullopt}}};
    const auto trend = *service().trend("leak.a", scope);

    ASSERT_EQ(trend.periods.size(), 2u);
    EXPECT_EQ(trend.periods[0].startDate, Date{10 * 3600 + 60});
    // The hand played at the very moment of the find stays on the earlier side of the cut.
    EXPECT_EQ(trend.periods[0].endDate, Date{10 * 3600 + 300});
    EXPECT_DOUBLE_EQ(trend.periods[0].value, 40);
    EXPECT_EQ(trend.periods[1].startDate, Date{12 * 3600 + 60});
    EXPECT_EQ(trend.periods[1].sampleSize, 20);
    EXPECT_DOUBLE_EQ(trend.periods[1].value, 25);
}

TEST_F(LeakTrendServiceTest, AnEmptyDayBeforeATrainingSessionBelongsToNoPeriod) {
    playOutside(0);
    play(1, 10, 15);
    drills->addSession(Date{day * 0.5});
    const auto trend = *service().trend("leak.a", scope);
    ASSERT_EQ(trend.periods.size(), 1u);
    // Day 0's hand isn't counted. The session closes a run with no sample and there is no previous
    // period to take it in, so the marker has no period to follow either.
    EXPECT_EQ(trend.periods[0].handCount, 25);
    EXPECT_TRUE(trend.trainingMarkers.empty());
}

// A day counts from its first hand, not from midnight, when a session is placed. The sessions are
// added out of order and the markers are expected by date; two sessions on one day keep a marker
// each.
TEST_F(LeakTrendServiceTest, MarkersFollowTheLastDayPlayedBeforeTheSession) {
    play(0, 10, 15);
    play(1, 10, 15);
    drills->addSession(Date{2 * day + 5});             // after the last day: after its period
    drills->addSession(Date{-1});                      // before the earliest hand: no marker
    drills->addSession(Date{10 * 3600 + 60});          // exactly at day 0's first hand: no day before it
    drills->addSession(Date{day + 10 * 3600 + 120});   // during day 1, after its first hand
    drills->addSession(Date{day + 10 * 3600 + 600});   // later that day as well
    const auto trend = *service().trend("leak.a", scope);
    ASSERT_EQ(trend.periods.size(), 2u);
    EXPECT_EQ(trend.trainingMarkers, (std::vector<LeakTrendTrainingMarker>{
                                         {Date{day + 10 * 3600 + 120}, 1},
                                         {Date{day + 10 * 3600 + 600}, 1},
                                         {Date{2 * day + 5}, 1},
                                     }));
}

TEST_F(LeakTrendServiceTest, DaysFollowTheCalendarsZone) {
    // 23:50 and 00:10 in Berlin (UTC+1 in March 2024): two days there, one day in UTC.
    const Date lateEvening = *parseISO8601("2024-03-05T22:50:00Z");
    const Date afterMidnight = *parseISO8601("2024-03-05T23:10:00Z");
    hands->add(progressHand(lateEvening.secondsSinceReferenceDate, "taken"));
    hands->add(progressHand(afterMidnight.secondsSinceReferenceDate, "missed"));

    service("Europe/Berlin").trend("leak.a", scope);
    // In Berlin each day is measured, then the two pooled, as one hand per day is below the
    // minimum. In UTC both hands share a day, whose result is reused.
    EXPECT_EQ(measuring->measuredHandCounts, (std::vector<size_t>{1, 1, 2}));

    measuring->measuredHandCounts.clear();
    service("UTC").trend("leak.a", scope);
    EXPECT_EQ(measuring->measuredHandCounts, (std::vector<size_t>{2}));
}

TEST_F(LeakTrendServiceTest, ErrorsEndTheTrend) {
    play(0, 10, 15);
    measuring->failing = true;
    EXPECT_THROW(service().trend("leak.a", scope), std::runtime_error);
    // Each switch is turned off before the next one is set, so the expected exception can only
    // come from the source under test.
    measuring->failing = false;
    drills->failing = true;
    EXPECT_THROW(service().trend("leak.a", scope), testing::InjectedFailure);
    drills->failing = false;
    hands->failOn("fetchHands");
    EXPECT_THROW(service().trend("leak.a", scope), testing::InjectedFailure);
}

TEST_F(LeakTrendServiceTest, MeasuresThroughTheLeakMeasurer) {
    const auto measurer = testing::siteMeasurer({progressSpec("leak.a", "site_share", 0, 20, 20, 40)}, {});
    const LeakTrendService real(hands, leaks, drills, measurer.statsCalculator(), measurer.registry(),
                                measurer.metricEngine(), LeakTrendCalendar("UTC"));
    play(0, 10, 15);
    play(1, 2, 8);
    play(2, 8, 2);
    const auto trend = real.trend("leak.a", scope);
    ASSERT_TRUE(trend);
    // Day 0 stands alone with 10 of 25, or 40%. Days 1 and 2 have 10 hands each and pool to 2 + 8
    // = 10 of 20, or 50%; a sample of exactly 20 isn't below the minimum.
    EXPECT_EQ(trend->periods, (std::vector<LeakTrendPeriod>{
                                  {Date{10 * 3600 + 60}, Date{10 * 3600 + 1500}, 25, 25, 10, 40, false},
                                  {Date{day + 10 * 3600 + 60}, Date{2 * day + 10 * 3600 + 600}, 20, 20, 10, 50,
                                   false},
                              }));
    // The catalogue has no definition for another stored leak.
    leaks->stored = progressLeak("leak.b", {0, 20}, Date{0});
    EXPECT_FALSE(real.trend("leak.b", scope));
}

} // namespace
} // namespace oxa
