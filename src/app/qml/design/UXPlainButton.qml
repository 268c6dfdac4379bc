import QtQuick
import QtQuick.Templates as T
import OXAPoker

// A button without chrome: its content is drawn as given, with a focus ring over it while the
// keyboard holds it. Tab reaches it; a click, Space, Return or Enter and a screen reader's
// press all run it alike. A reader hears it as one element: its drawn texts in drawing order,
// or `accessibleName` when one is given.
T.AbstractButton {
    id: root

    property string accessibleName: ""
    // Accessible.Button, or Accessible.RadioButton for one option of a picker, …
    property int accessibleRole: Accessible.Button
    property real focusRadius: AppTheme.radiusSmall
    // How far the ring stands off the content: below 0 outside it, for content drawn to its edge
    // (a line of text).
    property real focusInset: 0
    // Another colour where the content is filled with the accent.
    property color focusRingColor: AppTheme.focusRing
    // The names a reader hears, as the element gives them.
    readonly property alias spokenName: spoken.spokenName

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    background: null
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)

    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // The template lists a reader's press without running it (Qt 6.4): it runs here.
    Accessible.onPressAction: if (enabled) root.clicked()
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    UXSpokenElement {
        id: spoken
        name: root.accessibleName
        role: root.accessibleRole
    }
    Rectangle {
        objectName: "plainButtonFocusRing"
        z: 1
        anchors.fill: parent
        anchors.margins: root.focusInset
        radius: root.focusRadius
        color: "transparent"
        border.color: root.focusRingColor
        border.width: 2
        visible: root.visualFocus
    }
}
