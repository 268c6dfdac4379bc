#include "ProfileSample.h"

#include "app/profile/PlayerProfilePageViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

using namespace oxa;

const Date profileSampleNow{788'918'400}; // 2026-01-01

PlayerProfileAreaGrade profileSampleGrade(double gap, bool softSpot, PlayerProfileCloseness closeness,
                                          GradingStanding standing, double score) {
    PlayerProfileAreaGrade grade;
    grade.gap = gap;
    grade.isSoftSpot = softSpot;
    grade.isStrength = closeness == PlayerProfileCloseness::inside;
    grade.closeness = closeness;
    grade.standing = standing;
    grade.rangeLow = 42;
    grade.rangeHigh = 64;
    grade.gaugeScore = score;
    return grade;
}

PlayerProfileReport profileSampleReport(PlayerStyleReadKind kind) {
    using D = PlayerProfileDimensionID;
    PlayerProfileSnapshot current;
    current.heroUsername = "PatTheShark";
    current.gameFormat = GameFormat::cash;
    current.generatedAt = Date{profileSampleNow.secondsSinceReferenceDate - 3 * 3600};
    current.handsAnalyzed = 2'480;
    current.readConfidence = PlayerProfileReadConfidence::developing;
    current.style = PlayerStyleDescriptor(
        kind,
        "You enter plenty of pots but let others set the pace: you call where a raise would take the initiative.",
        "Raise your opens from late position.", true);
    current.dimensions = {
        PlayerProfileDimension(D::aggression, "Aggression", "", 31, 55, 900, 300, "You bet less often than you call.",
                               {}, profileSampleGrade(24, true, PlayerProfileCloseness::far, GradingStanding::below, 31)),
        PlayerProfileDimension(D::initiative, "Initiative", "", 48, 55, 900, 300, "You open about as often as you should.",
                               {}, profileSampleGrade(6, false, PlayerProfileCloseness::close, GradingStanding::below, 48)),
        PlayerProfileDimension(D::rangeWidth, "Range width", "", 52, 55, 900, 300, "Your starting hands sit in the band.",
                               {}, profileSampleGrade(0, false, PlayerProfileCloseness::inside, GradingStanding::inside, 52)),
        PlayerProfileDimension(D::positionalLeverage, "Positional leverage", "", 0, 55, 120, 300,
                               "Play more hands from different seats to rate this area.", {}, std::nullopt),
        PlayerProfileDimension(D::defenseDiscipline, "Defense discipline", "", 70, 55, 600, 300,
                               "You fold to pressure a little too often.", {},
                               profileSampleGrade(14, true, PlayerProfileCloseness::away, GradingStanding::above, 70)),
        PlayerProfileDimension(D::showdownStickiness, "Showdown stickiness", "", 0, 55, 40, 200,
                               "Play more hands that reach showdown to rate this area.", {}, std::nullopt),
    };
    if (!kind.isArchetype()) current.styleReadHandCountdown = kind.fallbackID() ? std::nullopt : std::optional<int64_t>(41);

    PlayerProfileReport report;
    report.current = current;
    PlayerProfileSnapshot previous = current;
    previous.handsAnalyzed = 1'230;
    previous.style = PlayerStyleDescriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::reactiveBattler), "",
                                           "", true);
    report.previous = previous;
    report.revision.revisionCount = 4;
    PlayerStatOpportunityCounts counts(2'480, 2'412, 701, 398, 41, 310, 122, 180, 61, 140, 96, 352);
    report.pokerStatistics = counts;
    report.pokerStatisticTrends = std::map<PlayerStatKind, PlayerStatTrend>{
        {PlayerStatKind::vpip, PlayerStatTrend{{31.5, 30.2, 28.8, 27.6, 26.1}, 400}},
        {PlayerStatKind::pfr, PlayerStatTrend{{14.0, 15.2, 16.1, 17.4, 18.3}, 400}},
        {PlayerStatKind::cbet, PlayerStatTrend{{60, 64, 71, 69}, 40}},
    };
    report.recentMovements = {{D::aggression, "Aggression", 6.4}, {D::defenseDiscipline, "Defense discipline", -2.5},
                              {D::initiative, "Initiative", 1.2}};
    return report;
}

QVariant profileSamplePage(const LeakCatalogService& catalog, const std::optional<PlayerProfileReport>& report,
                           bool isLoading, std::optional<bool> hasAnyData, std::optional<std::string> error) {
    PlayerFocusPlan plan;
    std::vector<LeakSpec> specs = catalog.implementedSpecs();
    if (specs.size() > 2) specs.resize(2);
    std::vector<PrioritizedLeak> leaks;
    std::vector<PlayerFocusItem> items;
    for (const LeakSpec& spec : specs) {
        LeakEvidenceSpot spot;
        spot.handId = Uuid::random();
        spot.heroActionId = Uuid::random();
        Leak leak(Uuid::random(), std::nullopt, "PatTheShark", GameFormat::cash, spec.id, LeakLifecycle::recurring,
                  LeakFixState::awareness, profileSampleNow, profileSampleNow, 0.8, LeakSeverity::high, 4.2, 44,
                  LeakTargetBounds{spec.threshold.minExpected, spec.threshold.maxExpected}, 240,
                  LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
        items.push_back(PlayerFocusItem{"focus-" + spec.id, spec.id, spec.displayName, std::nullopt, std::nullopt});
        leaks.emplace_back(std::move(leak), 1);
    }
    plan = PlayerFocusPlan(std::move(leaks), std::move(items), TrainingState{});
    PlayerProfilePresenterContext context;
    context.footer.lastImportText = "Last import: 5 min. ago · added 120 hands";
    context.helpHero = HelpTooltipContent{"How OXAPoker reads your style.", HelpTopicID("player-profile-overview")};
    context.helpTraits = HelpTooltipContent{"Each area against strong players.", HelpTopicID("player-profile-dimensions")};
    context.helpStatistics = HelpTooltipContent{"Six classic statistics.", HelpTopicID("player-profile-statistics")};
    context.focusPlanPresentation = PlayerFocusPlanPresenter{catalog}.present(plan, 3);
    context.nextMoveActionResolver = [](const PlayerFocusPresentationItem& item) {
        return std::optional(PlayerProfileNextMoveActionModel{"Go to the first drill", item.leakId, true,
                                                              PlayerProfileNextMoveActionKind::train});
    };
    const PlayerProfileScreenModel model = PlayerProfilePresenter::present(
        GameFormat::cash, {GameFormat::cash, GameFormat::tournament}, hasAnyData, report, isLoading, error, context,
        profileSampleNow);
    return variantFromJson(playerProfilePageJson(model, true));
}

} // namespace

void installProfileSample(QQmlEngine& engine) {
    const BundleLeakResourceLoader loader(ResourceBundle::shared());
    const LeakCatalogService catalog(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
    QVariantMap samples;
    samples.insert(QStringLiteral("loading"), profileSamplePage(catalog, std::nullopt, true, std::nullopt, std::nullopt));
    samples.insert(QStringLiteral("empty"), profileSamplePage(catalog, std::nullopt, false, false, std::nullopt));
    samples.insert(QStringLiteral("error"),
                   profileSamplePage(catalog, std::nullopt, false, true, "The profile database could not be read."));
    samples.insert(QStringLiteral("forming"),
                   profileSamplePage(catalog, profileSampleReport(PlayerStyleReadKind::forming()), false, true, {}));
    samples.insert(QStringLiteral("mixed"),
                   profileSamplePage(catalog,
                                     profileSampleReport(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile)),
                                     false, true, {}));
    samples.insert(QStringLiteral("complete"),
                   profileSamplePage(catalog,
                                     profileSampleReport(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::loosePassiveCaller)),
                                     false, true, {}));
    engine.rootContext()->setContextProperty(QStringLiteral("profileSamples"), samples);
}
