import QtQuick
import OXAPoker

// The dictation failures' cards, as the standalone notices show them, 360 wide.
Rectangle {
    color: AppTheme.background
    implicitWidth: 440
    implicitHeight: column.implicitHeight + 80
    Column {
        id: column
        x: 40
        y: 40
        spacing: 24
        Repeater {
            model: coachSamples.failures
            OxaLayerStandaloneNotices { required property var modelData; coach: modelData }
        }
    }
}
