import QtQuick
import OXAPoker

// The body of an action button: padding, minimum height, fill, border and focus ring by
// style and size; it knows nothing of clicks.
//
// Styles: primary, secondary, warm, ghost, link, danger. Sizes: regular (24 × 11 padding,
// 42 high at least), compact (18 × 8, 34). A link has no padding and no minimum height; an
// expanding surface has no horizontal padding.
Rectangle {
    id: root

    property string style: "primary"
    property string size: "regular"
    property color foregroundColor: styleInfo.foreground
    property bool isHovered: false
    property bool isFocused: false
    property bool expandsHorizontally: false
    default property alias content: holder.data

    readonly property bool isLink: style === "link"
    readonly property var styleInfo: ({
        primary: { foreground: AppTheme.background, fill: AppTheme.accent, hover: AppTheme.buttonPrimaryHoverFill,
                   border: "transparent", borderWidth: 0 },
        secondary: { foreground: AppTheme.accent, fill: AppTheme.buttonSecondaryFill, hover: AppTheme.buttonSecondaryHoverFill,
                     border: AppTheme.buttonSecondaryBorder, borderWidth: 1 },
        warm: { foreground: AppTheme.warning, fill: AppTheme.buttonWarmFill, hover: AppTheme.buttonWarmHoverFill,
                border: AppTheme.buttonWarmBorder, borderWidth: 1 },
        ghost: { foreground: AppTheme.textSecondary, fill: "transparent", hover: AppTheme.buttonGhostHoverFill,
                 border: AppTheme.buttonGhostBorder, borderWidth: 1 },
        link: { foreground: AppTheme.accent, fill: "transparent", hover: "transparent",
                border: "transparent", borderWidth: 0 },
        danger: { foreground: AppTheme.textPrimary, fill: AppTheme.buttonDangerFill, hover: AppTheme.buttonDangerHoverFill,
                  border: "transparent", borderWidth: 0 }
    })[style] || ({ foreground: AppTheme.background, fill: AppTheme.accent, hover: AppTheme.buttonPrimaryHoverFill,
                    border: "transparent", borderWidth: 0 })
    readonly property real horizontalPadding: isLink || expandsHorizontally ? 0 : (size === "compact" ? 18 : 24)
    readonly property real verticalPadding: isLink ? 0 : (size === "compact" ? 8 : 11)
    readonly property real minimumHeight: isLink ? 0 : (size === "compact" ? 34 : 42)
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: Math.ceil((contentItem ? contentItem.implicitWidth : 0) + 2 * horizontalPadding)
    implicitHeight: Math.ceil(Math.max(minimumHeight, (contentItem ? contentItem.implicitHeight : 0) + 2 * verticalPadding))
    radius: AppTheme.radiusField
    color: isHovered ? styleInfo.hover : styleInfo.fill
    border.color: styleInfo.border
    border.width: styleInfo.borderWidth
    clip: true

    Behavior on color {
        ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad }
    }

    Item {
        id: holder
        anchors.centerIn: parent
        width: root.contentItem ? Math.min(root.contentItem.implicitWidth, root.width - 2 * root.horizontalPadding) : 0
        height: root.contentItem ? root.contentItem.implicitHeight : 0
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: parent.radius
        color: "transparent"
        border.color: AppTheme.focusRing
        border.width: 2
        visible: root.isFocused

        // On a fill of the ring's own colour (primary) the ring alone draws nothing a keyboard
        // user could see: a line of the foreground colour just inside it sets it apart.
        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: Math.max(0, parent.radius - 2)
            color: "transparent"
            border.color: root.foregroundColor
            border.width: 1.5
            visible: Qt.colorEqual(root.styleInfo.fill, AppTheme.focusRing)
        }
    }
}
