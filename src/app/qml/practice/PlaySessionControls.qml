import QtQuick
import OXAPoker

// The practice rail's controls: the paused notice while the session has an error, then either
// the stack note and "Deal next hand" after the hand, or one button per legal action followed by
// the options of the last decision, disabled, while a street is dealt.
Column {
    id: root
    objectName: "playControls"

    // The session screen model: {error, isHandComplete, actions, dealingActions, deal,
    // stackResetNote}.
    property var screen: null

    signal choose(string choiceID)
    signal deal()

    spacing: AppTheme.spacingCompact

    UXInlineFeedback {
        objectName: "playPausedNotice"
        width: parent.width
        visible: root.screen !== null && root.screen.error !== null
        model: root.screen && root.screen.error ? root.screen.error
                                                : ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
        maxVisibleDetails: 6
    }
    Text {
        objectName: "playStackResetNote"
        width: parent.width
        visible: root.screen !== null && root.screen.isHandComplete
        text: root.screen ? root.screen.stackResetNote : ""
        wrapMode: Text.Wrap
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        color: AppTheme.textSecondary
    }
    UXActionButton {
        readonly property var element: root.screen ? root.screen.deal : ({})
        readonly property string oxaLabel: element.oxaLabel || ""
        readonly property string oxaRole: element.oxaRole || ""
        readonly property var oxaCommand: element.oxaCommand || null
        readonly property string oxaPolicy: element.oxaPolicy || ""
        readonly property bool oxaAvailable: element.oxaAvailable === true
        readonly property var oxaFacts: element.oxaFacts || ({})
        objectName: visible ? (element.oxaID || "playDeal") : "playDealHidden"
        visible: root.screen !== null && root.screen.isHandComplete
        width: parent.width
        title: element.label || ""
        style: "primary"
        size: "regular"
        iconName: "refresh-cw"
        expandsHorizontally: true
        onClicked: root.deal()
    }
    Column {
        objectName: "playActionButtons"
        width: parent.width
        spacing: AppTheme.spacingCompact
        visible: root.screen !== null && !root.screen.isHandComplete
        Repeater {
            model: root.screen ? root.screen.actions : []
            delegate: UXPokerActionButton {
                OxaElementModifier {}
                required property var modelData
                // The coach may point at an action, never take it (the element's policy says so).
                readonly property string oxaLabel: modelData.oxaLabel || ""
                readonly property string oxaRole: modelData.oxaRole || ""
                readonly property var oxaCommand: modelData.oxaCommand || null
                readonly property string oxaPolicy: modelData.oxaPolicy || ""
                readonly property bool oxaAvailable: modelData.oxaAvailable === true
                readonly property var oxaFacts: modelData.oxaFacts || ({})
                objectName: modelData.oxaID
                width: parent.width
                pokerAction: modelData.action
                contentAlignment: "leading"
                compact: true
                onClicked: root.choose(modelData.choiceID)
            }
        }
        Repeater {
            model: root.screen ? root.screen.dealingActions : []
            delegate: UXPokerActionButton {
                required property var modelData
                objectName: "playDealingAction"
                width: parent.width
                pokerAction: modelData.action
                contentAlignment: "leading"
                compact: true
                isEnabled: false
            }
        }
    }
}
