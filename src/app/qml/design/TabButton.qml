import QtQuick
import QtQuick.Templates as T
import OXAPoker

// One main tab in the navigation bar: its title (Inter 15, medium when selected), bright when
// selected, lighter while hovered, with a 2-point accent underline 16 below the text when
// selected. The button is as tall as the bar and all of it reacts.
T.AbstractButton {
    id: root

    // The tab's raw name ("dashboard", …).
    property string tab
    property bool isSelected

    readonly property bool isHovering: hovered

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: Math.ceil(label.implicitWidth)
    implicitHeight: label.implicitHeight

    contentItem: Item {
        Text {
            id: label
            objectName: "tabButtonTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: UXVocabulary.tabTitle(root.tab)
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: PresentationFont.inter(AppTheme.typeLead, root.isSelected ? PresentationFont.medium : PresentationFont.regular)
            // Only the hover eases; a change of selection is drawn at once, so a tab that was
            // just left never shows the selected colour without its underline.
            property color unselectedColor: root.hovered ? AppTheme.tabHoverText : AppTheme.tabText
            Behavior on unselectedColor { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
            color: root.isSelected ? AppTheme.tabSelectedText : unselectedColor

            Rectangle {
                objectName: "tabButtonUnderline"
                // Its bottom edge 16 below the text's.
                y: parent.height + 16 - height
                width: parent.width
                height: 2
                color: root.isSelected ? AppTheme.accent : "transparent"
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        color: "transparent"
        border.color: AppTheme.focusRing
        border.width: 2
        radius: AppTheme.radiusTiny
        visible: root.visualFocus
    }

    Accessible.role: Accessible.PageTab
    Accessible.name: label.text
    Accessible.selectable: true
    Accessible.selected: isSelected
    Accessible.onPressAction: if (enabled) clicked()
}
