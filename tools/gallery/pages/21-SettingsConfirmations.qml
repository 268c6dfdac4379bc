import QtQuick
import OXAPoker

// The Settings tab's confirmation to delete the account's local data, over the screen.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: 700

    SettingsTabView {
        anchors.fill: parent
        body: settingsSample
    }
    Component.onCompleted: settingsSample.isDeleteConfirmationPresented = true
    Component.onDestruction: settingsSample.isDeleteConfirmationPresented = false
}
