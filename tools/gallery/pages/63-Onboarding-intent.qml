import QtQuick
import OXAPoker

// The onboarding as the player sees it, on the "intent" sample flow.
OnboardingFlowView {
    implicitWidth: 1280
    implicitHeight: 900
    flow: onboardingSamples.intent
}
