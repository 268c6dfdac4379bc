import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// A modal alert over the window: a title, a message and one or two buttons. Escape closes it
// (the cancel button's role).
T.Popup {
    id: root

    property string title
    property string message
    property string primaryTitle
    // "danger" for a destructive confirmation.
    property string primaryStyle: "primary"
    // "" for a single button.
    property string secondaryTitle
    property bool isBusy: false
    signal primaryTriggered()
    signal secondaryTriggered()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    padding: AppTheme.spacingWide
    width: 420
    // A template popup has no size of its own: the content's, with the padding around it.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        radius: AppTheme.radiusDialog
        color: AppTheme.surfaceRaised
        border.color: AppTheme.border
    }

    contentItem: ColumnLayout {
        spacing: AppTheme.spacingRegular

        Text {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: AppTheme.spacingCompact
            spacing: AppTheme.spacingSnug

            UXActivityIndicator {
                visible: root.isBusy
                running: root.isBusy
            }
            UXActionButton {
                objectName: "alertSecondaryButton"
                visible: root.secondaryTitle.length > 0
                title: root.secondaryTitle
                style: "secondary"
                onClicked: root.secondaryTriggered()
            }
            UXActionButton {
                objectName: "alertPrimaryButton"
                visible: root.primaryTitle.length > 0
                title: root.primaryTitle
                style: root.primaryStyle
                onClicked: root.primaryTriggered()
            }
        }
    }
}
