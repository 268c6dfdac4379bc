import QtQuick
import OXAPoker

// The Settings tab of a signed-in account made for the gallery (two poker accounts, a folder,
// a chosen microphone, live conversation off, four remembered facts), whole, at the window's
// width: rows side by side at 1000, stacked at 700.
Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [1000, 700]
    implicitWidth: 1000
    implicitHeight: tab.contentHeight

    SettingsTabView {
        id: tab
        width: page.width
        height: contentHeight
        body: settingsSample
        importSetupPanel: Component { SettingsImportSetupPanel { body: settingsSample } }
    }
}
