import QtQuick
import QtQuick.Templates as T
import OXAPoker

// The button of one response of a check: its order badge or check mark and its title, on a
// rounded surface that turns green while the response is selected or placed.
T.AbstractButton {
    id: root

    property string title: ""
    // The place in an order being built, from 1; 0 for none.
    property int selectionIndex: 0
    property bool isSelected: false
    property string accessibilityValue: ""

    readonly property bool isHighlighted: isSelected || selectionIndex > 0

    implicitWidth: 160
    implicitHeight: Math.max(44, row.implicitHeight + 16)
    hoverEnabled: true
    Accessible.name: title
    Accessible.description: accessibilityValue
    Accessible.checked: isHighlighted
    Accessible.onPressAction: if (enabled) clicked()

    background: Rectangle {
        radius: AppTheme.radiusBadge
        color: root.isHighlighted ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.12)
                                  : AppTheme.surfaceRaised
        border.width: 1
        border.color: root.isHighlighted ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.75)
                                         : AppTheme.border
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 24)
            spacing: AppTheme.spacingTiny
            Rectangle {
                objectName: "responseOrderBadge"
                visible: root.selectionIndex > 0
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: AppTheme.radiusCard
                color: AppTheme.accent
                Text {
                    anchors.centerIn: parent
                    text: String(root.selectionIndex)
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.background
                }
            }
            UXIcon {
                objectName: "responseCheckMark"
                visible: root.selectionIndex === 0 && root.isSelected
                anchors.verticalCenter: parent.verticalCenter
                icon: "check"
                size: AppTheme.iconStandard
                color: AppTheme.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: root.isHighlighted ? AppTheme.textPrimary : AppTheme.textSecondary
            }
        }
    }
}
