import QtQuick
import QtQuick.Templates as T
import OXAPoker

// A plain text button of the sign-in footer, in the 12-point regular text face.
T.AbstractButton {
    id: root

    property string title

    hoverEnabled: true
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    contentItem: Text {
        id: label
        text: root.title
        textFormat: Text.PlainText
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        color: AppTheme.textMuted
    }

    // A link's label is read once, as the link.
    UXSpokenElement { role: Accessible.Link }
    Accessible.onPressAction: if (enabled) clicked()
}
