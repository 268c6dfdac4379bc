import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// One toast: the tone's glyph, the title, the message when there is one, and a close button,
// at most 360 wide, on the surface at 0.96 with a tone-coloured outline and a soft shadow.
Item {
    id: root

    // {id, tone, title, message?, duration}.
    property var toast: ({ tone: "info", title: "" })

    signal dismissed()

    readonly property color accentColor: ({ info: AppTheme.info, success: AppTheme.accent, warning: AppTheme.warning,
                                            error: AppTheme.danger })[toast.tone] || AppTheme.info
    readonly property bool hasMessage: toast.message !== undefined && toast.message !== null && toast.message.length > 0

    // The text column takes all the width a toast may have.
    implicitWidth: 360
    implicitHeight: row.implicitHeight + 20

    UXSoftShadow {
        anchors.fill: box
        blur: 18
        offsetY: 8
        cornerRadius: 10
        color: AppTheme.panelShadow
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.alpha(AppTheme.surface, 0.96)
        border.color: AppTheme.alpha(root.accentColor, 0.56)
        border.width: 1
        // A click on the toast stays on the toast, as on a panel of its own.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: AppTheme.spacingSnug
        spacing: AppTheme.spacingRegular

        UXIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            icon: UXVocabulary.feedbackToneIcon(root.toast.tone)
            size: AppTheme.iconStandard
            color: root.accentColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: AppTheme.spacingTiny

            Text {
                Layout.fillWidth: true
                text: root.toast.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: AppTheme.textPrimary
            }
            UXReadingText {
                Layout.fillWidth: true
                visible: root.hasMessage
                readingStyle: "supporting"
                text: root.hasMessage ? root.toast.message : ""
                color: AppTheme.textSecondary
            }
        }
        T.AbstractButton {
            objectName: "toastClose"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 34
            implicitHeight: 34
            // A toast never takes the keyboard focus.
            focusPolicy: Qt.NoFocus
            contentItem: Item {
                UXIcon {
                    anchors.centerIn: parent
                    icon: "x"
                    size: AppTheme.iconStandard
                    color: AppTheme.textMuted
                }
            }
            onClicked: root.dismissed()
            Accessible.role: Accessible.Button
            Accessible.name: UXVocabulary.dismiss
            Accessible.onPressAction: if (enabled) clicked()
        }
    }

    // Read once as its title and message; the close button stays a button of its own.
    UXSpokenElement {
        name: root.hasMessage ? root.toast.title + ". " + root.toast.message : root.toast.title
        role: Accessible.AlertMessage
    }
}
