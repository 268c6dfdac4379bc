import QtQuick
import OXAPoker

// One opponent of the Play library: its icon tile, title and style line, and "Play". The card
// and its button are coach elements.
UXCard {
    id: root

    // The card's coach element ({oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
    // oxaFacts}) with {id, title, style, icon, tone, start}; `start` is the button's element with
    // its `label`.
    property var persona: ({})

    signal start()

    readonly property string oxaLabel: persona.oxaLabel || ""
    readonly property string oxaRole: persona.oxaRole || ""
    readonly property var oxaCommand: persona.oxaCommand || null
    readonly property string oxaPolicy: persona.oxaPolicy || ""
    readonly property bool oxaAvailable: persona.oxaAvailable === true
    readonly property var oxaFacts: persona.oxaFacts || ({})

    objectName: persona.oxaID || "playPersona"
    cornerRadius: 14

    Row {
        width: parent.width
        spacing: AppTheme.spacingWide

        UXIconTile {
            icon: root.persona.icon || "users"
            tone: root.persona.tone || "neutral"
            size: "feature"
        }
        UXContentActionRow {
            width: parent.width - x
            content: Column {
                spacing: AppTheme.spacingRegular
                Text {
                    objectName: "playPersonaTitle"
                    text: root.persona.title || ""
                    font: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.regular)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    objectName: "playPersonaStyle"
                    width: parent ? parent.width : 0
                    text: root.persona.style || ""
                    color: AppTheme.textTertiary
                }
            }
            actions: UXActionButton {
                readonly property var element: root.persona.start || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                readonly property var oxaFacts: element.oxaFacts || ({})
                objectName: element.oxaID || "playPersonaStart"
                title: element.label || ""
                style: "primary"
                size: "regular"
                iconName: "play"
                Accessible.name: element.oxaLabel || ""
                onClicked: root.start()
            }
        }
    }
}
