import QtQuick
import OXAPoker

// The dashboard tab's home page: one column, at most 1392 wide and centred, of the header with
// the game-format control, the priority slot (the hero card, or the placeholder while there is
// no priority leak), the Academy and practice cards, the progress, style and streak summary,
// the other active leaks and the footer. Pure: everything comes ready-made in `page`
// (the home model with the page's decisions, see DashboardHomePageContent), and every action
// leaves as one command through `command`.
UXContentColumn {
    id: root
    objectName: "dashboardHomeView"

    // {model, formatOptions, priority, footerForm, commands}.
    property var page: null

    signal command(var command)

    readonly property var model: page ? page.model : null
    readonly property var help: model && model.help ? model.help : ({})

    function helpOrNull(value) { return value !== undefined ? value : null }
    // The scope control's command for a format, as the presenter wrote it.
    function formatCommand(format) {
        const option = page ? page.formatOptions.find(candidate => candidate.format === format) : undefined
        return option ? option.element.oxaCommand : null
    }

    maxWidth: 1392
    includesTopPadding: true
    includesBottomPadding: false
    implicitHeight: topPadding + column.implicitHeight

    Column {
        id: column
        spacing: AppTheme.spacingWide

        DashboardScreenHeader {
            objectName: "dashboardScreenHeader"
            width: parent.width
            visible: root.model !== null
            model: root.model ? root.model.header : undefined
            formatOptions: root.page ? root.page.formatOptions : []
            onSelectGameFormat: format => root.command(root.formatCommand(format))
        }

        // The hero card is made again whenever a refresh ends; made a slice per frame, it does
        // not hold the window's thread for longer than a frame.
        Loader {
            objectName: "prioritySlot"
            width: parent.width
            asynchronous: true
            active: root.page !== null
            sourceComponent: root.page && root.page.priority.form === "hero" ? heroCard : placeholderCard
        }

        // Side by side from 854 points (two 420-point columns and the spacing), stacked below.
        UXAdaptiveCardPair {
            objectName: "academyAndPlay"
            width: parent.width
            visible: root.model !== null
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
            first: Component {
                DashboardAcademyCard {
                    id: academy
                    model: root.model ? root.model.academy : null
                    Connections { target: academy; ignoreUnknownSignals: true; function onCommand(c) { root.command(c) } }
                }
            }
            second: Component {
                DashboardPlayCard {
                    id: play
                    model: root.model ? root.model.play : null
                    Connections { target: play; ignoreUnknownSignals: true; function onCommand(c) { root.command(c) } }
                }
            }
        }

        DashboardSummaryGrid {
            id: summary
            objectName: "dashboardSummaryGrid"
            width: parent.width
            visible: root.model !== null
            model: root.model
            viewFullProfile: root.page ? root.page.commands.viewFullProfile : null
            Connections { target: summary; ignoreUnknownSignals: true; function onCommand(c) { root.command(c) } }
        }

        DashboardOtherLeaksSection {
            id: otherLeaks
            width: parent.width
            visible: root.model !== null
            model: root.model ? root.model.otherActiveLeaks : null
            helpContent: root.helpOrNull(root.help.otherActiveLeaks)
            Connections { target: otherLeaks; ignoreUnknownSignals: true; function onCommand(c) { root.command(c) } }
        }

        DashboardFooterSlot {
            id: footer
            width: parent.width
            visible: root.model !== null
            model: root.model ? root.model.footer : null
            Connections { target: footer; ignoreUnknownSignals: true; function onCommand(c) { root.command(c) } }
        }
    }

    Component {
        id: heroCard
        DashboardLeakHeroCard {
            // Guarded: the slot may still hold the card for a moment after the state left populated.
            hero: root.model && root.model.priorityEvidence.value ? root.model.priorityEvidence.value.leak : ({})
            heroContent: root.page && root.page.priority.hero ? root.page.priority.hero : ({})
            focusHelpContent: root.helpOrNull(root.help.priorityEvidence)
            proofHelpContent: root.helpOrNull(root.help.priorityProof)
            onPerform: command => root.command(command)
        }
    }
    Component {
        id: placeholderCard
        DashboardPriorityPlaceholderCard {
            presentationState: root.model ? root.model.priorityEvidence : undefined
            placeholder: root.page && root.page.priority.placeholder ? root.page.priority.placeholder
                                                                     : ({ actions: "none", element: null })
            onPerform: command => root.command(command)
        }
    }
}
