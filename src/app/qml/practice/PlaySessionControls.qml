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
        readonly property string oxaRole: "button"
        readonly property string oxaCommand: element.oxaCommand || ""
        readonly property bool oxaAvailable: true
        objectName: visible ? (element.oxaID || "play.deal_next") : "playDealHidden"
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
                readonly property string oxaLabel: modelData.oxaLabel || ""
                readonly property string oxaRole: "button"
                readonly property string oxaCommand: modelData.oxaCommand || ""
                readonly property bool oxaAvailable: true
                // The coach may point at an action, never take it.
                readonly property string oxaPolicy: "highlightOnly"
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
