import QtQuick
import QtQuick.Layouts
import OXAPoker

// One stored version: its label with the status in the tone's colour, when it was uploaded and
// published, the diff of the last upload when it is this version, and its buttons. A live
// version has a green border and offers only Export….
UXInsetSurface {
    id: root

    // A presented version row with "diff" (a diff summary, or null).
    required property var row
    required property var copy
    signal publishRequested()
    signal exportRequested()
    signal deleteRequested()

    readonly property color toneColor: row.tone === "live" ? AppTheme.accent
                                     : row.tone === "draft" ? AppTheme.info : AppTheme.textMuted

    objectName: "adminVersionRow_" + row.id
    padding: AppTheme.spacingSnug
    backgroundColor: AppTheme.surfaceRaised
    borderColor: row.isLive ? AppTheme.alpha(AppTheme.accent, 0.5) : AppTheme.border

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: AppTheme.spacingCompact
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingTiny
            RowLayout {
                spacing: AppTheme.spacingCompact
                Text {
                    text: root.row.curriculumVersion
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Text {
                    objectName: "adminVersionStatus"
                    Layout.alignment: Qt.AlignVCenter
                    text: root.row.statusLabel
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: root.toneColor
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.row.uploadedLine
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            Text {
                Layout.fillWidth: true
                visible: !!root.row.publishedLine
                text: root.row.publishedLine || ""
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
        AdminCurriculumDiffSummaryView {
            Layout.fillWidth: true
            visible: !!root.row.diff
            diff: root.row.diff
        }
        RowLayout {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "adminPublishButton"
                visible: !root.row.isLive
                title: root.copy.publish
                style: "primary"
                size: "compact"
                onClicked: root.publishRequested()
            }
            UXActionButton {
                objectName: "adminExportButton"
                title: root.copy["export"]
                style: "secondary"
                size: "compact"
                onClicked: root.exportRequested()
            }
            UXActionButton {
                objectName: "adminDeleteVersionButton"
                visible: !root.row.isLive
                title: root.copy["delete"]
                style: "danger"
                size: "compact"
                onClicked: root.deleteRequested()
            }
        }
    }
}
