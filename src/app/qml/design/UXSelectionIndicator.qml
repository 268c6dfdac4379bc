import QtQuick
import OXAPoker

// The selection circle of a choice row: a 1-point ring, accent and with a check when selected,
// muted when not. Hidden from accessibility: the row says whether it is selected.
Item {
    id: root

    property bool isSelected: false

    implicitWidth: 14
    implicitHeight: 14
    Accessible.ignored: true

    Rectangle {
        objectName: "selectionRing"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: root.isSelected ? AppTheme.accent : AppTheme.textMuted
    }
    UXIcon {
        objectName: "selectionCheck"
        anchors.centerIn: parent
        visible: root.isSelected
        icon: "check"
        size: AppTheme.iconStandard
        color: AppTheme.accent
    }
}
