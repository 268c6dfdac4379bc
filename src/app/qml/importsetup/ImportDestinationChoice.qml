import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// One account offered by the account question: its label and its site, never shown as chosen.
T.AbstractButton {
    id: root

    // {label, siteName}.
    property var title: ({ label: "", siteName: "" })

    hoverEnabled: true
    implicitHeight: content.implicitHeight + 20
    implicitWidth: content.implicitWidth + 24

    background: Rectangle {
        radius: AppTheme.radiusControl
        color: root.hovered ? AppTheme.surfaceHover : AppTheme.surfaceElevated
        border.width: 1
        border.color: AppTheme.border
    }
    contentItem: Item {
        ColumnLayout {
            id: content
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24
            spacing: AppTheme.spacingHair
            Text {
                text: root.title.label
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            Text {
                text: root.title.siteName
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: title.label + " " + title.siteName
    Accessible.onPressAction: if (enabled) clicked()
}
