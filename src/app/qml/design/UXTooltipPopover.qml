import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import OXAPoker

// The body of a help popover, 292 wide with 12 around: the explanation in the supporting
// reading style, shown whole up to 180 tall and scrolling beyond, then "Learn more" when the
// explanation belongs to a help topic. "Learn more" first closes the popover, then asks the
// application to open the topic; it neither waits for nor shows the outcome.
Item {
    id: root

    // {overview, topicID?}.
    property var content: null
    // The laid-out height of the whole explanation.
    readonly property real textHeight: explanation.implicitHeight
    readonly property string topicID: content && content.topicID ? content.topicID : ""
    readonly property bool hasTopic: topicID.length > 0

    signal dismiss()

    implicitWidth: 292
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: AppTheme.spacingRegular

        Flickable {
            id: textRegion
            objectName: "tooltipTextRegion"
            width: parent.width
            height: Math.min(root.textHeight, 180)
            contentWidth: width
            contentHeight: root.textHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            UXReadingText {
                id: explanation
                objectName: "tooltipText"
                width: textRegion.width
                readingStyle: "supporting"
                text: root.content ? root.content.overview : ""
                color: AppTheme.textPrimary
            }

            Basic.ScrollBar.vertical: Basic.ScrollBar {
                objectName: "tooltipScrollIndicator"
                policy: textRegion.contentHeight > textRegion.height ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AlwaysOff
            }
        }
        Row {
            spacing: AppTheme.spacingCompact
            visible: root.hasTopic || readAloud.visible

            // The coach reads the explanation aloud; absent without a coach.
            OxaReadAloudButton {
                id: readAloud
                objectName: "tooltipReadAloud"
                anchors.verticalCenter: parent.verticalCenter
                coach: OxaEnvironment.coach
                readText: root.content ? root.content.overview : ""
                textID: !root.content ? "" : root.hasTopic ? root.topicID : "tooltip:" + root.content.overview
            }
            T.AbstractButton {
                id: learnMore
                objectName: "tooltipLearnMore"
                visible: root.hasTopic
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                padding: 0
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                contentItem: Text {
                    text: UXVocabulary.learnMore
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    color: AppTheme.accent
                }
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: AppTheme.radiusTiny
                    color: "transparent"
                    border.color: AppTheme.focusRing
                    border.width: 2
                    visible: learnMore.visualFocus
                }
                onClicked: {
                    const topic = root.topicID
                    root.dismiss()
                    UXCommandPort.openHelpTopic(topic)
                }
                // Read once, as the link.
                UXSpokenElement { role: Accessible.Link }
                Accessible.onPressAction: if (enabled) clicked()
            }
        }
        OxaReadAloudFailureLine {
            objectName: "tooltipReadAloudFailure"
            width: parent.width
            button: readAloud
        }
    }
}
