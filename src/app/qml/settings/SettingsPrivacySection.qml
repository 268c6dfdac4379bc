import QtQuick
import QtQuick.Layouts
import OXAPoker

// Your data: the crash-report and usage-data switches, where the account's data lives (with a
// button that shows the folder), and below the card, right-aligned, the privacy policy and
// terms links. Switches and links go to the owner; nothing changes here.
ColumnLayout {
    id: root

    // {header, crashReportingToggle, usageAnalyticsToggle, dataLocation, policyAction,
    //  termsAction, policyLinkTitle, termsLinkTitle, crashReportingElement,
    //  usageAnalyticsElement, policyElement, termsElement}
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
            element: root.model.crashReportingElement || null
            onToggled: wanted => root.crashReportingToggled(wanted)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            model: root.model.usageAnalyticsToggle
            isOn: root.usageAnalyticsEnabled
            element: root.model.usageAnalyticsElement || null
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
                { id: "policy", title: root.model.policyLinkTitle || "", action: root.model.policyAction || "",
                  element: root.model.policyElement || null },
                { id: "terms", title: root.model.termsLinkTitle || "", action: root.model.termsAction || "",
                  element: root.model.termsElement || null }
            ]
            delegate: UXPlainButton {
                OxaElementModifier {}
                id: link
                required property var modelData
                readonly property var element: modelData.element
                objectName: element ? element.oxaID : "privacyLink_" + modelData.id
                readonly property string oxaLabel: element ? element.oxaLabel : ""
                readonly property string oxaRole: element ? element.oxaRole : ""
                readonly property var oxaCommand: element ? element.oxaCommand : null
                readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                readonly property bool oxaAvailable: element ? element.oxaAvailable : false
                accessibleRole: Accessible.Link
                onClicked: root.actionRequested(modelData.action)
                contentItem: Text {
                    text: link.modelData.title
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
    }
}
