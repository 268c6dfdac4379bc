import QtQuick
import QtQuick.Layouts
import OXAPoker

// A confirmation over the screen: title, message, "Cancel" (or the alert's own cancel title)
// and the confirming button, drawn as destructive unless the alert says it is not. Clicking
// outside or pressing Escape cancels. The owner shows it while its state asks and clears that
// state in `cancelled` and `confirmed`.
Rectangle {
    id: root

    // {title, message, confirmTitle, cancelTitle?, isDestructive?}
    property var alert: ({ title: "", message: "", confirmTitle: "" })

    signal cancelled()
    signal confirmed()

    color: AppTheme.alpha(AppTheme.background, 0.72)
    focus: visible

    UXEscapeLayer {
        item: root
        onEscaped: root.cancelled()
    }

    // The backdrop is no control of its own: Escape and Cancel close the dialog for the keyboard
    // and a screen reader.
    MouseArea {
        anchors.fill: parent
        onClicked: root.cancelled()
        Accessible.ignored: true
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(440, root.width - 48)
        height: column.implicitHeight + 48
        radius: AppTheme.radiusDialog
        color: AppTheme.surfaceElevated
        border.width: 1
        border.color: AppTheme.border

        MouseArea { anchors.fill: parent } // a click on the card is not a click outside

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: AppTheme.spacingRegular

            Text {
                objectName: "confirmationTitle"
                Layout.fillWidth: true
                text: root.alert && root.alert.title ? root.alert.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            UXReadingText {
                objectName: "confirmationMessage"
                Layout.fillWidth: true
                readingStyle: "supporting"
                text: root.alert && root.alert.message ? root.alert.message : ""
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: AppTheme.spacingTiny
                spacing: AppTheme.spacingCompact
                Item { Layout.fillWidth: true }
                UXActionButton {
                    objectName: "confirmationCancel"
                    title: root.alert && root.alert.cancelTitle ? root.alert.cancelTitle : SettingsElements.copy.cancelTitle
                    style: "secondary"
                    size: "compact"
                    onClicked: root.cancelled()
                }
                UXActionButton {
                    objectName: "confirmationConfirm"
                    title: root.alert && root.alert.confirmTitle ? root.alert.confirmTitle : ""
                    style: root.alert && root.alert.isDestructive === false ? "primary" : "danger"
                    size: "compact"
                    onClicked: root.confirmed()
                }
            }
        }
    }
}
