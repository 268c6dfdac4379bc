import QtQuick
import OXAPoker

// One icon of the vocabulary, tinted in `color`, in a `size` × `size` square. With an
// accessibility label it is read as that label; without one it is decorative and hidden.
Item {
    id: root

    property string icon
    property real size: AppTheme.iconMedium
    property color color: AppTheme.textPrimary
    property string accessibilityLabel: ""

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceSize: Qt.size(Math.ceil(root.size), Math.ceil(root.size))
        // QML writes colours as "#RRGGBB" or "#AARRGGBB"; the provider takes the digits.
        source: root.icon.length > 0 ? "image://icon/" + root.icon + "/" + root.color.toString().substring(1) : ""
        smooth: true
        cache: true
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel
    Accessible.ignored: accessibilityLabel.length === 0
}
