import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "profile" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 1650
    flow: onboardingSamples.profile
}
