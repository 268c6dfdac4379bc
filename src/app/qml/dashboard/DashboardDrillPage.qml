import QtQuick
import OXAPoker

// The dashboard tab's drill page: the open drill's screen, made anew for every drill (keyed by
// its session id), or, without one, the status card: "Starting drill..." while the drill flow
// generates, else "Drill unavailable" with the flow's error (or the default sentence) and
// "Back to Dashboard".
Item {
    id: root
    objectName: "dashboardDrillPage"

    // The open drill's DrillViewModel, or null.
    property QtObject drill: null
    // The status card without an open drill: {isGenerating, progressLabel, title, message,
    // buttonTitle}.
    property var status: ({})

    // An app command for the tab to hand on: {name, arguments}.
    signal command(var command)

    Repeater {
        model: root.drill ? [root.drill.activityID] : []
        delegate: DrillView {
            width: root.width
            height: root.height
            viewModel: root.drill
        }
    }

    UXCard {
        objectName: "drillStatusCard"
        visible: !root.drill
        x: 16
        width: Math.min(720, root.width - 32)
        height: Math.max(240, implicitHeight)
        cornerRadius: 14
        fillsAvailableHeight: false

        Column {
            spacing: AppTheme.spacingRegular
            Row {
                objectName: "drillStatusProgress"
                visible: root.status.isGenerating === true
                spacing: AppTheme.spacingCompact
                UXActivityIndicator { anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "drillStatusProgressLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.status.progressLabel || ""
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
            }
            Text {
                objectName: "drillStatusTitle"
                visible: root.status.isGenerating !== true
                text: root.status.title || ""
                font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            UXReadingText {
                objectName: "drillStatusMessage"
                visible: root.status.isGenerating !== true
                width: parent.width
                readingStyle: "supporting"
                text: root.status.message || ""
                color: AppTheme.textSecondary
                wrapMode: Text.Wrap
            }
            UXActionButton {
                objectName: "drillStatusBack"
                visible: root.status.isGenerating !== true
                title: root.status.buttonTitle || ""
                style: "secondary"
                size: "regular"
                onClicked: root.command({ name: "go_back", arguments: {} })
            }
        }
    }
}
