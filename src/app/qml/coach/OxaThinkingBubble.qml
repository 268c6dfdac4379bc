import QtQuick
import QtQuick.Shapes
import OXAPoker

// The placeholder bubble while the coach prepares a reply: "…" on the coach's bubble, the full
// width with no trailing gap.
Item {
    id: root

    property var coach

    implicitHeight: Math.ceil(dots.implicitHeight + 16)
    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: AppTheme.oxaMessageBackground
            strokeColor: AppTheme.border
            strokeWidth: 1
            PathSvg { path: root.coach ? root.coach.bubblePath(false, root.width, root.height) : "" }
        }
    }
    Text {
        id: dots
        x: 12
        y: 8
        text: OxaCoachCopy.texts.pendingReply
        textFormat: Text.PlainText
        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
        color: AppTheme.textSecondary
    }
    // Read as the word, not as the dots drawn for it.
    UXSpokenElement { name: OxaCoachCopy.texts.thinking }
}
