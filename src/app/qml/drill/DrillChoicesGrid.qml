import QtQuick
import QtQuick.Layouts
import OXAPoker

// One poker-action button per choice, stacked (the drill's layout) or in a row. Enabled until
// the question is answered, then coloured by the verdict without dimming. Each button's frame
// is the coach's "drill.choice.<id>" element when the choice has one.
Item {
    id: root
    objectName: "drillChoicesGrid"

    // DrillChoicesModel: {choices: [{id, title, subtitle, valueText, action, tone, element}],
    // selectedAction}.
    property var model: ({})
    // "vertical" or "horizontal".
    property string layout: "vertical"

    signal selected(string choiceID)

    readonly property bool answered: model.selectedAction !== undefined && model.selectedAction !== null
    readonly property bool vertical: layout === "vertical"

    implicitHeight: grid.implicitHeight

    function buttonState(tone) {
        if (tone === "positive") return "correct"
        if (tone === "negative") return "incorrect"
        if (tone === "neutral") return "inactive"
        return "standard"
    }

    GridLayout {
        id: grid
        width: root.width
        columns: root.vertical ? 1 : Math.max(1, (root.model.choices || []).length)
        rowSpacing: AppTheme.spacingCompact
        columnSpacing: AppTheme.spacingRegular

        Repeater {
            model: root.model.choices || []
            delegate: Item {
                OxaElementModifier {}
                id: frame
                required property var modelData
                readonly property var element: modelData.element || null
                readonly property string oxaLabel: element ? element.oxaLabel : ""
                readonly property string oxaRole: element ? element.oxaRole : ""
                readonly property var oxaCommand: element ? element.oxaCommand : null
                readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
                readonly property var oxaFacts: element ? element.oxaFacts : ({})
                objectName: element ? element.oxaID : "drillChoiceUnregistered." + modelData.id
                Layout.fillWidth: true
                implicitHeight: button.implicitHeight
                implicitWidth: button.implicitWidth

                UXPokerActionButton {
                    id: button
                    objectName: "drillChoiceButton." + frame.modelData.id
                    width: parent.width
                    pokerAction: frame.modelData.action
                    detail: root.vertical ? undefined : frame.modelData.valueText
                    actionState: root.buttonState(frame.modelData.tone)
                    treatment: "semantic"
                    contentAlignment: root.vertical ? "leading" : "center"
                    isEnabled: !root.answered
                    showsDisabledAppearance: false
                    compact: root.vertical
                    onClicked: root.selected(frame.modelData.id)
                }
            }
        }
    }
}
