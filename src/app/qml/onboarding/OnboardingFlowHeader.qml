import QtQuick
import QtQuick.Layouts
import OXAPoker

// The flow's header: the title with its accent word, and the help button at the right.
RowLayout {
    id: root

    property string title
    property string titleAccent
    property string helpTitle

    signal helpRequested()

    spacing: AppTheme.spacingRoomy

    Text {
        objectName: "flowTitle"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        textFormat: Text.StyledText
        text: "<font color=\"" + AppTheme.textPrimary + "\">" + escaped(root.title) + "</font>"
              + "<font color=\"" + AppTheme.accent + "\">" + escaped(root.titleAccent) + "</font>"
        wrapMode: Text.Wrap
        font: PresentationFont.poppins(AppTheme.typeDisplay, PresentationFont.semiBold)
        color: AppTheme.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: root.title + root.titleAccent

        function escaped(text) {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        }
    }
    UXActionButton {
        objectName: "flowHelpButton"
        Layout.alignment: Qt.AlignTop
        Layout.leftMargin: 0
        title: root.helpTitle
        style: "secondary"
        size: "compact"
        iconName: "circle-help"
        onClicked: root.helpRequested()
    }
}
