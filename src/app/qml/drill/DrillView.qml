import QtQuick
import OXAPoker

// The screen of an open drill on the table stage: the top bar (and the paused banner), the
// question over the spot table or the summary card in the center, and the rail holding the
// action area (under the coach's conversation in a signed-in window): the decision window, the
// hint and the choices, or, once answered, the choices coloured by the verdict over the verdict
// itself and the Next button. While paused, the center and the action area are
// dimmed and take no clicks; Back and the conversation still work. Every control
// hands its command to the view model; the view model's one-second timer starts when the view
// comes on screen.
Rectangle {
    id: root
    objectName: "drillView"

    // DrillViewModel.
    property QtObject viewModel: null

    readonly property var screen: viewModel ? viewModel.screen : ({})
    readonly property bool paused: screen.isPaused === true
    readonly property bool hasSummary: screen.summary !== undefined && screen.summary !== null
    readonly property bool hasFeedback: screen.feedback !== undefined && screen.feedback !== null
    readonly property real dimmedOpacity: 0.55

    color: AppTheme.background

    Component.onCompleted: if (viewModel) viewModel.appear()

    // Return presses Next while the verdict shows.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.hasFeedback && !root.paused
        onActivated: root.viewModel.next()
    }

    TableStageScaffold {
        id: scaffold
        anchors.fill: parent
        anchors.topMargin: AppTheme.spacingRoomy
        anchors.bottomMargin: AppTheme.spacingRoomy
        anchors.leftMargin: AppTheme.spacingWide
        anchors.rightMargin: AppTheme.spacingWide

        topBar: Column {
            spacing: AppTheme.spacingRoomy
            DrillTopBar {
                width: parent.width
                model: root.screen.topBar || ({})
                leakDrillLabel: root.screen.leakDrillLabel || ""
                onExitRequested: root.viewModel.exit()
            }
            UXInsetSurface {
                objectName: "drillPausedBanner"
                visible: root.paused
                width: parent.width
                borderColor: AppTheme.border
                backgroundColor: AppTheme.surfaceRaised
                padding: AppTheme.spacingSnug
                Item {
                    implicitHeight: resume.implicitHeight
                    Text {
                        objectName: "drillPausedTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.screen.pausedTitle || ""
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                    UXActionButton {
                        id: resume
                        readonly property var element: root.screen.resumeElement || null
                        readonly property string oxaLabel: element ? element.oxaLabel : ""
                        readonly property string oxaRole: element ? element.oxaRole : ""
                        readonly property var oxaCommand: element ? element.oxaCommand : null
                        readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                        readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
                        readonly property var oxaFacts: element ? element.oxaFacts : ({})
                        objectName: element ? element.oxaID : "drillResume"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        title: root.screen.resumeTitle || ""
                        style: "primary"
                        size: "regular"
                        onClicked: root.viewModel.resume()
                    }
                }
            }
        }

        center: Item {
            objectName: "drillCenter"
            opacity: root.paused ? root.dimmedOpacity : 1.0
            enabled: !root.paused

            DrillSummaryCard {
                visible: root.hasSummary
                anchors.fill: parent
                model: root.screen.summary || ({})
                doneElement: root.screen.finishElement || null
                errorMessage: root.screen.saveError || ""
                onDone: root.viewModel.finish()
            }
            Column {
                visible: !root.hasSummary
                anchors.fill: parent
                spacing: AppTheme.spacingRegular
                DrillQuestionView {
                    visible: root.screen.question !== undefined && root.screen.question !== null
                    width: parent.width
                    model: root.screen.question || ({})
                }
                Item {
                    objectName: "drillSpotTableArea"
                    width: parent.width
                    height: Math.max(260, parent.height - y)
                    UXActivityIndicator {
                        objectName: "drillSpotTableLoading"
                        anchors.centerIn: parent
                        visible: !(root.viewModel && root.viewModel.hasTable)
                        size: AppTheme.iconLarger
                    }
                    TableView {
                        objectName: "drillSpotTable"
                        anchors.fill: parent
                        visible: root.viewModel !== null && root.viewModel.hasTable
                        model: root.viewModel ? root.viewModel.table : null
                    }
                }
            }
        }

        rail: OxaActivityRail {
            objectName: "drillRail"
            activityID: root.viewModel ? root.viewModel.activityID : ""
            prompts: root.viewModel ? root.viewModel.prompts : []
            emptyText: root.viewModel ? root.viewModel.coachEmptyText : ""
            controls: Column {
                objectName: "drillActionArea"
                spacing: AppTheme.spacingCompact
                opacity: root.paused ? root.dimmedOpacity : 1.0
                enabled: !root.paused

                // The question's window and hint; the hint control is there for every question
                // (the coach's "drill.hint"), taking room only with a hint to draw.
                Column {
                    visible: !root.hasFeedback && !root.hasSummary
                    width: parent.width
                    spacing: hintControl.hasHint ? 8 : 0
                    DrillDecisionWindowBar {
                        visible: root.screen.decisionWindow !== undefined && root.screen.decisionWindow !== null
                        width: parent.width
                        model: root.screen.decisionWindow || ({})
                    }
                    DrillHintControl {
                        id: hintControl
                        width: parent.width
                        hint: root.screen.sidebar ? (root.screen.sidebar.hint || null) : null
                        element: root.screen.hintElement || null
                        onHintRequested: root.viewModel.revealHint()
                    }
                }
                // Answered, the choices stay in place, coloured by the verdict and no longer pressable.
                DrillChoicesGrid {
                    visible: !root.hasSummary && root.screen.choices !== undefined && root.screen.choices !== null
                    width: parent.width
                    layout: "vertical"
                    model: root.viewModel && root.viewModel.choices ? root.viewModel.choices : ({})
                    onSelected: choiceID => root.viewModel.select(choiceID)
                }
                DrillFeedbackView {
                    visible: root.hasFeedback
                    width: parent.width
                    model: root.screen.feedback || ({})
                }
                UXActionButton {
                    readonly property var element: root.screen.nextElement || null
                    readonly property string oxaLabel: element ? element.oxaLabel : ""
                    readonly property string oxaRole: element ? element.oxaRole : ""
                    readonly property var oxaCommand: element ? element.oxaCommand : null
                    readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                    readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
                    readonly property var oxaFacts: element ? element.oxaFacts : ({})
                    objectName: element ? element.oxaID : "drillNext"
                    visible: root.hasFeedback
                    width: parent.width
                    title: root.hasFeedback ? root.screen.feedback.nextButtonTitle : ""
                    iconName: root.screen.nextIcon || ""
                    style: "primary"
                    size: "regular"
                    expandsHorizontally: true
                    onClicked: root.viewModel.next()
                }
            }
        }
    }
}
