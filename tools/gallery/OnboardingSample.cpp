#include "OnboardingSample.h"

#include "app/onboarding/OnboardingFlowViewModel.h"
#include "application/copy/OnboardingCopy.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>

using namespace oxa;

void installOnboardingSample(QQmlEngine& engine) {
    QVariantMap samples;
    const auto add = [&](const char* name, const std::function<void(OnboardingFlowViewModel&)>& steps) {
        auto* flow = new OnboardingFlowViewModel(OnboardingFlowServices{}, &engine);
        flow->appear();
        steps(*flow);
        samples.insert(QString::fromLatin1(name), QVariant::fromValue<QObject*>(flow));
    };
    add("introLeaks", [](OnboardingFlowViewModel&) {});
    add("introDrills", [](OnboardingFlowViewModel& flow) { flow.continueIntro(); });
    add("introCoach", [](OnboardingFlowViewModel& flow) {
        flow.continueIntro();
        flow.continueIntro();
    });
    add("intent", [](OnboardingFlowViewModel& flow) { flow.skipIntro(); });
    add("setup", [](OnboardingFlowViewModel& flow) {
        flow.skipIntro();
        flow.choosePath(QStringLiteral("import_hands"));
        flow.setDisplayName(QStringLiteral("Pat"));
    });
    // Continue without a PokerStars screen name.
    add("setupRequired", [](OnboardingFlowViewModel& flow) {
        flow.skipIntro();
        flow.choosePath(QStringLiteral("import_hands"));
        flow.continueFromSetup();
    });
    add("privacy", [](OnboardingFlowViewModel& flow) {
        flow.skipIntro();
        flow.choosePath(QStringLiteral("learn"));
    });
    add("profile", [](OnboardingFlowViewModel& flow) {
        flow.skipIntro();
        flow.choosePath(QStringLiteral("learn"));
        flow.continueFromPrivacy();
        flow.answer(QStringLiteral("experienceLevel"), QStringLiteral("beginner"));
        flow.answer(QStringLiteral("primaryGoal"), QStringLiteral("move_up"));
        flow.answer(QStringLiteral("coachTone"), QStringLiteral("direct"));
    });
    // The profile step's comparison card in its two forms, for the catalogue's first leak, and
    // the step's intro once hands are imported (a comparison needs them).
    const BundleLeakResourceLoader loader(ResourceBundle::shared());
    const LeakCatalogService catalog(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
    const std::vector<LeakSpec> specs = catalog.implementedSpecs();
    if (!specs.empty()) {
        const std::string leak = specs.front().id, name = catalog.displayName(leak);
        samples.insert(QStringLiteral("matchPayoff"),
                       OnboardingFlowViewModel::payoffOf(StatedProfileComparison::Match{leak, name}));
        samples.insert(QStringLiteral("mismatchPayoff"),
                       OnboardingFlowViewModel::payoffOf(StatedProfileComparison::Mismatch{
                           std::string(title(StatedWeakness::tilt, StatedExperienceLevel::beginner)), leak, name}));
    }
    samples.insert(QStringLiteral("importedIntro"), QString::fromUtf8(OnboardingCopy::profileIntro(true).data(),
                                                                      static_cast<qsizetype>(OnboardingCopy::profileIntro(true).size())));
    engine.rootContext()->setContextProperty(QStringLiteral("onboardingSamples"), samples);
}
