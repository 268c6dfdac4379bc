import QtQuick
import OXAPoker

// The practice table of an open session on the table stage: the header with the way back, the
// "PRACTICE ONLY" badge and the hand's number; the status strip over the table (seats 1 and 6
// emphasised); and in the rail, under the coach's conversation in a signed-in window, the
// controls: the paused notice on an error, then the legal actions (shown disabled while a street
// is dealt) or, after the hand, the stack note and "Deal next hand". Every control performs an
// app command; the coach may highlight the action buttons but never press them.
Rectangle {
    id: root
    objectName: "playSessionView"

    // PlaySessionViewModel.
    property QtObject viewModel: null

    readonly property var screen: viewModel ? viewModel.screen : null
    readonly property var header: screen ? screen.header : ({})
    readonly property var status: screen ? screen.status : ({})

    color: AppTheme.background

    Component.onCompleted: if (viewModel) viewModel.shown()
    Component.onDestruction: if (viewModel) viewModel.removed()

    TableStageScaffold {
        anchors.fill: parent
        anchors.topMargin: AppTheme.spacingRoomy
        anchors.bottomMargin: AppTheme.spacingRoomy
        anchors.leftMargin: AppTheme.spacingWide
        anchors.rightMargin: AppTheme.spacingWide

        topBar: UXScreenHeader {
            objectName: "playSessionHeader"
            icon: root.header.icon || "spade"
            label: root.header.label || ""
            title: root.header.title || ""
            showsDivider: false
            headerStyle: "compact"
            regularMinimumWidth: 720
            back: root.header.back || null
            onBackRequested: root.viewModel.exit()
            trailing: Row {
                spacing: AppTheme.spacingRegular
                UXStatusBadge {
                    objectName: "playPracticeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.header.badge || ""
                    tone: AppTheme.accent
                    badgeStyle: "outline"
                }
                Text {
                    objectName: "playHandTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.header.handTitle || ""
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
                    color: AppTheme.textSecondary
                }
            }
        }
        center: Column {
            spacing: AppTheme.spacingRegular
            UXInsetSurface {
                objectName: "playStatusStrip"
                width: parent.width
                padding: AppTheme.spacingSnug
                borderColor: root.status.isHandComplete ? AppTheme.accent : AppTheme.border
                Item {
                    implicitHeight: Math.max(statusTexts.implicitHeight, streetText.implicitHeight)
                    Column {
                        id: statusTexts
                        anchors.left: parent.left
                        anchors.right: streetText.left
                        anchors.rightMargin: AppTheme.spacingRegular
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: AppTheme.spacingHair
                        Text {
                            objectName: "playStatusTitle"
                            width: parent.width
                            text: root.status.title || ""
                            elide: Text.ElideRight
                            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.semiBold)
                            color: AppTheme.textPrimary
                        }
                        Text {
                            objectName: "playStatusSummary"
                            width: parent.width
                            text: root.status.summary || ""
                            wrapMode: Text.Wrap
                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.textMuted
                        }
                    }
                    Text {
                        id: streetText
                        objectName: "playStatusStreet"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.status.street || ""
                        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                        color: AppTheme.accent
                    }
                }
            }
            TableView {
                width: parent.width
                height: Math.max(400, parent.height - y)
                model: root.viewModel ? root.viewModel.table : null
            }
        }
        bottomRow: Item { implicitHeight: 0 }
        rail: OxaActivityRail {
            objectName: "playCoachRail"
            activityID: root.viewModel ? root.viewModel.activityID : ""
            prompts: root.screen ? root.screen.prompts : []
            emptyText: root.screen ? root.screen.railHint : ""
            controls: PlaySessionControls {
                screen: root.screen
                onChoose: choiceID => root.viewModel.chooseAction(choiceID)
                onDeal: root.viewModel.dealNextHand()
            }
            // Without the coach's conversation the hint stands above the controls.
            withoutCoach: Column {
                spacing: AppTheme.spacingRoomy
                Text {
                    objectName: "playRailHint"
                    width: parent.width
                    text: root.screen ? root.screen.railHint : ""
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeNote, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                PlaySessionControls {
                    width: parent.width
                    screen: root.screen
                    onChoose: choiceID => root.viewModel.chooseAction(choiceID)
                    onDeal: root.viewModel.dealNextHand()
                }
            }
        }
    }
}
