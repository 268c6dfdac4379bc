import QtQuick
import OXAPoker

// The cash/tournament switch of the analysis track: one option per format, the selected one
// in the accent, the one under the pointer lifted. A click reports the option's format, also
// for the selected option and for a format without hands; the control never changes the
// selection itself. Tab reaches each option, and Space, Return or a screen reader's press report
// it as a click does. With a prefix each option is a coach chip the coach can name, highlight
// and press.
Rectangle {
    id: root

    // GameFormatScopeOption forms, as the presenter wrote them (cash, then tournament), each
    // with its coach element, whose command is the option's.
    property var options: []
    // Prefix of the options' coach element ids; "" registers none.
    property string elementIDPrefix: ""
    // The format under the pointer, or "".
    property string hoveredFormat: ""

    signal select(string format)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: row.implicitHeight + 6
    radius: AppTheme.radiusCard
    color: AppTheme.surface
    border.color: AppTheme.border
    border.width: 1

    Row {
        id: row
        x: 3
        y: 3
        spacing: AppTheme.spacingHair

        Repeater {
            model: root.options

            Rectangle {
                id: option
                required property var modelData
                readonly property bool isSelected: modelData.isSelected
                readonly property bool isHovered: root.hoveredFormat === modelData.format
                readonly property color foreground: isSelected ? AppTheme.background
                                                   : isHovered ? AppTheme.textPrimary : AppTheme.textSecondary
                // The coach element of the option; the ids are only known with a prefix.
                readonly property var element: root.elementIDPrefix.length > 0 && modelData.element ? modelData.element : ({})
                readonly property string elementID: element.oxaID || ""
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable !== false
                readonly property var oxaFacts: element.oxaFacts || ({})

                objectName: elementID.length > 0 ? elementID : "formatOption_" + modelData.format
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: label.implicitWidth + 24
                implicitHeight: label.implicitHeight + 10
                radius: AppTheme.radiusControl
                // Hovering switches at once; only a new selection fades, over the hover fill.
                color: isHovered && !isSelected ? AppTheme.surfaceHover : "transparent"

                Rectangle {
                    objectName: "formatOptionSelection"
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppTheme.accent
                    opacity: option.isSelected ? 1 : 0
                    Behavior on opacity {
                        enabled: !UXMotion.reduceMotion
                        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
                    }
                }

                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                // A button has no accessible value: whether the format has hands comes first in
                // the description, the hint after it.
                Accessible.description: modelData.accessibilityDescription
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: root.select(modelData.format)
                activeFocusOnTab: true
                Keys.onSpacePressed: root.select(modelData.format)
                Keys.onReturnPressed: root.select(modelData.format)
                Keys.onEnterPressed: root.select(modelData.format)

                Rectangle {
                    objectName: "formatOptionFocusRing"
                    z: 1
                    anchors.fill: parent
                    radius: parent.radius
                    color: "transparent"
                    // The selected option is filled with the accent: its ring is light.
                    border.color: option.isSelected ? AppTheme.textPrimary : AppTheme.focusRing
                    border.width: 2
                    visible: option.activeFocus
                }

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingCompact

                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: option.modelData.icon
                        size: AppTheme.iconStandard
                        color: option.foreground
                    }
                    Text {
                        objectName: "formatOptionTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData.title
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
                        color: option.foreground
                    }
                }
                OxaElementModifier {}

                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: root.hoveredFormat = option.modelData.format
                    // Moving straight onto the other option never clears its hover.
                    onExited: if (root.hoveredFormat === option.modelData.format) root.hoveredFormat = ""
                    onClicked: root.select(option.modelData.format)
                }
            }
        }
    }
}
