import QtQuick
import OXAPoker

// The header of a running drill: the control that leaves it (the coach's "drill.exit"), the
// leak's name under "Leak drill", one pip per question (an answered one green or red by its
// verdict) and the question counter.
UXScreenHeader {
    id: root
    objectName: "drillTopBar"

    // DrillTopBarModel with `back` (its coach element): {backLabel, backHint, leakLabel, pips:
    // [{id, state, isCorrect (answered questions), accessibilityLabel}], counterText,
    // counterMutedText, back}.
    property var model: ({})
    property string leakDrillLabel: ""

    signal exitRequested()

    icon: "target"
    label: leakDrillLabel
    title: model.leakLabel || ""
    showsDivider: false
    headerStyle: "compact"
    trailingIsAdjacent: false
    regularMinimumWidth: 720
    back: model.back || null
    onBackRequested: root.exitRequested()
    trailing: Row {
        spacing: AppTheme.spacingRegular
        Row {
            objectName: "drillPips"
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spacingTiny
            Repeater {
                model: root.model.pips || []
                delegate: Rectangle {
                    required property var modelData
                    readonly property string pipState: modelData.state
                    objectName: "drillPip" + modelData.id
                    anchors.verticalCenter: parent.verticalCenter
                    width: pipState === "current" ? 12 : 22
                    height: pipState === "current" ? 6 : 4
                    radius: pipState === "current" ? 3 : 2
                    // An answered question shows its verdict: green when right, red when wrong.
                    color: pipState === "done" ? (modelData.isCorrect === false ? AppTheme.danger : AppTheme.accent)
                           : pipState === "current" ? AppTheme.warning : "transparent"
                    border.width: pipState === "queued" ? 1 : 0
                    border.color: AppTheme.borderEmphasis
                    Accessible.role: Accessible.Indicator
                    Accessible.name: modelData.accessibilityLabel || ""
                }
            }
        }
        Row {
            objectName: "drillCounter"
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "drillCounterText"
                text: root.model.counterText || ""
                font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "drillCounterMutedText"
                text: root.model.counterMutedText || ""
                font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
    }
}
