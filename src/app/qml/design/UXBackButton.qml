import QtQuick
import QtQuick.Templates as T
import OXAPoker

// A plain back control: a chevron, the label and, when given, "· " and a hint. Spoken hint
// "Go back" when no hint is given.
T.AbstractButton {
    id: root

    property string label
    // Absent (undefined) or a text; an empty text shows nothing but replaces "Go back".
    property var hint: undefined

    readonly property bool showsHint: hint !== undefined && hint !== null && hint.length > 0

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    contentItem: Row {
        id: row
        spacing: AppTheme.spacingTiny

        UXIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "chevron-left"
            size: AppTheme.iconStandard
            color: AppTheme.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
            color: AppTheme.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsHint
            text: "· " + (root.showsHint ? root.hint : "")
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: hint !== undefined && hint !== null ? hint : UXVocabulary.goBack
    Accessible.onPressAction: if (enabled) clicked()

    // A coach element while on screen, when it is described as one (an element id as its
    // objectName and an oxaLabel); otherwise nothing.
    OxaElementModifier {}
}
