import QtQuick
import QtQuick.Layouts
import OXAPoker

// The onboarding's full-screen frame: the header, the progress section and the current
// step's content in a column at most 980 wide, with the footer pinned under it. What it shows
// comes from its owner; the buttons report to it.
UXFullscreenFlowLayout {
    id: root

    // {flowTitle, flowTitleAccent, helpTitle}.
    property var copy: ({})
    property string stepLabel
    property string stepDescription
    property int position: 1
    property int count: 1
    // The step's content, built in the column's width.
    property Component stepContent: null
    property var finishFeedback: null
    property var leadingAction: null
    property var trailingActions: []

    signal helpRequested()
    signal footerTriggered(string actionID)

    maxContentWidth: 980
    topPadding: 38
    bottomPadding: 40
    contentVerticalAlignment: Qt.AlignTop
    // Each step opens at its top, its heading in view, wherever the last one was scrolled to.
    onStepContentChanged: scrollToTop()

    content: Component {
        ColumnLayout {
            spacing: AppTheme.spacingWide
            OnboardingFlowHeader {
                Layout.fillWidth: true
                title: root.copy.flowTitle || ""
                titleAccent: root.copy.flowTitleAccent || ""
                helpTitle: root.copy.helpTitle || ""
                onHelpRequested: root.helpRequested()
            }
            OnboardingProgressSection {
                objectName: "progressSection"
                Layout.fillWidth: true
                stepLabel: root.stepLabel
                stepDescription: root.stepDescription
                position: root.position
                count: root.count
            }
            Loader {
                objectName: "stepContent"
                Layout.fillWidth: true
                sourceComponent: root.stepContent
            }
        }
    }
    footer: Component {
        OnboardingFooter {
            finishFeedback: root.finishFeedback
            leadingAction: root.leadingAction
            trailingActions: root.trailingActions
            onTriggered: actionID => root.footerTriggered(actionID)
        }
    }
}
