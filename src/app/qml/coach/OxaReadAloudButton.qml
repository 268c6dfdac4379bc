import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The speaker button. Driven form: the host gives the icon, colour and texts and hears
// `toggled`. Text form: set `coach`, `readText` and `textID`, and the button finds its own
// state in the coach and asks it to read the text; without a coach it draws nothing.
Basic.AbstractButton {
    id: root

    property var coach: null
    property string readText: ""
    property string textID: ""
    readonly property bool isTextForm: textID.length > 0
    // Reads the coach's two ids in the binding, so the state follows the layer's reading.
    readonly property var textState: isTextForm && coach
        ? coach.readAloudText(textID, coach.readingTextID, coach.readTextFailedID) : null
    property string iconName: textState ? textState.icon : "volume-2"
    property color iconColor: AppTheme[textState ? textState.colorToken : "textMuted"]
    property string help: textState ? textState.help : ""
    property string accessibilityLabel: textState ? textState.accessibilityLabel : ""

    signal toggled()

    visible: !isTextForm || !!coach
    implicitWidth: PresentationFont.scaled(AppTheme.typeTitleSmall)
    implicitHeight: PresentationFont.scaled(AppTheme.typeTitleSmall)
    hoverEnabled: true
    background: null
    contentItem: Item {
        UXIcon { anchors.centerIn: parent; icon: root.iconName; size: PresentationFont.scaled(AppTheme.typeLabel); color: root.iconColor }
    }
    onClicked: {
        if (isTextForm) coach.toggleReadAloud(readText, textID)
        root.toggled()
    }
    Basic.ToolTip.visible: hovered && help.length > 0
    Basic.ToolTip.text: help
    Accessible.name: accessibilityLabel
    Accessible.onPressAction: if (enabled) clicked()
}
