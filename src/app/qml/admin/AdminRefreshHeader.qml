import QtQuick
import QtQuick.Layouts
import OXAPoker

// A pane's header row: the title with the refresh status 4 below it, then, at the far edge, the
// refresh icon button, which takes no clicks while a refresh runs.
RowLayout {
    id: root

    property string title
    property string statusText
    property bool isRefreshing
    property string refreshLabel
    signal refresh()

    spacing: AppTheme.spacingRegular

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: AppTheme.spacingTiny
        Text {
            objectName: "adminPaneTitle"
            text: root.title
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Text {
            objectName: "adminRefreshStatus"
            Layout.fillWidth: true
            text: root.statusText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }
    UXIconButton {
        objectName: "adminRefreshButton"
        Layout.alignment: Qt.AlignTop
        iconName: "refresh-cw"
        accessibilityLabel: root.refreshLabel
        style: "secondary"
        isEnabled: !root.isRefreshing
        onClicked: root.refresh()
    }
}
