import QtQuick
import QtQuick.Layouts
import OXAPoker

// One event of the selected user's timeline; a hosted request has a blue border.
UXInsetSurface {
    id: root

    // A presented timeline row.
    required property var row

    objectName: "adminTimelineCard_" + row.id
    padding: 10
    backgroundColor: AppTheme.surfaceRaised
    borderColor: row.isHostedRequest ? AppTheme.alpha(AppTheme.info, 0.35) : AppTheme.border

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: root.row.title
            wrapMode: Text.Wrap
            font: PresentationFont.inter(12.5, PresentationFont.semiBold)
            color: AppTheme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: root.row.detail
            wrapMode: Text.Wrap
            font: PresentationFont.inter(14, PresentationFont.regular)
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
                font: PresentationFont.inter(12, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !!root.row.errorLine
            text: root.row.errorLine || ""
            wrapMode: Text.Wrap
            font: PresentationFont.inter(12, PresentationFont.regular)
            color: AppTheme.warning
        }
    }
}
