import QtQuick
import QtQuick.Layouts
import OXAPoker

// The first summary card: how the work on the leaks goes, in a tone-coloured eyebrow and
// headline, a sentence, and a badge per count at the bottom.
DashboardSummaryCard {
    id: root

    element: DashboardCardText.progressCardElement(model)
    headerIcon: "triangle-alert"
    headerTitle: DashboardCardText.copy.progressCardTitle
    // The model carries its own help, shown only while populated.
    headerHelp: kind === "populated" && model.value && model.value.helpContent ? model.value.helpContent : null

    populated: Component {
        ColumnLayout {
            id: content
            property var value: ({})
            readonly property color toneColor: AppTheme[DashboardCardText.progressToneToken(value.tone || "")]
            spacing: AppTheme.spacingRegular

            Text {
                objectName: "progressEyebrow"
                Layout.fillWidth: true
                text: (content.value.title || "").toUpperCase()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: {
                    const f = PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    f.letterSpacing = 1.2
                    return f
                }
                color: content.toneColor
            }
            Text {
                objectName: "progressHeadline"
                Layout.fillWidth: true
                text: content.value.headline || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                color: content.toneColor
            }
            UXReadingText {
                objectName: "progressBody"
                Layout.fillWidth: true
                readingStyle: "supporting"
                text: content.value.body || ""
                color: AppTheme.textSecondary
            }
            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 12
                implicitHeight: 12
            }
            UXBadgeRow {
                objectName: "progressBadges"
                Layout.fillWidth: true
                Layout.topMargin: AppTheme.spacingTiny
                spacing: AppTheme.spacingRegular
                model: content.value.stats || []
                delegate: Row {
                    required property var modelData
                    objectName: "progressBadge_" + modelData.id
                    readonly property string badgeText: modelData.valueText + " " + modelData.label
                    spacing: AppTheme.spacingTiny
                    Accessible.role: Accessible.StaticText
                    Accessible.name: badgeText

                    Rectangle {
                        objectName: "progressBadgeDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: AppTheme[DashboardCardText.progressToneToken(modelData.tone || "")]
                    }
                    Text {
                        objectName: "progressBadgeText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.badgeText
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                        color: AppTheme.textSecondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
