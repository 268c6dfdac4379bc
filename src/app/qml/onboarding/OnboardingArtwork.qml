import QtQuick
import OXAPoker

// The round illustration of the story pages and of the setup and privacy steps: two accent
// rings and a faint disc around the icon, with an optional folder badge at the lower right.
// It takes a frame 88 high and the width it is given; the outer ring reaches beyond the frame.
Item {
    id: root

    property string icon
    property real iconSize: 30
    property bool showsFolderBadge: false

    implicitWidth: 92
    implicitHeight: 88
    Accessible.ignored: true

    Rectangle {
        objectName: "artworkOuterRing"
        anchors.centerIn: parent
        width: 92
        height: 92
        radius: 46
        color: "transparent"
        border.width: 1.5
        border.color: AppTheme.alpha(AppTheme.accent, 0.26)
    }
    Rectangle {
        objectName: "artworkInnerRing"
        anchors.centerIn: parent
        width: 72
        height: 72
        radius: 36
        color: "transparent"
        border.width: 2
        border.color: AppTheme.alpha(AppTheme.accent, 0.52)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 52
        height: 52
        radius: 26
        color: AppTheme.alpha(AppTheme.accent, 0.1)
    }
    UXIcon {
        objectName: "artworkIcon"
        anchors.centerIn: parent
        icon: root.icon
        size: root.iconSize
        color: AppTheme.accent
    }
    // The badge's centre sits 28 right of and 14 below the artwork's centre.
    Rectangle {
        objectName: "artworkFolderBadge"
        visible: root.showsFolderBadge
        width: 31
        height: 31
        radius: width / 2
        x: root.width / 2 + 28 - width / 2
        y: root.height / 2 + 14 - height / 2
        color: AppTheme.alpha(AppTheme.background, 0.9)
        border.width: 1
        border.color: AppTheme.borderEmphasis

        UXIcon {
            anchors.centerIn: parent
            icon: "folder"
            size: 17
            color: AppTheme.accent
        }
    }
}
