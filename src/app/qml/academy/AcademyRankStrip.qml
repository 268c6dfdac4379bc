import QtQuick
import OXAPoker

// How far the learner is along the ranks: the heading with what the next rank needs, the
// progress track with its disc, and the rank titles spread under it (the first leading, the
// last trailing, the others centred).
UXCard {
    id: root

    // {title, help, progress, remainingCount, remainingSuffix, completeText, accessibilityLabel,
    // accessibilityValue, ranks: [{id, title, isCurrent, alignment}]}.
    property var model: null
    readonly property var strip: model || ({})

    objectName: "academyRankStrip"
    variant: "default"
    cornerRadius: 14

    Column {
        width: parent.width
        spacing: AppTheme.spacingRoomy

        Item {
            width: parent.width
            height: Math.max(eyebrow.implicitHeight, remaining.implicitHeight)
            Row {
                spacing: AppTheme.spacingCompact
                anchors.verticalCenter: parent.verticalCenter
                UXEyebrowLabel {
                    id: eyebrow
                    icon: "trophy"
                    label: root.strip.title || ""
                    color: AppTheme.textMuted
                }
                UXInfoTooltip {
                    visible: !!root.strip.help
                    content: root.strip.help || null
                    icon: "info"
                }
            }
            Text {
                id: remaining
                objectName: "academyRankRemaining"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.StyledText
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.accent
                text: root.strip.remainingCount && root.strip.remainingSuffix
                      ? "<font color='" + AppTheme.accent + "'>" + root.strip.remainingCount + "</font><font color='"
                        + AppTheme.textSecondary + "'>" + root.strip.remainingSuffix + "</font>"
                      : (root.strip.completeText || "")
            }
        }

        Item {
            id: track
            objectName: "academyRankTrack"
            width: parent.width
            height: 12
            Accessible.role: Accessible.ProgressBar
            Accessible.name: root.strip.accessibilityLabel || ""
            Accessible.description: root.strip.accessibilityValue || ""
            UXProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                progress: root.strip.progress || 0
                fillColor: AppTheme.accent
                trackColor: AppTheme.borderStrong
                barHeight: 2
            }
            Rectangle {
                objectName: "academyRankDisc"
                width: 12
                height: 12
                radius: AppTheme.radiusSmall
                color: AppTheme.accent
                x: Math.max(0, Math.min(track.width - 12, (root.strip.progress || 0) * track.width - 6))
            }
        }

        Row {
            id: labels
            width: parent.width
            spacing: AppTheme.spacingCompact
            readonly property var ranks: root.strip.ranks || []
            Repeater {
                model: labels.ranks
                delegate: Text {
                    required property var modelData
                    objectName: "academyRank_" + modelData.id
                    width: (labels.width - labels.spacing * Math.max(0, labels.ranks.length - 1)) / Math.max(1, labels.ranks.length)
                    text: modelData.title
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    horizontalAlignment: modelData.alignment === "trailing" ? Text.AlignRight
                                       : modelData.alignment === "center" ? Text.AlignHCenter : Text.AlignLeft
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: modelData.isCurrent ? AppTheme.accent : AppTheme.textMuted
                }
            }
        }
    }
}
