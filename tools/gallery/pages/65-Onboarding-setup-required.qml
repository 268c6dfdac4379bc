import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "setupRequired" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 1250
    flow: onboardingSamples.setupRequired
}
