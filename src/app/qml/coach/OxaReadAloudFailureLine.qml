import QtQuick
import OXAPoker

// Under a text-form read-aloud button: why its reading failed, in the place the player was
// looking, once the coach has found out. Hidden while that text has not failed.
Text {
    id: root

    // The OxaReadAloudButton whose reading this line explains.
    property Item button: null
    readonly property bool failed: !!button && !!button.textState && button.textState.failed === true

    visible: failed && text.length > 0
    text: failed && button.coach ? button.coach.readAloudFailureMessage : ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
    color: AppTheme.warning
    Accessible.role: Accessible.AlertMessage
}
