import QtQuick
import QtQuick.Layouts
import OXAPoker

// A titled group of settings rows: the section header (inset 4, with a help button when
// `hasHelp`) above a card whose rows stack without spacing across its full width.
ColumnLayout {
    id: root

    // {icon, title, subtitle?}
    property var header: ({})
    property bool hasHelp: false
    default property alias rows: rowColumn.data

    signal openHelp()

    spacing: AppTheme.spacingRegular

    UXSectionHeader {
        objectName: "groupHeader"
        Layout.fillWidth: true
        Layout.leftMargin: AppTheme.spacingTiny
        Layout.rightMargin: AppTheme.spacingTiny
        icon: root.header.icon || ""
        title: root.header.title || ""
        subtitle: root.header.subtitle || ""
        trailing: root.hasHelp ? helpButton : null
    }
    UXCard {
        Layout.fillWidth: true
        cornerRadius: 14

        Column {
            id: rowColumn
            spacing: 0
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => rowColumn.width)
            }
        }
    }

    Component {
        id: helpButton
        UXPlainButton {
            objectName: "groupHelpButton"
            implicitWidth: 22
            implicitHeight: 22
            accessibleName: SettingsElements.helpAccessibilityLabel(root.header.title || "")
            onClicked: root.openHelp()
            contentItem: Item {
                UXIcon {
                    anchors.centerIn: parent
                    icon: "circle-help"
                    size: AppTheme.iconStandard
                    color: AppTheme.textMuted
                }
            }
        }
    }
}
