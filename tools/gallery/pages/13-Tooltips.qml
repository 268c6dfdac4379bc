import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [760, 1280]
    implicitWidth: 1280
    implicitHeight: 760

    readonly property string longText: "Your priority leak is the one that costs you the most over the hands you played in this format. "
        + "We weigh how often the spot comes up, how far your frequency is from the target range and how much is at stake each time. "
        + "A leak with few hands behind it stays provisional until the sample is large enough to trust. "
        + "Fixing it first gives you the biggest gain for the time you put into drills and lessons. "
        + "The card below shows the evidence: the spots, the hands and how your play compares with the strategy pack."

    Column {
        x: 32; y: 32
        width: page.width - 64
        spacing: 20

        Text { text: "Info tooltip"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Row {
            spacing: 12
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Beside a title"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
            UXInfoTooltip { anchors.verticalCenter: parent.verticalCenter; content: ({ overview: "Short explanation." }) }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "open, with its popover:"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
            UXInfoTooltip {
                id: opened
                anchors.verticalCenter: parent.verticalCenter
                content: ({ overview: "Estimated leak pressure is how much a leak costs you per 100 hands, from your hands and the target range.", topicID: "estimated-leak-pressure" })
                // Opened once the page is in its window.
                Timer { running: true; interval: 50; onTriggered: opened.isPopoverPresented = true }
            }
        }
        Item { width: 1; height: 150 }
        Text { text: "Popover bodies: one line without a topic, and a long explanation capped at 180 and scrolling"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
        Flow {
            width: parent.width
            spacing: 24
            Rectangle {
                width: 292; height: shortBody.implicitHeight; radius: 10; color: AppTheme.surfaceRaised; border.color: AppTheme.border
                UXTooltipPopover { id: shortBody; width: 292; content: ({ overview: "A short explanation." }) }
            }
            Rectangle {
                width: 292; height: longBody.implicitHeight; radius: 10; color: AppTheme.surfaceRaised; border.color: AppTheme.border
                UXTooltipPopover { id: longBody; width: 292; content: ({ overview: page.longText, topicID: "priority-leaks" }) }
            }
        }
    }
}
