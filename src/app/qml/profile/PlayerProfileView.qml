import QtQuick
import OXAPoker

// The profile page: the "My Profile" header with the game-format control and the page's help,
// then the hero card and the statistics in every state, and, once a profile exists, the traits
// board, the growth arc (when there is one), the bottom section and the footer strip. Pure:
// everything comes ready-made in `page` (PlayerProfilePageViewModel), every action leaves
// through a signal.
UXContentColumn {
    id: root
    objectName: "playerProfileView"

    // {screen, showsBack, title, backLabel, currentStageBadge, formatOptions, elements}.
    property var page: null

    signal selectGameFormat(string format)
    signal nextMoveAction(var action)
    signal backToDashboard()

    readonly property var screen: page ? page.screen : null
    readonly property var elements: page ? page.elements : ({})
    readonly property var home: screen && screen.state.home ? screen.state.home : null

    maxWidth: 1392
    includesTopPadding: true
    includesBottomPadding: false
    implicitHeight: topPadding + column.implicitHeight

    Column {
        id: column
        spacing: AppTheme.spacingWide

        UXScreenHeader {
            id: header
            objectName: "profileScreenHeader"
            width: parent.width
            visible: root.screen !== null
            icon: "user-round"
            label: root.page ? root.page.title : ""
            showsDivider: true
            headerStyle: "compact"
            trailingIsAdjacent: true
            regularMinimumWidth: 720
            back: root.page && root.page.showsBack ? ({ label: root.page.backLabel }) : null
            onBackRequested: root.backToDashboard()
            trailing: Component {
                Row {
                    spacing: AppTheme.spacingCompact
                    GameFormatScopeControl {
                        objectName: "profileFormatSelector"
                        anchors.verticalCenter: parent.verticalCenter
                        options: root.page ? root.page.formatOptions : []
                        elementIDPrefix: OxaElementIDs.profile.formatSelector
                        onSelect: format => root.selectGameFormat(format)
                    }
                    UXInfoTooltip {
                        objectName: "profileHelp"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !!(root.screen && root.screen.helpContent)
                        content: root.screen && root.screen.helpContent ? root.screen.helpContent : null
                        icon: "info"
                    }
                }
            }
        }

        Column {
            objectName: "profileSections"
            width: parent.width
            visible: root.screen !== null
            spacing: AppTheme.spacingWide

            PlayerProfileHeroCard {
                width: parent.width
                presentationState: root.screen ? root.screen.state : ({ kind: "loading", content: { title: "" } })
                element: root.elements.hero || ({})
            }
            Loader {
                objectName: "profileStatisticsSlot"
                width: parent.width
                asynchronous: true
                active: !!(root.screen && root.screen.statistics)
                visible: active
                sourceComponent: PlayerProfileStatisticsSection {
                    model: root.screen && root.screen.statistics ? root.screen.statistics : ({ rows: [] })
                    element: root.elements.statistics || ({})
                }
            }
            // The populated page's cards are made a slice per frame, so that making them never
            // holds the window's thread for longer than a frame.
            Loader {
                objectName: "profileHomeGroup"
                width: parent.width
                asynchronous: true
                active: root.home !== null
                visible: active
                sourceComponent: Column {
                    spacing: AppTheme.spacingWide
                    PlayerProfileTraitsBoard {
                        width: parent.width
                        model: root.home ? root.home.traits : ({ traits: [], unratedTraits: [] })
                        element: root.elements.traits || ({})
                    }
                    Loader {
                        objectName: "growthArcSlot"
                        width: parent.width
                        active: !!(root.home && root.home.growthArc)
                        visible: active
                        sourceComponent: PlayerProfileGrowthArcCard {
                            model: root.home && root.home.growthArc ? root.home.growthArc : ({ stages: [] })
                            element: root.elements.growthArc || ({})
                            currentStageBadge: root.page ? root.page.currentStageBadge : ""
                        }
                    }
                    PlayerProfileBottomSection {
                        objectName: "profileBottomSection"
                        width: parent.width
                        recentChanges: root.home ? root.home.recentChanges : ({ rows: [] })
                        nextMove: root.home ? root.home.nextMove : ({ headlineSegments: [] })
                        elements: root.elements
                        onAction: action => root.nextMoveAction(action)
                    }
                    DashboardFooterStrip {
                        objectName: "profileFooter"
                        width: parent.width
                        model: root.home ? root.home.footer : ({})
                    }
                }
            }
        }
    }
}
