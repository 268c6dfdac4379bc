import QtQuick
import QtQuick.Layouts
import OXAPoker

// The footer while its data is forming, loading or failed: a rule, then 8 below it the
// state's title and message and, at the end, "Import hands" (forming) or "Retry" (error).
ColumnLayout {
    id: root

    // A non-populated presentation state of the footer: {kind, content: {title, message?}}.
    property var model: null

    readonly property string kind: model && model.kind ? model.kind : "loading"
    readonly property var content: model && model.content ? model.content : ({ title: "" })

    objectName: "dashboardFooterStatusRow"
    spacing: AppTheme.spacingCompact

    Rectangle {
        objectName: "footerRule"
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.border
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: AppTheme.spacingRegular

        Text {
            objectName: "footerStatusTitle"
            text: root.content.title || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
            color: AppTheme.textSecondary
        }
        Text {
            objectName: "footerStatusMessage"
            visible: !!root.content.message
            Layout.fillWidth: true
            Layout.maximumWidth: Math.ceil(implicitWidth) + 1
            text: root.content.message || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        Loader {
            objectName: "footerStatusAction"
            active: root.kind === "forming" || root.kind === "error"
            visible: active
            sourceComponent: root.kind === "forming" ? importButton : retryButton
        }
    }

    Component {
        id: importButton
        UXActionButton {
            objectName: "footerImportHands"
            title: DashboardCardText.copy.importHandsAction
            style: "ghost"
            size: "compact"
            iconName: "file-input"
            onClicked: DashboardCardCommands.openImportSetup()
        }
    }
    Component {
        id: retryButton
        UXActionButton {
            objectName: "footerRetry"
            title: DashboardCardText.copy.retryAction
            style: "ghost"
            size: "compact"
            iconName: "refresh-cw"
            onClicked: DashboardCardCommands.syncNow()
        }
    }
}
