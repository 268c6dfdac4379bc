import QtQuick
import QtQuick.Layouts
import OXAPoker

// The dashboard's review of one session of a leak: the session's metric tiles, the highlighted
// evidence hand, the load error and the session's hands, on a modal frame. The page loads the
// hands each time it appears; a row, the highlighted-hand button and the close control act
// through the view model's commands.
UXModalScaffold {
    id: root
    objectName: "dashboardSessionReview"

    // DashboardSessionReviewViewModel.
    property QtObject viewModel: null
    readonly property var frame: viewModel ? viewModel.frame : null
    readonly property var highlighted: viewModel ? viewModel.highlighted : null

    title: frame ? frame.title : ""
    closeLabel: frame ? frame.closeLabel : ""
    closeElement: frame ? frame.close : null
    titleFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
    contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
    backgroundColor: AppTheme.surfaceElevated
    headerTrailing: Component {
        UXMetadataLabel {
            objectName: "sessionReviewSessionTitle"
            icon: "folder-open"
            text: root.frame ? root.frame.sessionTitle : ""
            isEmphasized: true
            iconColor: AppTheme.accent
            textColor: AppTheme.textSecondary
        }
    }

    onClose: if (viewModel) viewModel.close()
    Component.onCompleted: if (viewModel) viewModel.appear()

    ColumnLayout {
        id: content
        height: parent ? parent.height : implicitHeight
        spacing: AppTheme.spacingRegular

        UXCard {
            objectName: "sessionReviewMetrics"
            Layout.fillWidth: true
            Layout.topMargin: AppTheme.spacingRegular
            Layout.leftMargin: AppTheme.spacingRegular
            Layout.rightMargin: AppTheme.spacingRegular
            cornerRadius: 14

            UXAdaptiveCardGrid {
                policy: ({ minimumCardWidth: 160, maximumColumnCount: 4, spacing: AppTheme.spacingComfortable })
                model: root.frame ? root.frame.metrics : []
                delegate: Column {
                    required property var modelData
                    objectName: "sessionReviewMetric_" + modelData.id
                    spacing: AppTheme.spacingTiny
                    UXMetadataLabel {
                        icon: modelData.icon
                        text: modelData.title
                        iconColor: AppTheme.textMuted
                        textColor: AppTheme.textMuted
                    }
                    Text {
                        objectName: "sessionReviewMetricValue"
                        width: parent.width
                        text: modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                }
            }
        }
        UXCard {
            objectName: "sessionReviewHighlightedCard"
            visible: root.highlighted !== null && root.highlighted !== undefined
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacingRegular
            Layout.rightMargin: AppTheme.spacingRegular
            variant: "muted"
            cornerRadius: 14

            Column {
                spacing: AppTheme.spacingRegular
                UXSectionHeader {
                    width: parent.width
                    icon: "sparkles"
                    title: root.highlighted ? root.highlighted.title : ""
                    subtitle: root.highlighted ? root.highlighted.body : ""
                    headerStyle: "title"
                }
                UXActionButton {
                    readonly property var element: root.highlighted ? root.highlighted.button : null
                    readonly property string oxaLabel: element ? element.oxaLabel : ""
                    readonly property string oxaRole: element ? element.oxaRole : ""
                    readonly property var oxaCommand: element ? element.oxaCommand : null
                    readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                    readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
                    objectName: element ? element.oxaID : "sessionReviewHighlightedButton"
                    title: root.highlighted ? root.highlighted.buttonTitle : ""
                    style: "primary"
                    size: "regular"
                    iconName: "circle-play"
                    onClicked: root.viewModel.openHighlightedHand()
                }
            }
        }
        UXCard {
            objectName: "sessionReviewErrorCard"
            visible: root.viewModel !== null && root.viewModel.loadError.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacingRegular
            Layout.rightMargin: AppTheme.spacingRegular
            variant: "muted"
            cornerRadius: 14

            Text {
                objectName: "sessionReviewError"
                text: root.viewModel ? root.viewModel.loadError : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.danger
            }
        }
        HandListPanelView {
            id: panel
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 240
            Layout.preferredHeight: 240
            Layout.leftMargin: AppTheme.spacingRegular
            Layout.rightMargin: AppTheme.spacingRegular
            Layout.bottomMargin: AppTheme.spacingRegular
            rows: root.viewModel ? root.viewModel.rows : null
            isLoading: root.viewModel ? root.viewModel.isLoading : true
            loadingText: root.frame ? root.frame.loadingText : ""
            summaryText: root.viewModel ? root.viewModel.summaryText : ""
            emptyText: root.frame ? root.frame.emptyText : ""
            // The list takes what the frame leaves and scrolls within it.
            listHeight: height - (summaryText.length > 0 ? 30 : 0)
            onSelect: index => root.viewModel.openHand(index)
        }
    }
}
