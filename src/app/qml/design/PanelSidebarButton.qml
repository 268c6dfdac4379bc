import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// One full-width row of a side list: the icon in an 18-wide column and the title (wrapping),
// padded 16 at the sides and 12 above and below; a selected row has the accent icon, primary
// text and a soft accent fill. The whole row is the click area.
T.AbstractButton {
    id: root

    property string title
    // An icon name of the vocabulary. (`icon` is the button template's own.)
    property string iconName
    property bool isSelected

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24

    contentItem: Item {
        RowLayout {
            id: row
            x: 16
            y: 12
            width: parent.width - 32
            spacing: AppTheme.spacingCompact

            Item {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 14
                Layout.alignment: Qt.AlignVCenter
                UXIcon {
                    anchors.centerIn: parent
                    icon: root.iconName
                    size: AppTheme.iconStandard
                    color: root.isSelected ? AppTheme.accent : AppTheme.textSecondary
                }
            }
            Text {
                objectName: "sidebarButtonTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                color: root.isSelected ? AppTheme.textPrimary : AppTheme.textSecondary
            }
        }
    }
    background: Rectangle {
        objectName: "sidebarButtonBackground"
        radius: AppTheme.radiusBadge
        color: root.isSelected ? AppTheme.alpha(AppTheme.accent, 0.12) : "transparent"

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.color: AppTheme.focusRing
            border.width: 2
            visible: root.visualFocus
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.onPressAction: if (enabled) clicked()
}
