import QtQuick
import OXAPoker

// One opponent of the Play library: its icon tile, title and style line, and "Play". The card
// and its button are coach elements.
UXCard {
    id: root

    // {id, title, style, icon, tone, oxaID, oxaLabel, oxaFacts, start}.
    property var persona: ({})

    signal start()

    readonly property string oxaLabel: persona.oxaLabel || ""
    readonly property string oxaRole: "card"
    readonly property var oxaFacts: persona.oxaFacts || null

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
                    width: parent ? parent.width : 0
                    text: root.persona.style || ""
                    color: AppTheme.textTertiary
                }
            }
            actions: UXActionButton {
                readonly property var element: root.persona.start || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: "button"
                readonly property string oxaCommand: element.oxaCommand || ""
                readonly property bool oxaAvailable: true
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
