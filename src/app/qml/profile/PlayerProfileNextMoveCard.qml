import QtQuick
import QtQuick.Layouts
import OXAPoker

// The one next step: a toned headline, the explanation and, when there is something to act
// on, the button that opens the leak's review or starts its drill.
UXCard {
    id: root

    // PlayerProfileNextMoveModel: {icon, title, headlineSegments, body?, action?}.
    property var model: ({ headlineSegments: [] })
    property var element: ({})
    // The button's coach element, in the same form, or null for none.
    property var actionElement: null

    signal action(var action)

    readonly property bool hasBody: model.body !== undefined && model.body !== null
    readonly property bool hasAction: model.action !== undefined && model.action !== null
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileNextMove"
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: true
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            Layout.fillWidth: true
            icon: root.model.icon || "target"
            title: root.model.title || ""
            headerStyle: "title"
        }
        UXHeadlineText {
            objectName: "nextMoveHeadline"
            Layout.fillWidth: true
            segments: root.model.headlineSegments || []
            presentationFont: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
        }
        UXReadingText {
            objectName: "nextMoveBody"
            visible: root.hasBody
            Layout.fillWidth: true
            readingStyle: "supporting"
            text: root.hasBody ? root.model.body : ""
            color: AppTheme.textSecondary
        }
        UXActionButton {
            objectName: root.actionElement ? root.actionElement.oxaID : "nextMoveButton"
            readonly property string oxaLabel: root.actionElement ? root.actionElement.oxaLabel : ""
            readonly property string oxaRole: root.actionElement ? root.actionElement.oxaRole : ""
            readonly property string oxaPolicy: root.actionElement ? root.actionElement.oxaPolicy : ""
            readonly property bool oxaAvailable: root.actionElement ? root.actionElement.oxaAvailable === true : false
            readonly property var oxaCommand: root.actionElement ? root.actionElement.oxaCommand : null
            visible: root.hasAction
            title: root.hasAction ? root.model.action.title : ""
            style: "primary"
            size: "regular"
            iconName: root.hasAction ? root.model.action.icon : ""
            isEnabled: root.hasAction && root.model.action.isEnabled
            onClicked: root.action(root.model.action)
        }
    }
}
