import QtQuick
import OXAPoker

// The question's hint: a green light-bulb text button until the player asks for it, then the
// amber heading over the hint, at the trailing edge. Without a hint it draws nothing and takes
// no room. Whatever it draws is the coach's "drill.hint" element when it is given one, a question
// without a hint included: the coach then sees the control as there and unavailable. The button
// is reached by Tab and pressed by a click, Space, Return or a screen reader alike.
Item {
    OxaElementModifier {}
    id: root

    // DrillHintModel or null: {buttonTitle, revealedTitle, text, isRevealed}.
    property var hint: null
    // The coach element of the control, or null.
    property var element: null

    signal hintRequested()

    readonly property bool hasHint: hint !== null && hint !== undefined
    readonly property bool registered: element !== null && element !== undefined
    readonly property string oxaLabel: registered ? element.oxaLabel : ""
    readonly property string oxaRole: registered ? element.oxaRole : ""
    readonly property var oxaCommand: registered ? element.oxaCommand : null
    readonly property string oxaPolicy: registered ? element.oxaPolicy : ""
    readonly property bool oxaAvailable: registered && element.oxaAvailable === true
    readonly property var oxaFacts: registered ? element.oxaFacts : ({})

    objectName: registered ? element.oxaID : "drillHintControl"
    implicitHeight: !hasHint ? 0 : hint.isRevealed ? revealed.implicitHeight : button.implicitHeight

    UXPlainButton {
        id: button
        objectName: "drillHintButton"
        visible: root.hasHint && !root.hint.isRevealed
        width: implicitWidth
        height: implicitHeight
        focusInset: -3
        focusRadius: AppTheme.radiusTiny
        onClicked: root.hintRequested()

        contentItem: Row {
            spacing: AppTheme.spacingTiny
            UXIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: "lightbulb"
                size: AppTheme.iconStandard
                color: AppTheme.accent
            }
            Text {
                objectName: "drillHintButtonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.hasHint ? root.hint.buttonTitle : ""
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.accent
            }
        }
    }

    Column {
        id: revealed
        objectName: "drillHintRevealed"
        visible: root.hasHint && root.hint.isRevealed
        anchors.right: parent.right
        width: Math.min(root.width, Math.max(heading.implicitWidth, hintText.implicitWidth))
        spacing: AppTheme.spacingHair
        Text {
            id: heading
            objectName: "drillHintHeading"
            text: root.hasHint ? root.hint.revealedTitle : ""
            font: {
                const f = PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                f.letterSpacing = 1.1
                return f
            }
            color: AppTheme.warning
        }
        Text {
            id: hintText
            objectName: "drillHintText"
            width: Math.min(root.width, implicitWidth)
            text: root.hasHint ? root.hint.text : ""
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }
}
