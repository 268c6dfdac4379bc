import QtQuick
import OXAPoker

// The leak progress family: the verdict line in each tone (positive, negative, neutral, early)
// and the progress card with its two-row marker chart.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: galleryPage.width - 48
        spacing: 16
        Repeater {
            model: deepDiveSamples.tones
            delegate: LeakProgressVerdictLine {
                required property var modelData
                width: column.width
                summary: modelData.summary
                linkTitle: "Progress"
            }
        }
        LeakProgressCard {
            width: column.width
            model: deepDiveSamples.tones[0].progress
        }
    }
}
