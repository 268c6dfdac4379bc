import QtQuick
import QtQuick.Layouts
import OXAPoker

// One event of the selected user's timeline; a hosted request has a blue border.
UXInsetSurface {
    id: root

    // A presented timeline row.
    required property var row

    objectName: "adminTimelineCard_" + row.id
    padding: AppTheme.spacingSnug
    backgroundColor: AppTheme.surfaceRaised
    borderColor: row.isHostedRequest ? AppTheme.alpha(AppTheme.info, 0.35) : AppTheme.border

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: AppTheme.spacingTiny
        Text {
            Layout.fillWidth: true
            text: root.row.title
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: AppTheme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: root.row.detail
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
        Repeater {
            model: [root.row.metaLine, root.row.appSessionLine, root.row.installationLine, root.row.requestLine]
                   .filter(line => !!line)
            Text {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                wrapMode: Text.WrapAnywhere
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !!root.row.errorLine
            text: root.row.errorLine || ""
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.warning
        }
    }
}
