import QtQuick
import QtQuick.Layouts
import OXAPoker

// Under the last section: the version text, then the help, update and feedback links (the
// accent one in the accent colour), each the coach element its link gives, below a hairline.
Item {
    id: root

    // {appVersionText, links: [{id, icon, title, action, isAccent, element}]}
    property var model: ({ appVersionText: "", links: [] })

    signal actionRequested(string action)

    implicitHeight: row.implicitHeight + 12

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.border
    }
    RowLayout {
        id: row
        y: 12
        width: parent.width
        spacing: AppTheme.spacingRoomy

        Text {
            objectName: "footerVersion"
            text: root.model.appVersionText || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        Repeater {
            model: root.model.links || []
            delegate: UXPlainButton {
                OxaElementModifier {}
                id: link
                required property var modelData
                readonly property var element: modelData.element || null
                objectName: element ? element.oxaID : "footerLink_" + modelData.id
                readonly property string oxaLabel: element ? element.oxaLabel : ""
                readonly property string oxaRole: element ? element.oxaRole : ""
                readonly property var oxaCommand: element ? element.oxaCommand : null
                readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                readonly property bool oxaAvailable: element ? element.oxaAvailable : false
                readonly property color tint: modelData.isAccent ? AppTheme.accent : AppTheme.textMuted
                onClicked: root.actionRequested(modelData.action)
                contentItem: Row {
                    spacing: AppTheme.spacingTiny
                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: link.modelData.icon
                        size: AppTheme.iconStandard
                        color: link.tint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: link.modelData.title
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                        color: link.tint
                    }
                }
            }
        }
    }
}
