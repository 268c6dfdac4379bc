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

namespace {

using namespace oxa;

const Date deepDiveSampleDay{788'918'400}; // 2026-01-01

Leak deepDiveSampleLeak(const LeakSpec& spec, LeakLifecycle status) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = Street::preflop;
    spot.heroActionType = ActionType::call;
    spot.heroPosition = Position::co;
    return Leak(Uuid::random(), std::nullopt, "PatTheShark", GameFormat::cash, spec.id, status, LeakFixState::awareness,
                deepDiveSampleDay, deepDiveSampleDay, 0.8, LeakSeverity::high, 4.2, spec.threshold.maxExpected + 12,
                LeakTargetBounds{spec.threshold.minExpected, spec.threshold.maxExpected}, 240,
                LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

LeakSessionOccurrence deepDiveSampleSession(int day) {
    LeakSessionOccurrence session;
    session.id = Uuid::random();
    session.title = "PokerStars $0.50/$1 · 6-max";
    session.startDate = Date{deepDiveSampleDay.secondsSinceReferenceDate - 86'400.0 * day};
    session.handIds = {Uuid::random()};
    session.handsPlayed = 180 + day * 7;
    session.leakDetections = 3 + day % 4;
    return session;
}

LeakDeepDiveSnapshot deepDiveSampleSnapshot(const LeakCatalogService& catalog, const LeakSpec& spec,
                                            LeakLifecycle status, bool withEvidence) {
    LeakDeepDiveSnapshot snapshot{deepDiveSampleLeak(spec, status), {}, {}, {}, std::nullopt, {}, 3.1, {},
                                  std::nullopt, std::nullopt, true, std::nullopt};
    snapshot.pattern.metric = LeakMetricPresenter::presentation(snapshot.leak, spec);
    if (withEvidence) {
        for (int day = 0; day < 5; ++day) snapshot.sessions.push_back(deepDiveSampleSession(day));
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

// The progress section with a chart whose two markers share a date, so their labels take two rows.
LeakDeepDiveProgressModel deepDiveSampleProgress(LeakProgressTone tone, const std::string& badge) {
    LeakProgressChartModel chart;
    chart.beforeLegend = "Before Dec 20";
    chart.sinceLegend = "Since Dec 20";
    chart.targetLegend = "Target zone";
    chart.certaintyLegend = "Certainty";
    chart.footnote = "Each dot is one period of your hands; the band shows how sure the reading is.";
    const double ys[] = {0.78, 0.74, 0.8, 0.62, 0.55, 0.47};
    for (int i = 0; i < 6; ++i)
        chart.points.push_back({i / 5.0, ys[i], ys[i] - 0.08, ys[i] + 0.08, i >= 3});
    chart.markers = {{0.5, "Drill · Dec 20", LeakProgressTone::early}, {0.5, "Lesson · Dec 20", LeakProgressTone::positive}};
    chart.yTicks = {{0, "0%"}, {0.5, "25%"}, {1, "50%"}};
    chart.xTicks = {{0, "Dec 1"}, {0.5, "Dec 16"}, {1, "Dec 31"}};
    chart.targetLow = 0;
    chart.targetHigh = 0.6;
    chart.targetLine = 0.6;
    chart.targetLabel = "Target: 30% or less";
    chart.labels = {{0, "39%"}, {5, "24%"}};
    chart.tone = tone;
    return LeakDeepDiveProgressModel{
        "Progress since you started on it", "Your last 6 periods of hands", badge, tone, chart,
        LeakProgressThenNowModel{"Passive entries", "39%", "24%", "Moving toward the target since Dec 20.", tone}};
}

// A share near the top (96 %) over a month of sessions whose last two lie a day apart, made by
// the chart presenter: the axis stops at 100 %, close dates keep apart, and with no check since
// the leak was found the then-and-now box waits for one.
std::optional<LeakDeepDiveProgressModel> deepDiveSampleHighShare(const LeakSpec& spec) {
    Leak leak = deepDiveSampleLeak(spec, LeakLifecycle::new_);
    const auto day = [](int days) { return Date{deepDiveSampleDay.secondsSinceReferenceDate + 86'400.0 * days + 43'200}; };
    LeakProgressEpisode episode;
    episode.baselineDate = day(15);
    episode.baseline = LeakProgressMeasurement{96.2, 80, 77};
    leak.progress = LeakProgress{{episode}};
    LeakTrend trend{spec.id, LeakSampleKind::opportunities, leak.targetBounds, 20, {}, {}};
    const std::pair<int, int> sessions[] = {{0, 74}, {8, 76}, {15, 77}, {22, 75}, {29, 78}, {30, 77}};
    for (const auto& [days, events] : sessions)
        trend.periods.push_back({day(days), day(days), 80, 80, events, events * 100.0 / 80, false});
    const auto summary = LeakProgressSummaryPresenter::summary(leak, 40);
    if (!summary) return std::nullopt;
    return LeakProgressChartPresenter::progressModel(leak, spec, trend, *summary);
}

DashboardDeepDiveContentView deepDiveSampleView(const LeakCatalogService& catalog, const LeakSpec& spec,
                                                LeakDeepDiveSnapshot snapshot, LeakPrimaryAction action) {
    DashboardDeepDiveContentView view;
    view.snapshot = std::make_shared<const LeakDeepDiveSnapshot>(std::move(snapshot));
    view.leakDisplayName = catalog.displayName(spec.id);
    view.leakType = LeakDeepDiveCopy::categoryLabel(spec);
    view.selectedFormat = GameFormat::cash;
    view.activeLeakOrdinal = LeakDeepDiveOrdinal{2, 5};
    view.leakSpec = spec;
    view.workflow = LeakWorkflowState{LeakDisplayStatus::new_, action, true,
                                      "Start with a focused drill once you understand the evidence.", std::nullopt};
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
    if (specs.empty()) {
        engine.rootContext()->setContextProperty(QStringLiteral("deepDiveSamples"), samples);
        return;
    }
    const LeakSpec& spec = specs.front();

    DashboardDeepDiveContentView loading;
    loading.onBackToDashboard = [] {};
    samples.insert(QStringLiteral("loading"), variantFromJson(dashboardDeepDivePageJson(loading)));
    DashboardDeepDiveContentView failed = loading;
    failed.errorMessage = LeakDeepDiveCopy::loadFailureMessage("the account's database could not be read.");
    failed.onRetry = [] {};
    samples.insert(QStringLiteral("error"), variantFromJson(dashboardDeepDivePageJson(failed)));

    Json populated = dashboardDeepDivePageJson(deepDiveSampleView(
        catalog, spec, deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::new_, true), LeakPrimaryAction::train));
    populated["model"]["hero"]["progress"] = deepDiveSampleProgress(LeakProgressTone::positive, "Improving");
    samples.insert(QStringLiteral("populated"), variantFromJson(populated));
    samples.insert(QStringLiteral("returned"),
                   variantFromJson(dashboardDeepDivePageJson(deepDiveSampleView(
                       catalog, spec, deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::recurring, true),
                       LeakPrimaryAction::review))));
    samples.insert(QStringLiteral("empty"),
                   variantFromJson(dashboardDeepDivePageJson(deepDiveSampleView(
                       catalog, spec, deepDiveSampleSnapshot(catalog, spec, LeakLifecycle::new_, false),
                       LeakPrimaryAction::review))));

    QVariantList tones;
    const std::pair<LeakProgressTone, const char*> verdicts[] = {{LeakProgressTone::positive, "Improving"},
                                                                 {LeakProgressTone::negative, "Getting worse"},
                                                                 {LeakProgressTone::neutral, "Holding"},
                                                                 {LeakProgressTone::early, "Too early"}};
    for (const auto& [tone, badge] : verdicts) {
        Json progress = deepDiveSampleProgress(tone, badge);
        tones.append(variantFromJson(Json{{"summary", {{"badgeText", badge},
                                                      {"tone", progress["tone"]},
                                                      {"changeText", "Gap closed 43%"},
                                                      {"sinceText", "since Dec 20"}}},
                                          {"progress", progress}}));
    }
    samples.insert(QStringLiteral("tones"), tones);
    if (const auto share = deepDiveSampleHighShare(spec)) samples.insert(QStringLiteral("highShare"), variantFromJson(Json(*share)));
    engine.rootContext()->setContextProperty(QStringLiteral("deepDiveSamples"), samples);
}
