import QtQuick
import QtQuick.Layouts
import OXAPoker

// The flow's footer: the finish feedback when a finish failed, then the navigation row with
// the leading button at the left and the step's forward buttons at the right. Every button is
// a regular-size action button; pressing an enabled one hands its action to `triggered`.
ColumnLayout {
    id: root

    // {tone, title, message, details, showsProgress} or null.
    property var finishFeedback: null
    // {action, title, style, icon, enabled} or null.
    property var leadingAction: null
    // [{action, title, style, icon, enabled}], in order.
    property var trailingActions: []

    signal triggered(string actionID)

    spacing: 0

    UXInlineFeedback {
        objectName: "finishFeedback"
        Layout.fillWidth: true
        Layout.topMargin: AppTheme.spacingRoomy
        visible: !!root.finishFeedback
        model: root.finishFeedback || ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
        maxVisibleDetails: 6
        dismissible: false
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: AppTheme.spacingRoomy
        Layout.bottomMargin: AppTheme.spacingRoomy
        spacing: AppTheme.spacingCompact

        FooterButton {
            objectName: "footerLeading"
            visible: !!root.leadingAction
            spec: root.leadingAction
        }
        Item { Layout.fillWidth: true }
        Repeater {
            model: root.trailingActions
            delegate: FooterButton {
                required property var modelData
                objectName: "footer_" + modelData.action
                spec: modelData
            }
        }
    }

    // A button drawn from its {action, title, style, icon, enabled}.
    component FooterButton: UXActionButton {
        property var spec: null
        title: spec ? spec.title : ""
        style: spec ? spec.style : "secondary"
        size: "regular"
        iconName: spec && spec.icon ? spec.icon : ""
        isEnabled: spec ? spec.enabled !== false : false
        onClicked: root.triggered(spec.action)
    }
}
