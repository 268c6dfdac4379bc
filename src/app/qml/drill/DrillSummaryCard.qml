import QtQuick
import OXAPoker

// The end of a drill: the verdict, the headline figures, the labelled lines and Done (the
// coach's "drill.finish"), on an accent card at most 520 wide in the middle of the free space.
// When saving failed, the failure shows above Done, which tries again.
Item {
    id: root
    objectName: "drillSummaryCard"

    // DrillSummaryModel: {title, body, stats: [{id, valueText, label, tone}], detailRows:
    // [{id, label, value}], doneButtonTitle}.
    property var model: ({})
    // The coach element of the done button, or null.
    property var doneElement: null
    // Why the last Done did not save the drill; empty when it did not fail.
    property string errorMessage: ""

    signal done()

    function toneColor(tone) {
        return ({
            neutral: AppTheme.textPrimary,
            positive: AppTheme.accent,
            warning: AppTheme.warning,
            negative: AppTheme.danger,
            information: AppTheme.info
        })[tone] || AppTheme.textPrimary
    }

    implicitHeight: card.implicitHeight + 48

    UXCard {
        id: card
        objectName: "drillSummaryCardSurface"
        anchors.centerIn: parent
        width: Math.min(520, root.width)
        variant: "accent"
        cornerRadius: 14
        showsHeaderDivider: true
        fillsAvailableHeight: false

        Column {
            spacing: AppTheme.spacingRoomy

            Column {
                width: parent.width
                spacing: AppTheme.spacingTiny
                Text {
                    objectName: "drillSummaryTitle"
                    width: parent.width
                    text: root.model.title || ""
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                    wrapMode: Text.Wrap
                }
                UXReadingText {
                    objectName: "drillSummaryBody"
                    width: parent.width
                    readingStyle: "body"
                    text: root.model.body || ""
                    color: AppTheme.textSecondary
                    wrapMode: Text.Wrap
                }
            }

            Row {
                objectName: "drillSummaryStats"
                width: parent.width
                spacing: AppTheme.spacingWide
                readonly property int count: (root.model.stats || []).length
                Repeater {
                    model: root.model.stats || []
                    delegate: Column {
                        required property var modelData
                        objectName: "drillSummaryStat." + modelData.id
                        width: parent.count > 0 ? (parent.width - parent.spacing * (parent.count - 1)) / parent.count : 0
                        spacing: AppTheme.spacingTiny
                        Text {
                            objectName: "drillSummaryStatValue." + modelData.id
                            text: modelData.valueText
                            font: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
                            color: root.toneColor(modelData.tone)
                        }
                        Text {
                            text: modelData.label
                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.textMuted
                        }
                    }
                }
            }

            Column {
                objectName: "drillSummaryRows"
                width: parent.width
                Repeater {
                    model: root.model.detailRows || []
                    delegate: Column {
                        required property var modelData
                        required property int index
                        objectName: "drillSummaryRow." + modelData.id
                        width: parent.width
                        Rectangle {
                            objectName: "drillSummaryDivider." + modelData.id
                            visible: index > 0
                            width: parent.width
                            height: visible ? 1 : 0
                            color: AppTheme.border
                        }
                        Column {
                            width: parent.width
                            topPadding: AppTheme.spacingCompact
                            bottomPadding: AppTheme.spacingCompact
                            spacing: AppTheme.spacingTiny
                            Text {
                                text: modelData.label
                                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                color: AppTheme.textMuted
                            }
                            UXReadingText {
                                width: parent.width
                                readingStyle: "supporting"
                                text: modelData.value
                                color: AppTheme.textSecondary
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            Row {
                objectName: "drillSummaryError"
                visible: root.errorMessage.length > 0
                width: parent.width
                spacing: AppTheme.spacingCompact
                UXIcon {
                    icon: UXVocabulary.feedbackToneIcon("error")
                    size: AppTheme.iconStandard
                    color: AppTheme.danger
                    y: 2
                }
                Text {
                    objectName: "drillSummaryErrorText"
                    width: parent.width - 22
                    text: root.errorMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.medium)
                    color: AppTheme.danger
                }
            }

            UXActionButton {
                readonly property var element: root.doneElement
                readonly property string oxaLabel: element ? element.oxaLabel : ""
                readonly property string oxaRole: element ? element.oxaRole : ""
                readonly property var oxaCommand: element ? element.oxaCommand : null
                readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
                readonly property var oxaFacts: element ? element.oxaFacts : ({})
                objectName: element ? element.oxaID : "drillSummaryDone"
                width: parent.width
                title: root.model.doneButtonTitle || ""
                style: "primary"
                size: "regular"
                expandsHorizontally: true
                onClicked: root.done()
            }
        }
    }
}
