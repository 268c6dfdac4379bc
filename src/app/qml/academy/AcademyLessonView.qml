import QtQuick
import OXAPoker

// The screen of an open lesson on the table stage: the header with the lesson's title, progress
// text and duration over the progress bar; the step's table (or "Table unavailable"), or the
// completion once the lesson is done; and the coach's rail with the step's words (its line, the
// hint, the verdict) over the lesson controls, and its prompts (outside a signed-in window the
// same words, controls and prompts without the conversation). Every action hands an app command
// to the view model.
Rectangle {
    id: root
    objectName: "academyLessonView"

    // AcademyLessonViewModel.
    property QtObject viewModel: null

    readonly property var screen: viewModel ? viewModel.screen : ({})
    readonly property var header: screen.header || ({})
    readonly property var step: screen.step || ({})
    readonly property var completion: screen.completion || null
    readonly property bool isDone: screen.isDone === true
    // The coach rail's prompts: the hint chip reveals the hint, the others ask their text.
    readonly property var railPrompts: (screen.prompts || []).map(prompt => prompt.kind === "act"
        ? Object.assign({}, prompt, { action: () => root.viewModel.revealHint() }) : prompt)

    color: AppTheme.background

    TableStageScaffold {
        anchors.fill: parent
        anchors.topMargin: AppTheme.spacingRoomy
        anchors.bottomMargin: AppTheme.spacingRoomy
        anchors.leftMargin: AppTheme.spacingWide
        anchors.rightMargin: AppTheme.spacingWide

        topBar: Column {
            spacing: AppTheme.spacingCompact
            UXScreenHeader {
                objectName: "lessonHeader"
                width: parent.width
                icon: "graduation-cap"
                label: root.header.eyebrow || ""
                title: root.header.title || ""
                showsDivider: false
                headerStyle: "compact"
                trailingIsAdjacent: false
                regularMinimumWidth: 720
                back: ({ label: root.header.backTitle || "" })
                onBackRequested: root.viewModel.exit()
                trailing: Component {
                    Row {
                        spacing: AppTheme.spacingRegular
                        UXInfoTooltip {
                            objectName: "lessonFlowHelp"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !!root.header.help
                            content: root.header.help || null
                            icon: "info"
                        }
                        Text {
                            objectName: "lessonProgressText"
                            text: root.header.progressText || ""
                            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
                            color: AppTheme.accent
                        }
                        Text {
                            objectName: "lessonDurationText"
                            text: root.header.durationText || ""
                            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                            color: AppTheme.textMuted
                        }
                    }
                }
            }
            UXProgressBar {
                objectName: "lessonProgressBar"
                width: parent.width
                progress: root.header.progress || 0
                fillColor: AppTheme.accent
                trackColor: AppTheme.borderStrong
                barHeight: 6
                Accessible.name: root.header.progressLabel || ""
                Accessible.description: root.header.progressText || ""
            }
        }

        center: Item {
            objectName: "lessonCenter"

            Item {
                OxaElementModifier {}
                readonly property var element: root.step.element || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property var oxaFacts: element.oxaFacts || ({})
                readonly property bool oxaAvailable: element.oxaAvailable === true
                objectName: root.isDone ? "lessonTableArea" : (element.oxaID || "lessonTableArea")
                visible: !root.isDone
                anchors.fill: parent

                TableView {
                    objectName: "lessonTable"
                    anchors.fill: parent
                    visible: root.viewModel !== null && root.viewModel.hasTable
                    model: root.viewModel ? root.viewModel.table : null
                }
                UXInlineFeedback {
                    objectName: "lessonTableUnavailable"
                    visible: !!root.screen.tableUnavailable
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 480)
                    model: ({ tone: "error",
                              title: root.screen.tableUnavailable ? root.screen.tableUnavailable.title : "",
                              message: root.screen.tableUnavailable ? root.screen.tableUnavailable.message : "",
                              details: [], showsProgress: false })
                    maxVisibleDetails: 6
                }
            }

            Column {
                objectName: "lessonCompletion"
                visible: root.isDone
                anchors.centerIn: parent
                width: Math.min(parent.width, 520)
                spacing: AppTheme.spacingWide
                UXIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "award"
                    size: 40
                    color: AppTheme.accent
                    accessibilityLabel: root.completion ? root.completion.title : ""
                }
                Text {
                    objectName: "lessonCompletionTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.completion ? root.completion.title : ""
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Text {
                    objectName: "lessonMasteryDetail"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.completion ? root.completion.masteryDetail : ""
                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    color: AppTheme.accent
                }
                Row {
                    objectName: "lessonRankReached"
                    visible: !!(root.completion && root.completion.rank)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: AppTheme.spacingCompact
                    UXSpokenElement { name: root.completion && root.completion.rank ? root.completion.rank.message : "" }
                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "trending-up"
                        size: AppTheme.iconStandard
                        color: AppTheme.accent
                    }
                    Text {
                        objectName: "lessonRankLabel"
                        text: root.completion && root.completion.rank ? root.completion.rank.label : ""
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: AppTheme.spacingCompact
                    UXActionButton {
                        readonly property var element: root.completion ? root.completion.exitElement : ({})
                        readonly property string oxaLabel: element.oxaLabel || ""
                        readonly property string oxaRole: element.oxaRole || ""
                        readonly property var oxaCommand: element.oxaCommand || null
                        readonly property string oxaPolicy: element.oxaPolicy || ""
                        readonly property bool oxaAvailable: element.oxaAvailable === true
                        objectName: element.oxaID || "lessonExitButton"
                        title: root.completion ? root.completion.backTitle : ""
                        style: "ghost"
                        size: "regular"
                        onClicked: root.viewModel.exit()
                    }
                    UXActionButton {
                        readonly property var element: root.completion && root.completion.next ? root.completion.next.element : ({})
                        readonly property string oxaLabel: element.oxaLabel || ""
                        readonly property string oxaRole: element.oxaRole || ""
                        readonly property var oxaCommand: element.oxaCommand || null
                        readonly property string oxaPolicy: element.oxaPolicy || ""
                        readonly property bool oxaAvailable: element.oxaAvailable === true
                        objectName: element.oxaID || "lessonNextLessonButton"
                        visible: !!(root.completion && root.completion.next)
                        title: root.completion && root.completion.next ? root.completion.next.title : ""
                        style: "primary"
                        size: "regular"
                        iconName: "arrow-right"
                        onClicked: root.viewModel.nextLesson()
                    }
                }
            }
        }

        rail: OxaActivityRail {
            objectName: "lessonRail"
            activityID: root.viewModel ? root.viewModel.activityID : ""
            prompts: root.railPrompts
            emptyText: root.screen.railPlaceholder || ""
            // The step's words stand over the controls, whatever the coach's conversation holds.
            controls: Column {
                spacing: AppTheme.spacingRegular
                AcademyLessonStepWords {
                    width: parent.width
                    step: root.step
                    isDone: root.isDone
                }
                AcademyLessonControlsView {
                    width: parent.width
                    viewModel: root.viewModel
                }
            }
            // Without the coach's conversation the rail shows the step's words, the controls
            // and the prompts itself.
            withoutCoach: Column {
                spacing: AppTheme.spacingRegular

                AcademyLessonStepWords {
                    width: parent.width
                    step: root.step
                    isDone: root.isDone
                }
                AcademyLessonControlsView {
                    width: parent.width
                    viewModel: root.viewModel
                }
                Flow {
                    objectName: "lessonPrompts"
                    width: parent.width
                    spacing: AppTheme.spacingCompact
                    Repeater {
                        model: root.screen.prompts || []
                        delegate: UXActionButton {
                            required property var modelData
                            readonly property var element: modelData.element || null
                            readonly property string oxaLabel: element ? element.oxaLabel : ""
                            readonly property string oxaRole: element ? element.oxaRole : ""
                            readonly property var oxaCommand: element ? element.oxaCommand : null
                            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                            readonly property bool oxaAvailable: element ? element.oxaAvailable : false
                            objectName: element ? element.oxaID : "lessonPrompt"
                            title: modelData.label
                            style: "secondary"
                            size: "compact"
                            isEnabled: modelData.kind === "act"
                            onClicked: if (modelData.kind === "act") root.viewModel.revealHint()
                        }
                    }
                }
                Text {
                    // Where the coach's conversation would be: its empty text.
                    objectName: "lessonCoachPlaceholder"
                    width: parent.width
                    text: root.screen.railPlaceholder || ""
                    wrapMode: Text.WordWrap
                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
    }
}
