import QtQuick
import QtQuick.Templates as T
import OXAPoker

// A 34 × 34 icon-only button in the action buttons' styles. A selected button stands for
// the option that is on: accent glyph on the secondary fill.
T.AbstractButton {
    id: root

    // An icon name of the vocabulary. (`icon` is the button template's own.)
    property string iconName
    property string accessibilityLabel
    property string style: "ghost"
    property bool isEnabled: true
    property bool isSelected: false

    readonly property bool hoveredAndEnabled: hovered && isEnabled
    readonly property color glyphColor: style === "danger" && hoveredAndEnabled ? AppTheme.textPrimary
        : isSelected ? AppTheme.accent
        : (({ primary: AppTheme.background, secondary: AppTheme.accent, warm: AppTheme.warning,
              ghost: AppTheme.textMuted, link: AppTheme.accent, danger: AppTheme.danger })[style] || AppTheme.textMuted)
    readonly property color fillColor: isSelected ? AppTheme.buttonSecondaryFill
        : hovered ? (({ primary: AppTheme.buttonPrimaryHoverFill, secondary: AppTheme.buttonSecondaryHoverFill,
                        warm: AppTheme.buttonWarmHoverFill, ghost: AppTheme.buttonGhostHoverFill,
                        link: "transparent", danger: AppTheme.buttonDangerHoverFill })[style] || "transparent")
        : (({ primary: AppTheme.accent, secondary: AppTheme.buttonSecondaryFill, warm: AppTheme.buttonWarmFill,
              ghost: "transparent", link: "transparent", danger: AppTheme.buttonDangerSoftFill })[style] || "transparent")
    readonly property color borderColor: ({ secondary: AppTheme.buttonSecondaryBorder, warm: AppTheme.buttonWarmBorder,
                                            ghost: AppTheme.buttonGhostBorder })[style] || "transparent"

    enabled: isEnabled
    opacity: isEnabled ? 1 : 0.6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: 34
    implicitHeight: 34
    padding: 0

    background: Rectangle {
        radius: AppTheme.radiusBadge
        color: root.fillColor
        border.color: root.borderColor
        border.width: root.borderColor.a > 0 ? 1 : 0
        Behavior on color {
            ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.color: AppTheme.focusRing
            border.width: 2
            visible: root.visualFocus
        }
    }
    contentItem: Item {
        UXIcon {
            anchors.centerIn: parent
            icon: root.iconName
            size: AppTheme.iconMedium
            color: root.glyphColor
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: accessibilityLabel
    Accessible.onPressAction: if (enabled) clicked()
}
