#include "OnboardingSample.h"

#include "app/onboarding/OnboardingFlowViewModel.h"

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
    engine.rootContext()->setContextProperty(QStringLiteral("onboardingSamples"), samples);
}
