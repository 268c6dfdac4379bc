import QtQuick
import QtQuick.Layouts
import OXAPoker

// The third summary card: the learning streak as day bars, then the encouragement and the
// detail line at the bottom.
DashboardSummaryCard {
    id: root

    // The help of the header, in every state.
    property var helpContent: null

    element: DashboardCardText.streakCardElement(model)
    headerIcon: "flame"
    headerTitle: DashboardCardText.copy.streakCardTitle
    headerHelp: helpContent

    populated: Component {
        ColumnLayout {
            id: content
            property var value: ({})
            spacing: AppTheme.spacingRegular

            DashboardStreakDots {
                objectName: "streakDots"
                Layout.fillWidth: true
                dayStates: content.value.states || []
                dayLabels: content.value.dayLabels || []
                spacing: 5
                barHeight: 80
                fillColor: AppTheme.accent
                emptyColor: AppTheme.surfaceHover
            }
            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 12
                implicitHeight: 12
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingTiny
                UXReadingText {
                    objectName: "streakEncouragement"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    text: content.value.encouragement || ""
                    color: AppTheme.textPrimary
                }
                Text {
                    objectName: "streakDetail"
                    visible: content.value.detail !== undefined && content.value.detail !== null
                    Layout.fillWidth: true
                    text: content.value.detail || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.accent
                }
            }
        }
    }
}
