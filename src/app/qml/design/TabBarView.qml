import QtQuick
import OXAPoker

// The row of main tabs: one tab button per visible tab, 34 apart (`regular`) or 26
// (`compact`), each keeping its ideal width; a row too wide for the bar scrolls sideways.
// A click reports the tab through `select`; the selection only moves when the owner passes a
// new `selectedTab`, which need not be one of the visible tabs.
Flickable {
    id: root

    property string selectedTab
    property var visibleTabs: []
    // "regular" or "compact".
    property string layoutDensity: "regular"

    signal select(string tab)

    implicitWidth: row.implicitWidth
    implicitHeight: 40
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true

    Row {
        id: row
        objectName: "tabBarRow"
        height: root.height
        spacing: root.layoutDensity === "compact" ? 26 : 34

        Repeater {
            model: root.visibleTabs
            TabButton {
                required property string modelData
                objectName: "tab_" + modelData
                height: row.height
                tab: modelData
                isSelected: modelData === root.selectedTab
                onClicked: root.select(modelData)
            }
        }
    }

    Accessible.role: Accessible.PageTabList
}
