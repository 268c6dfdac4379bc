import QtQuick
import OXAPoker

// The accented card at the top of the profile page: the style read (pills, a large toned
// headline, a body) while a profile exists, the state view of the loading, empty or error
// page otherwise. Pure; it tells the coach which state the page is in.
UXCard {
    id: root

    // The screen model's presentation state: {kind, home} or {kind, content}.
    property var presentationState: ({ kind: "loading", content: { title: "" } })
    // The card's coach element: {oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
    // oxaFacts}.
    property var element: ({})

    readonly property var hero: presentationState && presentationState.home ? presentationState.home.hero : null
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileHero"
    variant: "accent"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    Item {
        implicitHeight: root.hero ? populated.implicitHeight : stateView.implicitHeight

        Column {
            id: populated
            objectName: "heroPopulated"
            visible: root.hero !== null
            width: Math.min(parent.width, 860)
            spacing: AppTheme.spacingRoomy

            UXBadgeRow {
                objectName: "heroPills"
                width: parent.width
                spacing: AppTheme.spacingCompact
                model: root.hero ? root.hero.pills : []
                delegate: UXStatusBadge {
                    required property var modelData
                    objectName: "heroPill_" + modelData.id
                    text: modelData.text
                    tone: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    badgeStyle: "filled"
                }
            }
            UXHeadlineText {
                objectName: "heroHeadline"
                width: parent.width
                segments: root.hero ? root.hero.headlineSegments : []
                presentationFont: PresentationFont.poppins(AppTheme.typeDisplay, PresentationFont.semiBold)
            }
            UXReadingText {
                objectName: "heroBody"
                width: parent.width
                readingStyle: "body"
                text: root.hero ? root.hero.body : ""
                color: AppTheme.textSecondary
            }
        }
        UXPresentationStateView {
            id: stateView
            objectName: "heroStateView"
            visible: root.hero === null
            width: parent.width
            layout: "centered"
            presentationState: root.hero === null && root.presentationState ? ({ kind: root.presentationState.kind, content: root.presentationState.content || { title: "" } })
                                                              : ({ kind: "empty", content: { title: "" } })
        }
    }
}
