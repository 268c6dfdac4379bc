import QtQuick
import QtQuick.Layouts
import OXAPoker

// The profile step's comparison card in its two forms, between the weakness and the tone
// questions of a beginner's survey, after an import: the hands agree with the stated weakness,
// or point elsewhere.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: row.implicitHeight + 64

    readonly property var survey: onboardingSamples.profile.surveyQuestions.slice(3)

    RowLayout {
        id: row
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 32
        OnboardingProfileStep {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            coachName: onboardingSamples.profile.copy.coachName
            intro: onboardingSamples.importedIntro
            questions: survey
            payoff: onboardingSamples.matchPayoff
        }
        OnboardingProfileStep {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            coachName: onboardingSamples.profile.copy.coachName
            intro: onboardingSamples.importedIntro
            questions: survey
            payoff: onboardingSamples.mismatchPayoff
        }
    }
}
