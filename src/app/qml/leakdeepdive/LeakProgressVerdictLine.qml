import QtQuick
import QtQuick.Layouts
import OXAPoker

// A leak's verdict in a strip tinted with its tone: the badge, the change since when and what it
// was judged on (wrapping as it needs) and, at the trailing end, a link whose title and action
// the host gives. The badge and the text are read as one element; the link is a button after it.
UXInsetSurface {
    id: root

    // LeakProgressSummary: {badgeText, tone, verdictText, …}.
    property var summary: ({ badgeText: "", tone: "neutral", verdictText: "" })
    property string linkTitle: ""

    signal link()

    readonly property color toneColor: AppTheme[LeakProgressChartLayout.progressToneToken(summary && summary.tone ? summary.tone : "")]
    readonly property string changeSinceText: summary && summary.verdictText ? summary.verdictText : ""

    borderColor: AppTheme.alpha(toneColor, 0.6)
    backgroundColor: AppTheme.alpha(toneColor, 0.08)
    padding: AppTheme.spacingSnug
    UXSpokenElement {}

    RowLayout {
        spacing: AppTheme.spacingRegular
        LeakProgressBadge {
            objectName: "verdictBadge"
            Layout.alignment: Qt.AlignVCenter
            summary: root.summary
        }
        UXReadingText {
            objectName: "verdictChange"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            readingStyle: "supporting"
            text: root.changeSinceText
            color: AppTheme.textSecondary
        }
        Item { Layout.minimumWidth: 8; implicitWidth: 8 }
        UXActionButton {
            objectName: "verdictLink"
            Layout.alignment: Qt.AlignVCenter
            title: root.linkTitle
            style: "link"
            size: "compact"
            iconName: "chevron-right"
            onClicked: root.link()
        }
    }
}
