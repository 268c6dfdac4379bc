import QtQuick
import OXAPoker

// A sheet over the window's content: the content dimmed and blocked, the sheet centred at its
// implicit size (never beyond the window, less a margin). The sheet is built on each
// presentation and dropped when it closes.
Item {
    id: root

    property bool presented: false
    property Component sheet: null
    readonly property Item sheetItem: loader.item

    visible: presented
    z: 100

    Rectangle {
        anchors.fill: parent
        color: AppTheme.helpSheetScrim
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    Loader {
        id: loader
        active: root.presented
        sourceComponent: root.sheet
        anchors.centerIn: parent
        width: item ? Math.min(root.width - 48, Math.max(item.implicitWidth, 0)) : 0
        height: item ? Math.min(root.height - 48, Math.max(item.implicitHeight, 0)) : 0
        focus: true
    }
}
