/*
 * Builds three authored dashboard pages and hands them to QML as plain data. One catalogue
 * supplies up to four leak specs; sampleSnapshot makes a measured leak from each, and compose runs
 * the snapshot through the page's composer and turns the model into JSON and then a QVariant. The
 * forming and the populated page use the same specs and frequencies and differ in their sample
 * sizes. The finished map is set once on the engine's root context.
 */
#include "DashboardSample.h"

#include "app/dashboard/DashboardHomePageContent.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/dashboard/DashboardHomeComposer.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakdeepdive/LeakWorkflowProvider.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

using namespace oxa;

// A stored cash leak of the hero at `frequency`, over `sampleSize` spots.
Leak sampleLeak(const LeakSpec& spec, double frequency, int64_t sampleSize) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    // A limp from the cutoff, so the hero card's example hand reads as a real one.
    spot.street = Street::preflop;
    spot.heroActionType = ActionType::call;
    spot.heroPosition = Position::co;
    spot.heroCards = {Card{Rank::king, Suit::hearts}, Card{Rank::ten, Suit::hearts}};
    spot.potBeforeDecisionBB = 2.5;
    // Seconds counted from the start of 2001 in UTC. compose passes the same instant as its date,
    // so the leak is zero days old on the page.
    const Date detected{788'918'400}; // 2026-01-01
    return Leak(Uuid::random(), std::nullopt, "PatTheShark", GameFormat::cash, spec.id, LeakLifecycle::new_,
                LeakFixState::awareness, detected, detected, 0.8, LeakSeverity::high, 4.2, frequency,
                LeakTargetBounds{spec.threshold.minExpected, spec.threshold.maxExpected}, sampleSize,
                LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// A cash snapshot whose focus plan ranks the leaks in order; `sampleFactor` times each
// leak's minimum sample decides whether the read is actionable or still forming.
DashboardSnapshot sampleSnapshot(const std::vector<LeakSpec>& specs, double sampleFactor) {
    DashboardSnapshot snapshot;
    snapshot.scope = AnalysisScope("PatTheShark", GameFormat::cash);
    snapshot.heroUsername = "PatTheShark";
    snapshot.gameFormat = GameFormat::cash;
    snapshot.availableGameFormats = {GameFormat::cash, GameFormat::tournament};
    snapshot.hasAnyData = true;
    snapshot.totalHands = 2'480;
    snapshot.importedHands = 2'480;
    snapshot.importedSessions = 31;
    double score = 100;
    for (const LeakSpec& spec : specs) {
        // Puts the measured frequency outside the expected band. With a maximum of 30 the leak
        // reads 42; a maximum of 0, or of 100 and more, leaves no top to exceed, so a minimum of
        // 60 gives 30, below the band.
        const double above = spec.threshold.maxExpected > 0 && spec.threshold.maxExpected < 100
                                 ? spec.threshold.maxExpected + 12
                                 : spec.threshold.minExpected / 2;
        // The floor of 20 keeps a spec with a tiny or zero minimum from getting an empty sample. A
        // minimum of 50 gives 60 spots at factor 1.2 and 150 at 3.0; a minimum of 10 counts as 20
        // and gives 24 and 60.
        const auto sample = static_cast<int64_t>(static_cast<double>(std::max<int64_t>(spec.threshold.minSample, 20)) *
                                                 sampleFactor);
        Leak leak = sampleLeak(spec, above, sample);
        snapshot.drillAvailabilityByLeakID[spec.id] = DrillAvailability{12, 12, true, std::nullopt};
        snapshot.allLeaks.push_back(leak);
        // The list above took a copy, so the leak can be moved here and both entries carry the
        // same id. Scores fall 100, 99, 98 and so on, in the order of the specs.
        snapshot.focusPlan.prioritizedLeaks.emplace_back(std::move(leak), score--);
    }
    return snapshot;
}

QVariant compose(const DashboardHomeComposer& composer, const DashboardSetupState& setup,
                 const std::optional<DashboardSnapshot>& snapshot) {
    const auto snapshotState = DashboardSourceState<DashboardSnapshot>::make(snapshot, false, std::nullopt);
    const auto academy = DashboardSourceState<DashboardAcademySource>::empty();
    const auto profile = DashboardSourceState<PlayerProfileReport>::empty();
    const LeakWorkflowProvider workflows{[&](std::string_view id) { return composer.leakCatalog.spec(id); }};
    // Points into the caller's optional, which outlives this call. It is null for the empty page,
    // which then gets no formats either.
    const DashboardSnapshot* current = snapshot ? &*snapshot : nullptr;
    const std::vector<GameFormat> formats = current ? current->availableGameFormats : std::vector<GameFormat>{};
    const DashboardHomeModel model =
        composer.compose(GameFormat::cash, formats, setup, snapshotState, academy, profile, Date{788'918'400},
                         [&](const Leak& leak) { return workflows.workflow(leak, current); });
    return variantFromJson(dashboardHomePageJson(model));
}

} // namespace

void installDashboardSample(QQmlEngine& engine) {
    const BundleLeakResourceLoader loader(ResourceBundle::shared());
    const LeakCatalogService catalog(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
    std::vector<LeakSpec> specs = catalog.implementedSpecs();
    // A catalogue with fewer than four specs gives what it has; an empty one gives snapshots
    // without leaks.
    if (specs.size() > 4) specs.resize(4);
    const DashboardHomeComposer composer{catalog, {}, {}};

    QVariantMap samples;
    samples.insert(QStringLiteral("empty"), compose(composer, DashboardSetupState::needsImport(), std::nullopt));
    samples.insert(QStringLiteral("forming"),
                   compose(composer, DashboardSetupState::ready(), sampleSnapshot(specs, 1.2)));
    samples.insert(QStringLiteral("populated"),
                   compose(composer, DashboardSetupState::ready(), sampleSnapshot(specs, 3.0)));
    engine.rootContext()->setContextProperty(QStringLiteral("dashboardSamples"), samples);
}
