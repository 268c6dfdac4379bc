import QtQuick
import QtQuick.Layouts
import OXAPoker

// One bar per day of the streak window, sharing the width equally: a complete day filled
// (more opaque towards the end of the row) and ticked, a pending day dark; each day's label
// above its bar when there are labels.
RowLayout {
    id: root

    // "complete" or "pending", one per day.
    property var dayStates: []
    property var dayLabels: []
    property real barHeight: 80
    property color fillColor: AppTheme.accent
    property color emptyColor: AppTheme.surfaceHover

    readonly property bool hasLabels: dayLabels && dayLabels.length > 0

    spacing: 5

    Repeater {
        model: root.dayStates ? root.dayStates.length : 0
        delegate: ColumnLayout {
            id: day
            required property int index
            readonly property bool isComplete: root.dayStates[index] === "complete"

            objectName: "streakDay" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: AppTheme.spacingTiny
            Accessible.role: Accessible.StaticText
            Accessible.name: DashboardCardText.streakDaySpokenLabel(root.dayLabels, index, isComplete)

            Text {
                objectName: "streakDayLabel"
                visible: root.hasLabels
                Layout.fillWidth: true
                text: DashboardCardText.streakDayLabel(root.dayLabels, day.index)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                elide: Text.ElideRight
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: day.isComplete ? AppTheme.accent : AppTheme.textMuted
                Accessible.ignored: true
            }
            Rectangle {
                objectName: "streakDayBar"
                Layout.fillWidth: true
                Layout.preferredHeight: root.barHeight
                radius: AppTheme.radiusBadge
                color: day.isComplete ? AppTheme.alpha(root.fillColor, DashboardCardText.streakBarOpacity(day.index, root.dayStates.length))
                                      : root.emptyColor
                Accessible.ignored: true

                UXIcon {
                    objectName: "streakDayCheck"
                    visible: day.isComplete
                    anchors.centerIn: parent
                    icon: "check"
                    size: 17
                    color: AppTheme.background
                }
            }
        }
    }
}
