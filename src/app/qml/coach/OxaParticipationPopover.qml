import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The chooser under the pill: Live, Listen and Silent with a line each, the current one marked,
// Live greyed with the reason underneath when it cannot start. Choosing a row only hands its
// state to the caller, also for the row already chosen.
Rectangle {
    id: root

    property var pill

    signal selected(string state)

    width: 280
    implicitWidth: 280
    implicitHeight: column.implicitHeight + 24
    color: AppTheme.surfaceElevated
    radius: AppTheme.radiusCard

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: AppTheme.spacingTiny

        Repeater {
            model: root.pill ? root.pill.options : []
            Basic.AbstractButton {
                id: row
                required property var modelData
                objectName: "participationRow_" + modelData.state
                width: column.width
                enabled: !modelData.isDisabled
                opacity: modelData.isDisabled ? 0.45 : 1
                padding: AppTheme.spacingCompact
                hoverEnabled: true
                background: Rectangle {
                    radius: AppTheme.radiusBadge
                    color: row.modelData.isSelected ? AppTheme.oxaMessageBackground : AppTheme.clear
                }
                contentItem: RowLayout {
                    spacing: AppTheme.spacingRegular
                    Item {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: PresentationFont.scaled(AppTheme.typeBodyLarge) * 1.3
                        UXIcon {
                            anchors.centerIn: parent
                            icon: row.modelData.icon
                            size: PresentationFont.scaled(AppTheme.typeCaption)
                            color: row.modelData.isSelected ? AppTheme.accent : AppTheme.textSecondary
                        }
                    }
                    Column {
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingHair
                        Text {
                            objectName: "participationTitle"
                            width: parent.width
                            text: row.modelData.title
                            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                            color: AppTheme.textPrimary
                        }
                        Text {
                            width: parent.width
                            text: row.modelData.description
                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.textSecondary
                            wrapMode: Text.WordWrap
                        }
                    }
                    UXIcon {
                        objectName: "participationCheck"
                        Layout.alignment: Qt.AlignTop
                        visible: row.modelData.isSelected
                        icon: "check"
                        size: PresentationFont.scaled(AppTheme.typeCaption)
                        color: AppTheme.accent
                    }
                }
                onClicked: root.selected(modelData.state)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibilityLabel
                Accessible.selected: modelData.isSelected
                Accessible.onPressAction: if (enabled) clicked()
            }
        }

        Text {
            objectName: "participationUnavailableNote"
            visible: root.pill ? !root.pill.isLiveAvailable : false
            width: column.width
            leftPadding: AppTheme.spacingCompact
            rightPadding: AppTheme.spacingCompact
            topPadding: AppTheme.spacingTiny
            text: root.pill ? root.pill.liveUnavailableNote : ""
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
            wrapMode: Text.WordWrap
        }
    }
}
