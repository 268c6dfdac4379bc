import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "introCoach" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 1000
    flow: onboardingSamples.introCoach
}
