import QtQuick
import QtQuick.Layouts
import OXAPoker

// The console's inline message at the top of a pane, when it belongs to that pane: the inline
// feedback without a dismiss control and at most 6 detail lines, then a divider.
ColumnLayout {
    id: root

    // The inline feedback model, or null.
    property var model: null

    visible: !!model
    spacing: 0

    PanelSection {
        Layout.fillWidth: true
        UXInlineFeedback {
            objectName: "adminInlineMessage"
            width: parent ? parent.width : implicitWidth
            model: root.model || ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
            dismissible: false
            maxVisibleDetails: 6
        }
    }
    PanelDivider { Layout.fillWidth: true }
}
