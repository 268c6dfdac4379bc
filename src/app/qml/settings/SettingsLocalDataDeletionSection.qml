import QtQuick
import QtQuick.Layouts
import OXAPoker

// Delete local data: what the deletion removes, and the danger button that asks for it (the
// owner confirms first). While a deletion runs the button is busy and cannot be pressed.
SettingsGroupCard {
    id: root

    // {header, body, buttonTitle, isDeleting, action, actionIcon, element}
    property var model: ({ header: {} })

    signal actionRequested(string action)

    objectName: "settingsSection_local_data"
    header: model.header

    Item {
        implicitHeight: content.implicitHeight + 24
        ColumnLayout {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: AppTheme.spacingRegular

            UXReadingText {
                objectName: "localDataBody"
                Layout.fillWidth: true
                readingStyle: "body"
                text: root.model.body || ""
                color: AppTheme.textSecondary
            }
            UXActionButton {
                readonly property var element: root.model.element || null
                objectName: element ? element.oxaID : "deleteLocalDataButton"
                readonly property string oxaLabel: element ? element.oxaLabel : ""
                readonly property string oxaRole: element ? element.oxaRole : ""
                readonly property var oxaCommand: element ? element.oxaCommand : null
                readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                readonly property bool oxaAvailable: element ? element.oxaAvailable : false
                title: root.model.buttonTitle || ""
                style: "danger"
                size: "regular"
                iconName: root.model.actionIcon || ""
                isEnabled: !root.model.isDeleting
                isLoading: !!root.model.isDeleting
                onClicked: root.actionRequested(root.model.action)
            }
        }
    }
}
