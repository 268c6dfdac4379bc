import QtQuick
import QtQuick.Layouts
import OXAPoker

// The profile step's comparison card in its two forms, between the weakness and the tone
// questions of a beginner's survey: the hands agree with the stated weakness, or point
// elsewhere.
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
            coachName: "OXA"
            intro: onboardingSamples.profile.profileIntro
            questions: survey
            payoff: ({ kind: "match", icon: "award", title: "Your hands agree",
                       message: "Calling Too Wide Preflop is your top leak right now. Want to start there?",
                       actionTitle: "Review this leak" })
        }
        OnboardingProfileStep {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            coachName: "OXA"
            intro: onboardingSamples.profile.profileIntro
            questions: survey
            payoff: ({ kind: "mismatch", icon: "search-check", title: "Interesting \u2014 the data sees it differently",
                       message: "You picked \u201cTilt and emotions,\u201d but your hands point more at Calling Too Wide Preflop. Want to see why?",
                       actionTitle: "Show me" })
        }
    }
}
