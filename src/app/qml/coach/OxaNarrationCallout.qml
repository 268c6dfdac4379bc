import QtQuick
import OXAPoker

// What the coach says about its highlight: at most two centred lines, at most 320 wide, on the
// dark surface with a faint green outline and a soft shadow.
Item {
    id: root

    property string text

    implicitWidth: Math.min(320, Math.ceil(measure.advanceWidth) + 24)
    implicitHeight: label.implicitHeight + 16
    width: implicitWidth
    height: implicitHeight

    TextMetrics {
        id: measure
        font: label.font
        text: root.text
    }
    UXSoftShadow {
        anchors.fill: parent
        cornerRadius: 10
        color: AppTheme.oxaSurfaceShadow
        blur: 10
        offsetY: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.surfaceElevated
        border.width: 1
        border.color: AppTheme.alpha(AppTheme.accent, 0.35)
    }
    Text {
        id: label
        objectName: "narrationText"
        x: 12
        y: 8
        width: root.width - 24
        text: root.text
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        color: AppTheme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
