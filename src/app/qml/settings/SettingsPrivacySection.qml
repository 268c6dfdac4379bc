import QtQuick
import QtQuick.Layouts
import OXAPoker

// Your data: the crash-report and usage-data switches, where the account's data lives (with a
// button that shows the folder), and below the card, right-aligned, the privacy policy and
// terms links. Switches and links go to the owner; nothing changes here.
ColumnLayout {
    id: root

    // {header, crashReportingToggle, usageAnalyticsToggle, dataLocation, policyAction,
    //  termsAction, policyLinkTitle, termsLinkTitle}
    property var model: ({ header: {}, crashReportingToggle: {}, usageAnalyticsToggle: {}, dataLocation: {} })
    property bool crashReportingEnabled: true
    property bool usageAnalyticsEnabled: false

    signal crashReportingToggled(bool wanted)
    signal usageAnalyticsToggled(bool wanted)
    signal actionRequested(string action)

    objectName: "settingsSection_privacy"
    spacing: AppTheme.spacingCompact

    SettingsGroupCard {
        Layout.fillWidth: true
        header: root.model.header

        SettingsToggleRow {
            model: root.model.crashReportingToggle
            isOn: root.crashReportingEnabled
            elementID: "settings.crash_reporting"
            commandName: "set_crash_reporting_enabled"
            onToggled: wanted => root.crashReportingToggled(wanted)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            model: root.model.usageAnalyticsToggle
            isOn: root.usageAnalyticsEnabled
            elementID: "settings.usage_analytics"
            commandName: "set_usage_analytics_enabled"
            onToggled: wanted => root.usageAnalyticsToggled(wanted)
        }
        SettingsRowDivider {}
        SettingsLabeledRow {
            model: root.model.dataLocation
            onActionRequested: action => root.actionRequested(action)
        }
    }
    RowLayout {
        objectName: "privacyLinks"
        Layout.fillWidth: true
        Layout.leftMargin: AppTheme.spacingTiny
        Layout.rightMargin: AppTheme.spacingTiny
        spacing: AppTheme.spacingRoomy

        Item { Layout.fillWidth: true }
        Repeater {
            model: [
                { title: root.model.policyLinkTitle || "", action: root.model.policyAction || "" },
                { title: root.model.termsLinkTitle || "", action: root.model.termsAction || "" }
            ]
            delegate: Text {
                required property var modelData
                objectName: SettingsElements.actionElementID(modelData.action)
                text: modelData.title
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
                Accessible.role: Accessible.Link
                Accessible.name: modelData.title
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.actionRequested(parent.modelData.action)
                }
            }
        }
    }
}
