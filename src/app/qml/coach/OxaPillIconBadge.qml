import QtQuick
import QtQuick.Shapes
import OXAPoker

// The face of a pill icon button: a 28-point circle with a faint white ring that brightens, and
// a 1.08 scale, while highlighted.
Item {
    id: root

    property string icon
    property color tint: AppTheme.textSecondary
    property color background: AppTheme.clear
    property bool isHighlighted: false

    implicitWidth: 28
    implicitHeight: 28
    scale: isHighlighted ? 1.08 : 1.0
    Behavior on scale { NumberAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.background
    }
    Rectangle {
        objectName: "pillIconBadgeRing"
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.clear
        border.width: 1
        border.color: root.isHighlighted ? AppTheme.oxaIconButtonHoverBorder : AppTheme.oxaIconButtonBorder
        Behavior on border.color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
    }
    UXIcon {
        anchors.centerIn: parent
        icon: root.icon
        size: AppTheme.iconStandard
        color: root.tint
    }
}
