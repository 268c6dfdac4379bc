import QtQuick
import OXAPoker

// The countdown of the question: the caption, the seconds left and a bar of the share of time
// left, green from half the time, amber from a quarter, red below.
Column {
    id: root
    objectName: "drillDecisionWindow"

    // DrillDecisionWindowModel: {label, secondsText, progress}.
    property var model: ({})

    readonly property real progress: model.progress === undefined ? 0 : model.progress
    readonly property color timeColor: progress < 0.25 ? AppTheme.danger
                                       : progress < 0.5 ? AppTheme.warning : AppTheme.accent

    spacing: AppTheme.spacingTiny

    Item {
        width: root.width
        height: Math.max(caption.implicitHeight, seconds.implicitHeight)
        Text {
            id: caption
            objectName: "drillDecisionWindowLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.label || ""
            font: {
                const f = PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                f.letterSpacing = 0.6
                return f
            }
            color: AppTheme.textMuted
        }
        Text {
            id: seconds
            objectName: "drillDecisionWindowSeconds"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.secondsText || ""
            font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.regular)
            color: root.timeColor
        }
    }
    UXProgressBar {
        objectName: "drillDecisionWindowBar"
        width: root.width
        progress: root.progress
        fillColor: root.timeColor
        trackColor: AppTheme.borderStrong
        barHeight: 6
    }
}
