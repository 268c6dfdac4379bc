import QtQuick
import QtQuick.Layouts
import OXAPoker

// Delete local data: what the deletion removes, and the danger button that asks for it (the
// owner confirms first). While a deletion runs the button is busy and cannot be pressed.
SettingsGroupCard {
    id: root

    // {header, body, buttonTitle, isDeleting, action, actionIcon}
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
                objectName: SettingsElements.actionElementID(root.model.action || "")
                readonly property bool isAvailable: !root.model.isDeleting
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
