import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// A poker action the player can choose, or the graded answer. A compact tile passes no
// detail to its surface but still speaks it. A disabled tile is dimmed only when
// `showsDisabledAppearance`, so a graded answer can keep its colours.
T.AbstractButton {
    id: root

    property string pokerAction: "fold"
    property var detail: undefined
    property string actionState: "standard"
    property string treatment: "semantic"
    property string contentAlignment: "center"
    property bool isEnabled: true
    property bool showsDisabledAppearance: true
    property bool compact: false

    enabled: isEnabled
    opacity: !isEnabled && showsDisabledAppearance ? 0.6 : 1
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    Layout.fillWidth: true
    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    contentItem: UXPokerActionSurface {
        id: surface
        pokerAction: root.pokerAction
        detail: root.compact ? undefined : root.detail
        compact: root.compact
        actionState: root.actionState
        treatment: root.treatment
        contentAlignment: root.contentAlignment
        isHovered: root.hovered
        isFocused: root.visualFocus
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: UXVocabulary.pokerActionLabel(pokerAction)
    Accessible.description: UXVocabulary.pokerActionAccessibilityValue(actionState,
                                                                      detail === undefined || detail === null ? "" : detail)
    Accessible.onPressAction: if (enabled) clicked()
}
