import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The coach's conversation window: header, conversation and composer on the coach's glass.
// General mode shows the whole conversation; an element question shows that element's thread,
// or, before its first message, "Explain this" at the content's own height. Escape and
// Ctrl+period stop the coach speaking, else close the panel, wherever the focus is.
Item {
    id: root

    property var coach
    property bool hasHelp: false
    property alias draft: composer.text
    readonly property string mode: coach ? coach.panelMode : "general"
    // Re-read when the stored width changes, and when the panel's window moves to another
    // screen or its screen's usable area changes.
    readonly property var size: coach ? (TableStageRailWidth.preferredWidth, Window.window, Screen.name,
                                         Screen.desktopAvailableWidth, Screen.desktopAvailableHeight,
                                         coach.panelSize(root, coach.isCompact))
                                      : ({ width: 480, height: 0, handleMaximumWidth: 944 })

    signal helpRequested()

    width: size.width
    height: size.height > 0 ? size.height : Math.ceil(column.implicitHeight + 36)

    OxaGlassPanel {
        anchors.fill: parent
        coach: root.coach
        cornerRadius: 24
        borderIntensity: 0.5
        fillsBackground: false
        showsOuterBorder: false
        popoverBackground: true
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 18
        spacing: AppTheme.spacingRegular

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact
            UXIcon { icon: "sparkles"; size: PresentationFont.scaled(AppTheme.typeLabel); color: AppTheme.accent }
            Text {
                objectName: "panelTitle"
                text: root.coach ? root.coach.panelTitle : OxaCoachCopy.texts.coachName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold).family
                font.pixelSize: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold).pixelSize
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                color: AppTheme.textSecondary
                Layout.fillWidth: true
            }
            Basic.AbstractButton {
                objectName: "panelHelpButton"
                visible: root.hasHelp
                implicitWidth: 18
                implicitHeight: 18
                hoverEnabled: true
                background: null
                contentItem: Item { UXIcon { anchors.centerIn: parent; icon: "circle-help"; size: PresentationFont.scaled(AppTheme.typeLabel); color: AppTheme.textMuted } }
                onClicked: root.helpRequested()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: OxaCoachCopy.texts.helpTitle
                Accessible.name: OxaCoachCopy.texts.helpTitle
                Accessible.onPressAction: if (enabled) clicked()
            }
        }

        Loader {
            id: body
            objectName: "panelBody"
            Layout.fillWidth: true
            Layout.fillHeight: root.mode !== "explain"
            sourceComponent: root.mode === "explain" ? explainBody : threadBody
        }

        OxaComposerView {
            id: composer
            objectName: "panelComposer"
            Layout.fillWidth: true
            coach: root.coach
            placeholder: root.coach ? root.coach.panelPlaceholder : OxaCoachCopy.texts.composerPlaceholder
            hasExit: true
            onSubmitted: (text) => root.coach.submitPanel(text)
            onExitRequested: root.coach.closeConversation()
        }
    }

    Component {
        id: threadBody
        OxaConversationView {
            objectName: "panelConversation"
            coach: root.coach
            conversation: OxaConversationModel {
                coach: root.coach
                filterKind: root.mode === "element" ? "element" : "global"
                filterID: root.coach ? root.coach.elementID : ""
            }
            prompts: root.mode === "element"
                     ? [{ id: "act:explain", label: OxaCoachCopy.texts.explainThis, kind: "act", text: "explain",
                          action: () => root.coach.explainElement() }]
                     : []
            emptyState: root.mode === "element" ? null : generalEmpty
        }
    }
    Component {
        id: generalEmpty
        UXReadingText {
            objectName: "panelEmptyState"
            padding: AppTheme.spacingRegular
            readingStyle: "body"
            text: OxaCoachCopy.texts.emptyPrompt
            color: AppTheme.textSecondary
        }
    }
    Component {
        id: explainBody
        Column {
            spacing: AppTheme.spacingRegular
            UXReadingText {
                width: parent.width
                readingStyle: "supporting"
                text: OxaCoachCopy.texts.elementQuestionHint
                color: AppTheme.textSecondary
            }
            OxaChip {
                objectName: "panelExplainChip"
                title: OxaCoachCopy.texts.explainThis
                isProminent: true
                onClicked: root.coach.explainElement()
            }
        }
    }

    OxaConversationResizeHandle {
        objectName: "panelResizeHandle"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 12
        currentWidth: root.width
        maximumWidth: root.size.handleMaximumWidth
        onWidthRequested: width => TableStageRailWidth.preferredWidth = width
    }

    OxaEscapeToCloseModifier {
        objectName: "panelEscape"
        panel: root
        active: root.visible
        onTriggered: root.coach.escape()
    }
}
