import QtQuick
import OXAPoker

// The progress card of a share near the top, as the chart presenter makes it: its axis stops
// at 100 %, the dates of sessions a day apart never print over each other, wide and narrow.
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
        LeakProgressCard {
            width: column.width
            model: deepDiveSamples.highShare
        }
        LeakProgressCard {
            width: 560
            model: deepDiveSamples.highShare
        }
    }
}
