import QtQuick
import OXAPoker

// The replay of one stored hand: the header with the hand and the hero's result, the table at
// the current step, the action timeline and the controls under it, and the coach's rail beside
// everything, in the table stage. The screen leaves the playback paused when it goes away.
Rectangle {
    id: root
    objectName: "handReplayView"

    // HandReplayViewModel.
    property QtObject viewModel: null

    readonly property var header: viewModel ? viewModel.header : ({})

    color: AppTheme.background

    Component.onDestruction: if (viewModel) viewModel.pause()

    TableStageScaffold {
        id: scaffold
        anchors.fill: parent
        anchors.topMargin: AppTheme.spacingRoomy
        anchors.bottomMargin: AppTheme.spacingRoomy
        anchors.leftMargin: AppTheme.spacingWide
        anchors.rightMargin: AppTheme.spacingWide

        topBar: UXScreenHeader {
            objectName: "replayHeader"
            icon: root.header.icon || "circle-play"
            label: root.header.label || ""
            title: root.header.title || ""
            showsDivider: false
            headerStyle: "compact"
            trailingIsAdjacent: false
            regularMinimumWidth: 720
            back: root.header.back || null
            onBackRequested: root.viewModel.exit()
            trailing: Column {
                spacing: AppTheme.spacingTiny
                Text {
                    objectName: "replayHeroText"
                    anchors.right: parent.right
                    text: root.header.heroText || ""
                    font: PresentationFont.written(AppTheme.typeLabel, PresentationFont.semiBold)
                    color: AppTheme.textSecondary
                }
                Text {
                    objectName: "replayResultText"
                    anchors.right: parent.right
                    text: root.header.resultText || ""
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: root.header.resultTone === "positive" ? AppTheme.accent
                           : root.header.resultTone === "negative" ? AppTheme.danger : AppTheme.textSecondary
                }
            }
        }
        center: TableView {
            model: root.viewModel ? root.viewModel.table : null
        }
        bottomRow: Column {
            spacing: AppTheme.spacingRegular
            ReplayActionTimelineView {
                width: parent.width
                viewModel: root.viewModel
            }
            ReplayControlsView {
                width: parent.width
                viewModel: root.viewModel
            }
        }
        // The replay's controls stay under the table, so the rail holds the conversation only.
        rail: OxaActivityRail {
            objectName: "replayCoachRail"
            activityID: root.viewModel ? root.viewModel.activityID : ""
            prompts: root.viewModel ? root.viewModel.prompts : []
            emptyText: root.viewModel ? root.viewModel.coachEmptyText : ""
        }
    }
}
