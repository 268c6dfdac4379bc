import QtQuick
import QtQuick.Layouts
import OXAPoker

// A step's content on a raised panel at most 520 wide, centred in the column, with the step's
// inline feedback (at most six details, no dismiss) under it when there is one.
ColumnLayout {
    id: root

    default property alias content: panel.content
    // {tone, title, message, details, showsProgress} or null.
    property var feedback: null

    spacing: AppTheme.spacingRoomy

    UXPanelSurface {
        id: panel
        objectName: "stepPanel"
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        cornerRadius: 14
    }
    UXInlineFeedback {
        objectName: "stepFeedback"
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        visible: !!root.feedback
        model: root.feedback || ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
        maxVisibleDetails: 6
        dismissible: false
    }
}
