import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "introLeaks" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 900
    flow: onboardingSamples.introLeaks
}
