import QtQuick
import QtQuick.Layouts
import OXAPoker

// The coach's unprompted suggestion as a floating card: the sparkles and the title with a close
// button, the message, and the moment's action beside "Not now". It knows nothing of the app
// model: the two answers go out as signals. The buttons stand side by side when they fit,
// otherwise one above the other.
Item {
    id: root
    objectName: "oxaProactiveMomentCard"

    // {id, title, message, primaryActionTitle}
    required property var moment
    signal accept()
    signal dismiss()

    readonly property bool actionsStacked: actionsSideBySide.implicitWidth > card.width - 44

    implicitWidth: 420
    implicitHeight: card.implicitHeight

    UXSoftShadow {
        anchors.fill: card
        color: Qt.rgba(0, 0, 0, 0.18)
        blur: 18
        cornerRadius: 14
        offsetY: 8
    }

    UXCard {
        id: card
        objectName: "oxaProactiveMomentSurface"
        width: Math.min(420, root.width)
        variant: "tinted"
        tintBackground: AppTheme.surfaceElevated
        tintBorder: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.34)
        cornerRadius: 14

        ColumnLayout {
            spacing: AppTheme.spacingRoomy

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingRegular

                UXIcon {
                    Layout.alignment: Qt.AlignVCenter
                    icon: "sparkles"
                    size: AppTheme.iconStandard
                    color: AppTheme.accent
                }
                Text {
                    objectName: "oxaProactiveMomentTitle"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.moment ? root.moment.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.poppins(AppTheme.typeTitleSmall, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXIconButton {
                    objectName: "oxaProactiveMomentClose"
                    Layout.alignment: Qt.AlignVCenter
                    iconName: "x"
                    accessibilityLabel: ShellCopy.dismissOxaSuggestion
                    style: "ghost"
                    onClicked: root.dismiss()
                }
            }
            Text {
                objectName: "oxaProactiveMomentMessage"
                Layout.fillWidth: true
                text: root.moment ? root.moment.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
            GridLayout {
                id: actions
                objectName: "oxaProactiveMomentActions"
                columns: root.actionsStacked ? 1 : 2
                columnSpacing: AppTheme.spacingRegular
                rowSpacing: AppTheme.spacingCompact

                UXActionButton {
                    objectName: "oxaProactiveMomentAccept"
                    Layout.alignment: root.actionsStacked ? Qt.AlignLeft : Qt.AlignVCenter
                    title: root.moment ? root.moment.primaryActionTitle : ""
                    style: "primary"
                    size: "compact"
                    onClicked: root.accept()
                }
                UXActionButton {
                    objectName: "oxaProactiveMomentNotNow"
                    Layout.alignment: root.actionsStacked ? Qt.AlignLeft : Qt.AlignVCenter
                    title: ShellCopy.notNow
                    style: "ghost"
                    size: "compact"
                    onClicked: root.dismiss()
                }
            }
        }
    }

    // The natural width of the two buttons side by side, to choose the arrangement.
    Row {
        id: actionsSideBySide
        visible: false
        spacing: AppTheme.spacingRegular
        UXActionButton { title: root.moment ? root.moment.primaryActionTitle : ""; size: "compact" }
        UXActionButton { title: ShellCopy.notNow; size: "compact"; style: "ghost" }
    }
}
