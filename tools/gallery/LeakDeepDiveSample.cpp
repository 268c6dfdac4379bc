/*
 * Builds the leak page's gallery states from one catalogue spec and sets them on the engine's root
 * context as plain data. The helpers make a leak, its sessions and a snapshot around it;
 * deepDiveSampleView wraps a snapshot for the page, which is then turned into JSON. Progress takes
 * a second path: a leak with an episode and a trend goes to the summary presenter, and its summary
 * goes on to the chart presenter. Dates are offsets from one fixed day, so the pictures do not
 * move with the calendar.
 */
#include "LeakDeepDiveSample.h"

#include "app/dashboard/DashboardDeepDiveContentView.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/leakdeepdive/LeakProgressChartPresenter.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using namespace oxa;

// Seconds counted from the start of 2001, at midnight UTC. The other dates here are whole days and
// hours added to it; 45 days on, for instance, is Feb 15.
const Date deepDiveSampleDay{788'918'400}; // 2026-01-01
// The samples are read a month and a half into the same year, so their dates carry no year.
const Date deepDiveSampleNow{deepDiveSampleDay.secondsSinceReferenceDate + 86'400.0 * 45};
// The clock the sample's hand histories are written in: a site that writes CET.
const ParsedHand::SourceTimeReference deepDiveSampleClock = ParsedHand::Zoned{3600, "CET"};

// A leak measured at `current` (the band's top plus 12 unless given).
Leak deepDiveSampleLeak(const LeakSpec& spec, LeakLifecycle status, std::optional<double> current = std::nullopt) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = Street::preflop;
    spot.heroActionType = ActionType::call;
    spot.heroPosition = Position::co;
    // The spec's band is copied into the leak, so the leak's target and its measured value come
    // from the same thresholds. Without a given value, a band ending at 30 makes the leak read 42.
    return Leak(Uuid::random(), std::nullopt, "PatTheShark", GameFormat::cash, spec.id, status, LeakFixState::awareness,
                deepDiveSampleDay, deepDiveSampleDay, 0.8, LeakSeverity::high, 4.2,
                current.value_or(spec.threshold.maxExpected + 12),
                LeakTargetBounds{spec.threshold.minExpected, spec.threshold.maxExpected}, 240,
                LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// A larger day means an older session: 0 starts on Jan 31 and 4 on Jan 27. Callers that count
// upwards therefore get the newest first.
LeakSessionOccurrence deepDiveSampleSession(int day) {
    LeakSessionOccurrence session;
    session.id = Uuid::random();
    session.title = "PokerStars $0.50/$1 · 6-max";
    // 79'200 seconds is 22:00 UTC, which the sample's clock, an hour ahead, shows as 23:00 on the
    // same date.
    session.startDate = Date{deepDiveSampleDay.secondsSinceReferenceDate + 86'400.0 * (30 - day) + 79'200};
    session.sourceClock = deepDiveSampleClock;
    session.handIds = {Uuid::random()};
    // Varies the numbers so that the rows differ: days 0 to 4 give 180, 187, 194, 201 and 208
    // hands, and 3, 4, 5, 6 and again 3 detections.
    session.handsPlayed = 180 + day * 7;
    session.leakDetections = 3 + day % 4;
    return session;
}

LeakDeepDiveSnapshot deepDiveSampleSnapshot(const LeakCatalogService& catalog, const LeakSpec& spec,
                                            LeakLifecycle status, bool withEvidence) {
    LeakDeepDiveSnapshot snapshot{deepDiveSampleLeak(spec, status), {}, {}, {}, std::nullopt, {}, 3.1, {},
                                  std::nullopt, std::nullopt, true, std::nullopt, false, deepDiveSampleNow};
    // Computed from the leak as it is now. Whoever replaces snapshot.leak afterwards must compute
    // it again.
    snapshot.pattern.metric = LeakMetricPresenter::presentation(snapshot.leak, spec);
    // Without evidence the sessions, the pattern's dimensions and the latest hand to review all
    // stay unset, which is what makes the empty page.
    if (withEvidence) {
        for (int day = 0; day < 5; ++day) snapshot.sessions.push_back(deepDiveSampleSession(day));
        // The front session is the newest, because the loop above adds them from day 0 backwards
        // in time.
        snapshot.latestReviewHandId = snapshot.sessions.front().handIds.front();
        snapshot.latestReviewDecisionPointIndex = 2;
        snapshot.pattern.dimensions = {
            {"position", "Position", {{"CO", "CO", 14, true}, {"BTN", "BTN", 9, false}, {"SB", "SB", 4, false}}},
            {"pot_type", "Pot Type", {{"Limp", "Limp", 18, true}, {"SRP", "SRP", 9, false}}},
            {"preflop_context", "Preflop Context", {{"After Limp", "After Limp", 11, true}}},
        };
    }
    snapshot.resolution = {0, "Goal: review the evidence and complete one focused drill.",
                           "Next check: practice this spot, then check it with new hands", std::nullopt};
    snapshot.context.explanationBullets = {"You call where a raise or a fold keeps your range clear."};
    (void)catalog;
    return snapshot;
}

// Noon leaves twelve hours on either side, so a time zone less than that from UTC still shows the
// intended date. Day 0 is Jan 1, so 6 is Jan 7 and 30 is Jan 31.
Date deepDiveSampleNoon(int days) {
    return Date{deepDiveSampleDay.secondsSinceReferenceDate + 86'400.0 * days + 43'200};
}

// A leak found on Jan 7 at its baseline and checked once since with the verdict, seven sessions
// over the month (three before it was found), and two drills on one day, so that their labels
// take two rows: what the trend and the progress store give the presenters for that verdict.
std::pair<Leak, LeakTrend> deepDiveSampleProgressOf(const LeakSpec& spec, LeakLifecycle status,
                                                    LeakProgressVerdict verdict) {
    const double top = spec.threshold.maxExpected;
    const double baseline = top + 12;
    // Lower is better here, since the leak lies above its band. With a top of 30 the baseline is
    // 42, and the value now is 33 when improving, 49 when getting worse and 41 for the other
    // verdicts, a single point from where it began.
    const double now = verdict == LeakProgressVerdict::improving      ? top + 3
                       : verdict == LeakProgressVerdict::gettingWorse ? top + 19
                                                                      : top + 11;
    Leak leak = deepDiveSampleLeak(spec, status, now);
    LeakProgressEpisode episode;
    episode.baselineDate = deepDiveSampleNoon(6);
    episode.baseline = LeakProgressMeasurement{baseline, 120, 0};
    LeakProgressCheck check;
    // The check falls on the day of the last session below and carries the same value, so the
    // summary and the end of the chart's line agree.
    check.checkedAt = deepDiveSampleNoon(30);
    check.verdict = verdict;
    check.measurement = LeakProgressMeasurement{now, 160, 0};
    check.targetBounds = leak.targetBounds;
    // Only a verdict that came too early still waits for spots; for the others nothing remains.
    check.remainingSample = verdict == LeakProgressVerdict::tooEarly ? 14 : 0;
    check.sampleSinceStart = 160;
    episode.checks = {check};
    leak.progress = LeakProgress{{episode}};

    LeakTrend trend{spec.id, LeakSampleKind::opportunities, leak.targetBounds, 20, {}, {}};
    // Days after the first, each with its value. The sessions at 12 and 19 lie one and two thirds
    // of the way from baseline to now: from 42 to 33 they read 39 and 36, then 34 and 33.
    const std::pair<int, double> sessions[] = {{0, baseline + 2}, {3, baseline - 1}, {6, baseline},
                                               {12, (2 * baseline + now) / 3}, {19, (baseline + 2 * now) / 3},
                                               {26, now + 1}, {30, now}};
    for (const auto& [days, value] : sessions) {
        const int64_t sample = 60;
        // The value is a share in percent, so 42 over 60 spots is 25.2, rounded to 25 events. The
        // period keeps the exact 42 beside it, so the line is drawn from unrounded values.
        const int64_t events = static_cast<int64_t>(std::lround(value * sample / 100));
        trend.periods.push_back({deepDiveSampleNoon(days), deepDiveSampleNoon(days), sample, sample, events, value, false});
    }
    // The two drills are an hour apart at noon and 13:00 on Jan 17.
    trend.trainingMarkers = {{deepDiveSampleNoon(16), 3}, {Date{deepDiveSampleNoon(16).secondsSinceReferenceDate + 3600}, 3}};
    return {std::move(leak), std::move(trend)};
}

// A share near the top (96 %) over a month of sessions whose last two lie a day apart, made by
// the chart presenter: the axis stops at 100 %, close dates keep apart, and with no check since
// the leak was found the then-and-now box waits for one.
std::optional<LeakDeepDiveProgressModel> deepDiveSampleHighShare(const LeakSpec& spec) {
    Leak leak = deepDiveSampleLeak(spec, LeakLifecycle::new_);
    const auto day = [](int days) { return Date{deepDiveSampleDay.secondsSinceReferenceDate + 86'400.0 * days + 43'200}; };
    LeakProgressEpisode episode;
    episode.baselineDate = day(15);
    // The baseline repeats the session of the same day: 77 of 80 spots is 96.25 %.
    episode.baseline = LeakProgressMeasurement{96.2, 80, 77};
    leak.progress = LeakProgress{{episode}};
    LeakTrend trend{spec.id, LeakSampleKind::opportunities, leak.targetBounds, 20, {}, {}};
    // Days and the events among 80 spots: 74 is 92.5 % and 78, the highest, is 97.5 %. The 100.0
    // in the loop keeps the division from dropping the fraction.
    const std::pair<int, int> sessions[] = {{0, 74}, {8, 76}, {15, 77}, {22, 75}, {29, 78}, {30, 77}};
    for (const auto& [days, events] : sessions)
        trend.periods.push_back({day(days), day(days), 80, 80, events, events * 100.0 / 80, false});
    // The fixed 40 stands where the tones below pass the spec's own retest sample, so this chart
    // does not depend on which percentage leak is picked. A leak without a summary gets no chart.
    const auto summary = LeakProgressSummaryPresenter::summary(leak, 40, deepDiveSampleNow);
    if (!summary) return std::nullopt;
    return LeakProgressChartPresenter::progressModel(leak, spec, trend, *summary);
}

DashboardDeepDiveContentView deepDiveSampleView(const LeakCatalogService& catalog, const LeakSpec& spec,
                                                LeakDeepDiveSnapshot snapshot, LeakPrimaryAction action) {
    DashboardDeepDiveContentView view;
    // The snapshot is moved into shared, constant storage, so copies of the view share it and none
    // can change it.
    view.snapshot = std::make_shared<const LeakDeepDiveSnapshot>(std::move(snapshot));
    view.leakDisplayName = catalog.displayName(spec.id);
    view.leakType = LeakDeepDiveCopy::categoryLabel(spec);
    view.selectedFormat = GameFormat::cash;
    view.activeLeakOrdinal = LeakDeepDiveOrdinal{2, 5};
    view.leakSpec = spec;
    view.workflow = LeakWorkflowState{LeakDisplayStatus::new_, action, true,
                                      "Start with a focused drill once you understand the evidence.", std::nullopt};
    // These callbacks do nothing when called. They are set so that the view holds something
    // callable for each, as a live page does.
    view.primaryAction = [] {};
    view.onLearnLesson = [](const std::string&) {};
    view.onBackToDashboard = [] {};
    view.onReviewLatestSpot = [] {};
    view.onReviewSessionSpot = [](const LeakSessionOccurrence&) {};
    view.onRetry = [] {};
    return view;
}

} // namespace

void installLeakDeepDiveSample(QQmlEngine& engine) {
    const BundleLeakResourceLoader loader(ResourceBundle::shared());
    const LeakCatalogService catalog(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
    const std::vector<LeakSpec> specs = catalog.implementedSpecs();
    QVariantMap samples;
    // Without a spec there is nothing to measure, and front() needs an element. The empty map is
    // still set, so pages find the name defined and its states missing.
    if (specs.empty()) {
        engine.rootContext()->setContextProperty(QStringLiteral("deepDiveSamples"), samples);
        return;
    }
    const LeakSpec& spec = specs.front();

    // Neither a snapshot nor an error is set, and that is what the loading state consists of.
    DashboardDeepDiveContentView loading;
    loading.onBackToDashboard = [] {};
    samples.insert(QStringLiteral("loading"), variantFromJson(dashboardDeepDivePageJson(loading)));
    // Copied from the loading view, so it keeps the way back and adds the message and a retry.
    DashboardDeepDiveContentView failed = loading;
    failed.errorMessage = LeakDeepDiveCopy::loadFailureMessage("the account's database could not be read.");
    failed.onRetry = [] {};
    samples.insert(QStringLiteral("error"), variantFromJson(dashboardDeepDivePageJson(failed)));

    LeakDeepDiveSnapshot improving = deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::new_, true);
    // Replaces the plain leak with one that has a baseline and a check, together with the trend
    // made for it. Taking both from one call keeps their dates and values in line.
    std::tie(improving.leak, improving.trend) =
        deepDiveSampleProgressOf(spec, LeakLifecycle::new_, LeakProgressVerdict::improving);
    // The metric was made for the leak just replaced: with a top of 30 it would still tell of 42
    // while the new leak stands at 33.
    improving.pattern.metric = LeakMetricPresenter::presentation(improving.leak, spec);
    samples.insert(QStringLiteral("populated"), variantFromJson(dashboardDeepDivePageJson(deepDiveSampleView(
                                                    catalog, spec, std::move(improving), LeakPrimaryAction::train))));
    // Has the evidence but no progress or trend, unlike the populated page.
    samples.insert(QStringLiteral("returned"),
                   variantFromJson(dashboardDeepDivePageJson(deepDiveSampleView(
                       catalog, spec, deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::recurring, true),
                       LeakPrimaryAction::review))));
    samples.insert(QStringLiteral("empty"),
                   variantFromJson(dashboardDeepDivePageJson(deepDiveSampleView(
                       catalog, spec, deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::new_, false),
                       LeakPrimaryAction::review))));

    QVariantList tones;
    // A verdict for which a presenter gives nothing is skipped, so the list keeps this order but
    // can be shorter than four. A page should go by its length, not by fixed positions.
    for (const LeakProgressVerdict verdict : {LeakProgressVerdict::improving, LeakProgressVerdict::gettingWorse,
                                              LeakProgressVerdict::holding, LeakProgressVerdict::tooEarly}) {
        const auto [leak, trend] = deepDiveSampleProgressOf(spec, LeakLifecycle::new_, verdict);
        const auto summary = LeakProgressSummaryPresenter::summary(leak, spec.retestMinAdditionalSample, deepDiveSampleNow);
        if (!summary) continue;
        const auto progress = LeakProgressChartPresenter::progressModel(leak, spec, trend, *summary);
        if (!progress) continue;
        // One entry carries both parts made from the same leak, so the text and the chart shown
        // together cannot disagree.
        tones.append(variantFromJson(Json{{"summary", *summary}, {"progress", *progress}}));
    }
    samples.insert(QStringLiteral("tones"), tones);
    // A leak measured as a share of its spots, so that its axis is one of percentages.
    const auto share = std::find_if(specs.begin(), specs.end(), [](const LeakSpec& candidate) {
        // The first spec need not be measured in percent, so the whole catalogue is searched. If
        // none is, or its chart cannot be made, highShare is left out of the map and QML reads it
        // as undefined.
        return LeakProgressValueFormats::forSpec(candidate) == LeakProgressValueFormat::percent;
    });
    if (share != specs.end())
        if (const auto progress = deepDiveSampleHighShare(*share))
            samples.insert(QStringLiteral("highShare"), variantFromJson(Json(*progress)));
    engine.rootContext()->setContextProperty(QStringLiteral("deepDiveSamples"), samples);
}
