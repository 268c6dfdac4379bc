import QtQuick
import QtQuick.Layouts
import OXAPoker

// The second summary card: the player's style in a title and a sentence, and the "View full
// profile" link to the profile tab, shown only while there is a style.
DashboardSummaryCard {
    id: root

    // The help of the header, in every state.
    property var helpContent: null
    // The command of the "View full profile" button: {name, arguments}.
    property var viewProfile: ({ name: "open_route", arguments: { tab: "profile" } })

    element: DashboardCardText.styleCardElement(model)
    headerIcon: "user-round-search"
    headerTitle: DashboardCardText.copy.styleCardHeading
    headerHelp: helpContent

    populated: Component {
        ColumnLayout {
            id: content
            property var value: ({})
            spacing: AppTheme.spacingRegular

            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "styleTitle"
                    Layout.fillWidth: true
                    text: content.value.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    objectName: "styleDetail"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    text: content.value.detail || ""
                    color: AppTheme.textSecondary
                }
            }
            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 12
                implicitHeight: 12
            }
            UXActionButton {
                readonly property var element: DashboardCardText.styleViewProfileElement(root.model, root.viewProfile) || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                objectName: element.oxaID || "styleViewProfile"
                title: DashboardCardText.copy.viewFullProfileAction
                style: "link"
                size: "compact"
                iconName: "chevron-right"
                onClicked: DashboardCardCommands.perform(element.oxaCommand)
            }
        }
    }
}
