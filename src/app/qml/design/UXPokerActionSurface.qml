import QtQuick
import QtQuick.Layouts
import OXAPoker

// The tile of a poker action: icon, upper-case label and optional detail in the colours of
// the action, the grading state and the treatment. Graded tiles glow in their shadow colour.
Item {
    id: root

    property string pokerAction: "fold"
    property var detail: undefined
    property bool compact: false
    // "standard", "correct", "incorrect" or "inactive".
    property string actionState: "standard"
    // "semantic" or "neutral".
    property string treatment: "semantic"
    // "center" or "leading".
    property string contentAlignment: "center"
    property bool isHovered: false
    property bool isFocused: false

    readonly property var colors: AppTheme.pokerActionColors(pokerAction, actionState, treatment)
    readonly property string icon: UXVocabulary.pokerActionIcon(pokerAction, actionState)
    readonly property bool hasDetailField: detail !== undefined && detail !== null
    readonly property bool showsDetail: hasDetailField && detail.length > 0

    implicitWidth: content.implicitWidth + 32
    implicitHeight: Math.max(compact ? 40 : (hasDetailField ? 68 : 52), content.implicitHeight + (compact ? 12 : 20))

    UXSoftShadow {
        anchors.fill: tile
        blur: 9
        offsetY: 3
        cornerRadius: 9
        color: root.colors.shadow
    }
    Rectangle {
        id: tile
        anchors.fill: parent
        radius: AppTheme.radiusField
        color: root.isHovered ? root.colors.hoverFill : root.colors.fill
        border.color: root.colors.border
        border.width: 1
        clip: true
        Behavior on color {
            ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad }
        }

        RowLayout {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            x: root.contentAlignment === "leading" ? 16 : (parent.width - width) / 2
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: AppTheme.spacingSnug

            UXIcon {
                visible: root.icon.length > 0
                icon: root.icon
                size: 17
                color: root.colors.foreground
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingTiny

                Text {
                    Layout.alignment: root.contentAlignment === "leading" ? Qt.AlignLeft : Qt.AlignHCenter
                    Layout.maximumWidth: tile.width - 32 - (root.icon.length > 0 ? 27 : 0)
                    text: UXVocabulary.pokerActionLabel(root.pokerAction)
                    textFormat: Text.PlainText
                    font: {
                        const f = PresentationFont.inter(AppTheme.typeTitleSmall, PresentationFont.semiBold)
                        f.letterSpacing = 1
                        return f
                    }
                    color: root.colors.foreground
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.75
                    elide: Text.ElideNone
                }
                Text {
                    visible: root.showsDetail && !root.compact
                    Layout.alignment: root.contentAlignment === "leading" ? Qt.AlignLeft : Qt.AlignHCenter
                    Layout.maximumWidth: tile.width - 32 - (root.icon.length > 0 ? 27 : 0)
                    text: root.showsDetail ? root.detail : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    horizontalAlignment: root.contentAlignment === "leading" ? Text.AlignLeft : Text.AlignHCenter
                    font: PresentationFont.inter(AppTheme.typeNote, PresentationFont.regular)
                    color: root.colors.secondaryForeground
                    fontSizeMode: Text.Fit
                    minimumPointSize: font.pointSize * 0.78
                }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusField
        color: "transparent"
        border.color: AppTheme.focusRing
        border.width: 2
        visible: root.isFocused
    }
}
