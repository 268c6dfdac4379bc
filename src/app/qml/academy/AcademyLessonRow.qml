import QtQuick
import OXAPoker

// One lesson of an open chapter: its status disc, title, duration and the control of its state
// ("Review", "Next up", "Start", or a lock with no action). The row is a coach element.
Item {
    OxaElementModifier {}
    id: root

    // {id, title, state, minutesText, number, action: {title, style, icon} | null, lockedLabel,
    // element}.
    property var model: null
    readonly property var lesson: model || ({})
    readonly property var element: lesson.element || ({})
    readonly property string state_: lesson.state || "available"
    readonly property bool isDoneOrNext: state_ === "done" || state_ === "next"

    signal start()
    signal review()

    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property var oxaCommand: element.oxaCommand || null
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})
    readonly property bool oxaAvailable: element.oxaAvailable === true

    objectName: element.oxaID || "academyLessonRow"
    implicitHeight: Math.max(28, action.implicitHeight) + 28

    Row {
        anchors.fill: parent
        anchors.topMargin: AppTheme.spacingComfortable
        anchors.bottomMargin: AppTheme.spacingComfortable
        spacing: AppTheme.spacingRegular

        Rectangle {
            objectName: "academyLessonDisc"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: AppTheme.radiusDialog
            color: root.isDoneOrNext ? AppTheme.accent : Qt.rgba(AppTheme.textMuted.r, AppTheme.textMuted.g, AppTheme.textMuted.b, 0.22)
            UXIcon {
                anchors.centerIn: parent
                visible: root.isDoneOrNext
                icon: root.state_ === "done" ? "check" : "play"
                size: AppTheme.iconSmall
                color: AppTheme.background
            }
            Text {
                objectName: "academyLessonNumber"
                anchors.centerIn: parent
                visible: !root.isDoneOrNext
                text: root.lesson.number !== undefined ? String(root.lesson.number) : ""
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
        Text {
            objectName: "academyLessonTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - minutes.width - trailing.width - 2 * parent.spacing
            text: root.lesson.title || ""
            elide: Text.ElideRight
            font: PresentationFont.inter(AppTheme.typeLeadLarge, PresentationFont.regular)
            color: root.state_ === "locked" ? AppTheme.textMuted : AppTheme.textPrimary
        }
        Text {
            id: minutes
            anchors.verticalCenter: parent.verticalCenter
            text: root.lesson.minutesText || ""
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        Item {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            width: root.lesson.action ? action.implicitWidth : lock.width
            height: Math.max(action.implicitHeight, lock.height)
            UXActionButton {
                id: action
                objectName: "academyLessonAction"
                visible: !!root.lesson.action
                anchors.verticalCenter: parent.verticalCenter
                title: root.lesson.action ? root.lesson.action.title : ""
                style: root.lesson.action ? root.lesson.action.style : "ghost"
                size: "compact"
                iconName: root.lesson.action ? root.lesson.action.icon : ""
                onClicked: root.state_ === "done" ? root.review() : root.start()
            }
            UXIcon {
                id: lock
                objectName: "academyLessonLock"
                visible: !root.lesson.action
                anchors.verticalCenter: parent.verticalCenter
                icon: "lock"
                size: AppTheme.iconStandard
                color: AppTheme.textMuted
                accessibilityLabel: root.lesson.lockedLabel || ""
            }
        }
    }
}
