import QtQuick
import QtQuick.Layouts
import OXAPoker

// The countdown of the question: the caption, the seconds left and a bar of the share of time
// left, green from half the time, amber from a quarter, red below. However narrow, the caption
// and the seconds keep at least 8 points apart: the caption gives way (cut with an ellipsis),
// the seconds never.
Column {
    id: root
    objectName: "drillDecisionWindow"

    // DrillDecisionWindowModel: {label, secondsText, progress}.
    property var model: ({})

    readonly property real progress: model.progress === undefined ? 0 : model.progress
    readonly property color timeColor: progress < 0.25 ? AppTheme.danger
                                       : progress < 0.5 ? AppTheme.warning : AppTheme.accent

    spacing: AppTheme.spacingTiny

    RowLayout {
        width: root.width
        spacing: 0
        Text {
            id: caption
            objectName: "drillDecisionWindowLabel"
            Layout.alignment: Qt.AlignVCenter
            // As wide as its text, narrower (cut with an ellipsis) where the bar is.
            // (Whole points: the layout rounds a width down, which would cut a text of its own width.)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            elide: Text.ElideRight
            text: root.model.label || ""
            font: {
                const f = PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                f.letterSpacing = 0.6
                return f
            }
            color: AppTheme.textMuted
        }
        Item {
            objectName: "drillDecisionWindowSpace"
            Layout.fillWidth: true
            Layout.minimumWidth: 8
            Layout.preferredWidth: 8
        }
        Text {
            id: seconds
            objectName: "drillDecisionWindowSeconds"
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: Math.ceil(implicitWidth)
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
