import QtQuick
import QtQuick.Layouts
import OXAPoker

// The leak-focused practice card: the leak with its eyebrow, the opponent that trains it, the
// supporting line when the top leak cannot be practised, and "Start focused practice". The card
// and its button are coach elements.
UXCard {
    id: root

    // The card's coach element ({oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
    // oxaFacts}) with {eyebrow, displayName, personaLine, supportingLine, start}; `start` is the
    // button's element with its `label`.
    property var card: ({})

    signal start()

    readonly property string oxaLabel: card.oxaLabel || ""
    readonly property string oxaRole: card.oxaRole || ""
    readonly property var oxaCommand: card.oxaCommand || null
    readonly property string oxaPolicy: card.oxaPolicy || ""
    readonly property bool oxaAvailable: card.oxaAvailable === true
    readonly property var oxaFacts: card.oxaFacts || ({})

    objectName: card.oxaID || "playFocusCard"
    variant: "accent"
    cornerRadius: 14

    Column {
        width: parent.width
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            width: parent.width
            icon: "target"
            title: root.card.displayName || ""
            subtitle: root.card.eyebrow || ""
            headerStyle: "title"
        }
        Text {
            objectName: "playFocusPersonaLine"
            width: parent.width
            text: root.card.personaLine || ""
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
        Text {
            objectName: "playFocusSupportingLine"
            width: parent.width
            visible: !!root.card.supportingLine
            text: root.card.supportingLine || ""
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        RowLayout {
            width: parent.width
            Item { Layout.fillWidth: true }
            UXActionButton {
                readonly property var element: root.card.start || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                readonly property var oxaFacts: element.oxaFacts || ({})
                objectName: element.oxaID || "playFocusStart"
                title: element.label || ""
                style: "primary"
                size: "regular"
                iconName: "play"
                onClicked: root.start()
            }
        }
    }
}
