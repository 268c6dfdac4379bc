import QtQuick
import QtQuick.Layouts
import OXAPoker

// One user of the telemetry list: e-mail, role and status, the six summary lines, the failure
// line when there is one, and the role and status buttons. A tap anywhere else selects the user:
// the lines are a flat button (Tab, Space, Return and a screen reader's press select as well).
UXInsetSurface {
    id: root

    // A presented user row.
    required property var row
    property bool isSelected: false
    signal select()
    signal toggleRole()
    signal toggleStatus()

    objectName: "adminUserCard_" + row.id
    padding: AppTheme.spacingSnug
    backgroundColor: AppTheme.surfaceRaised
    borderColor: isSelected ? AppTheme.accent : AppTheme.border

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: AppTheme.spacingCompact

        UXPlainButton {
            objectName: "adminUserSelect"
            Layout.fillWidth: true
            Accessible.selected: root.isSelected
            onClicked: root.select()
            contentItem: ColumnLayout {
                spacing: AppTheme.spacingTiny
                Text {
                    Layout.fillWidth: true
                    text: root.row.email
                    elide: Text.ElideRight
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: root.row.roleStatusLine
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
                Repeater {
                    model: [root.row.lastSeenLine, root.row.installsLine, root.row.onboardingLine,
                            root.row.importLine, root.row.drillLine, root.row.buildLine]
                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                        color: AppTheme.textMuted
                    }
                }
                Text {
                    objectName: "adminUserFailureLine"
                    Layout.fillWidth: true
                    visible: !!root.row.failureLine
                    text: root.row.failureLine || ""
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.warning
                }
            }
        }
        RowLayout {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "adminRoleButton"
                title: root.row.roleActionTitle
                style: "secondary"
                size: "compact"
                onClicked: root.toggleRole()
            }
            UXActionButton {
                objectName: "adminStatusButton"
                title: root.row.statusActionTitle
                style: "secondary"
                size: "compact"
                onClicked: root.toggleStatus()
            }
        }
    }
}
