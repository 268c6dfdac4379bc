import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "setup" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 1150
    flow: onboardingSamples.setup
}
