import QtQuick
import QtQuick.Layouts
import OXAPoker

// One step of the fix plan: its round marker (a check when done, else its number), its title
// with the state's badge, and its description. Read aloud as one element, its drawn texts: a done
// step's check stands where its number would, so its number is not read.
RowLayout {
    id: root

    // LeakDeepDivePlanStepModel: {id, number, title, description, state, stateLabel}.
    property var model: ({ number: 1, title: "", description: "", state: "queued", stateLabel: "" })

    readonly property bool isDone: model.state === "done"
    readonly property bool isActive: model.state === "active"
    readonly property color markerOutline: isDone ? AppTheme.accent : isActive ? AppTheme.warning : AppTheme.border
    readonly property color markerFill: isDone ? AppTheme.accent
                                      : isActive ? AppTheme.alpha(AppTheme.warning, 0.16) : AppTheme.surfaceElevated
    readonly property color numberColor: isActive ? AppTheme.warning : AppTheme.textMuted
    // A step to come and one passed without being done read muted; done and current ones do not.
    readonly property color titleColor: isDone || isActive ? AppTheme.textPrimary : AppTheme.textMuted
    readonly property color badgeTone: isDone ? AppTheme.accent : isActive ? AppTheme.warning : AppTheme.textMuted

    spacing: AppTheme.spacingRegular
    UXSpokenElement {}

    Rectangle {
        objectName: "stepMarker"
        Layout.alignment: Qt.AlignTop
        implicitWidth: 26
        implicitHeight: 26
        radius: 13
        color: root.markerFill
        border.width: 1
        border.color: root.markerOutline

        UXIcon {
            objectName: "stepCheck"
            anchors.centerIn: parent
            visible: root.isDone
            icon: "check"
            size: AppTheme.iconStandard
            color: AppTheme.background
        }
        Text {
            objectName: "stepNumber"
            anchors.centerIn: parent
            visible: !root.isDone
            text: String(root.model.number)
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: root.numberColor
        }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: AppTheme.spacingTiny
        RowLayout {
            id: titleRow
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact
            // The title hugs its text so the badge sits right after it, and wraps only when the
            // row is too narrow; a width tied to the row's own width collapsed to nothing.
            TextMetrics {
                id: stepTitleMetrics
                font: stepTitle.font
                text: stepTitle.text
            }
            Text {
                id: stepTitle
                objectName: "stepTitle"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(stepTitleMetrics.advanceWidth) + 1
                text: root.model.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                color: root.titleColor
            }
            UXStatusBadge {
                id: stepBadge
                objectName: "stepBadge"
                text: root.model.stateLabel
                tone: root.badgeTone
                badgeStyle: "filled"
            }
            Item { Layout.fillWidth: true }
        }
        UXReadingText {
            objectName: "stepDescription"
            Layout.fillWidth: true
            readingStyle: "supporting"
            text: root.model.description
            color: AppTheme.textMuted
        }
    }
}
