import QtQuick
import QtQuick.Layouts
import OXAPoker

// The leak-focused practice card: the leak with its eyebrow, the opponent that trains it, the
// supporting line when the top leak cannot be practised, and "Start focused practice". The card
// and its button are coach elements.
UXCard {
    id: root

    // {oxaID, oxaLabel, oxaFacts, eyebrow, displayName, personaLine, supportingLine, start}.
    property var card: ({})

    signal start()

    readonly property string oxaLabel: card.oxaLabel || ""
    readonly property string oxaRole: "card"
    readonly property var oxaFacts: card.oxaFacts || null

    objectName: card.oxaID || "play.focus.card"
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
                readonly property string oxaRole: "button"
                readonly property string oxaCommand: element.oxaCommand || ""
                readonly property bool oxaAvailable: true
                objectName: element.oxaID || "play.focus.start"
                title: element.label || ""
                style: "primary"
                size: "regular"
                iconName: "play"
                onClicked: root.start()
            }
        }
    }
}
