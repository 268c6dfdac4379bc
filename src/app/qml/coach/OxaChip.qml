import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A small rounded button offering a follow-up question or an action: accent text on a dark
// fill, or, prominent, on a green tint that brightens under the pointer. Given an element
// ({oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable}), the chip is that coach
// element while it is shown, under the element's id. Tab reaches it; a click, Space, Return and a
// screen reader's press run it alike.
Item {
    id: root

    property string title
    // A shipped icon's name; empty for none, which leaves no leading gap.
    property string icon: ""
    property bool isProminent: false
    property string help: ""
    property string accessibilityLabel: title
    property real maximumTextWidth: 10000
    property var element: null
    readonly property bool isHovering: mouse.containsMouse

    readonly property string oxaLabel: element ? element.oxaLabel || "" : ""
    readonly property string oxaRole: element ? element.oxaRole || "chip" : ""
    readonly property var oxaCommand: element ? element.oxaCommand || null : null
    readonly property string oxaPolicy: element ? element.oxaPolicy || "" : ""
    readonly property bool oxaAvailable: !element || element.oxaAvailable !== false

    signal clicked()

    implicitWidth: Math.ceil(content.implicitWidth + 16)
    implicitHeight: Math.ceil(content.implicitHeight + 8)
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusDialog
        color: root.isProminent ? (root.isHovering ? AppTheme.oxaChipProminentHoverFill : AppTheme.oxaChipProminentFill)
                                : AppTheme.oxaMessageBackground
        border.width: 1
        border.color: root.isProminent ? AppTheme.oxaChipProminentBorder : AppTheme.oxaChipBorder
    }
    Rectangle {
        objectName: "chipFocusRing"
        z: 1
        anchors.fill: parent
        radius: AppTheme.radiusDialog
        color: "transparent"
        border.color: AppTheme.focusRing
        border.width: 2
        visible: root.activeFocus
    }
    Row {
        id: content
        x: 8
        y: 4
        spacing: AppTheme.spacingTiny
        UXIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            icon: root.icon
            size: PresentationFont.scaled(AppTheme.typeCaption)
            color: AppTheme.accent
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maximumTextWidth)
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.accent
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    Basic.ToolTip.visible: root.help.length > 0 && root.isHovering
    Basic.ToolTip.text: root.help
    Basic.ToolTip.delay: 600

    Accessible.role: Accessible.Button
    Accessible.name: root.accessibilityLabel
    Accessible.onPressAction: root.clicked()

    OxaElementModifier {}
}
