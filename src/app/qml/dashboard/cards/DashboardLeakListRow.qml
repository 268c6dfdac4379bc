import QtQuick
import QtQuick.Layouts
import OXAPoker

// One active leak of the other-leaks list, as a card of its own: rank, icon, name, a details
// line (category, sample and, with a progress summary, the progress track and its change),
// the status badge and the "Review" and "Train" buttons. On one line once the row has
// measured at least `minimumInlineWidth`; stacked before that and whenever it is narrower.
UXCard {
    id: root

    // The row's model: {id, leak: {leakId, …}, rank, title, categoryLabel, sampleText,
    // workflow: {displayStatus, primaryAction, primaryActionEnabled}, progress?}.
    property var model: null
    // The narrowest width laid out on one line.
    property real minimumInlineWidth: 760

    readonly property var row: model || ({})
    readonly property string leakID: row.leak && row.leak.leakId ? row.leak.leakId : ""
    readonly property var workflow: row.workflow || ({})
    readonly property var progress: row.progress || null
    readonly property bool hasProgress: progress !== null
    readonly property bool showsTrain: workflow.primaryAction === "train"
    readonly property bool trainEnabled: workflow.primaryActionEnabled === true
    // The row's measured width: 0 until it has been laid out.
    readonly property real availableWidth: body.width
    readonly property bool isInline: DashboardCardText.leakRowIsInline(availableWidth, minimumInlineWidth)
    // What the coach is told of the row and of its "Train" button; nothing before the row
    // holds its leak. "Review" and "Train" run the commands the coach is told of.
    readonly property var element: DashboardCardText.leakRowElement(row) || ({})
    readonly property var trainElement: DashboardCardText.leakRowTrainElement(row) || ({})
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property var oxaCommand: element.oxaCommand || null
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "leakRow"
    variant: "muted"
    cornerRadius: 14

    Item {
        id: body
        implicitHeight: layout.implicitHeight

        Loader {
            id: layout
            objectName: root.isInline ? "leakRowInline" : "leakRowStacked"
            width: parent.width
            sourceComponent: root.isInline ? inlineLayout : stackedLayout
        }
    }

    Component {
        id: inlineLayout
        RowLayout {
            spacing: AppTheme.spacingRoomy
            Loader { sourceComponent: rankPart; Layout.minimumWidth: 28; Layout.alignment: Qt.AlignVCenter }
            Loader { sourceComponent: iconPart; Layout.alignment: Qt.AlignVCenter }
            Loader {
                sourceComponent: textPart
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.minimumWidth: 12; Layout.preferredWidth: 12 }
            Loader { sourceComponent: badgePart; Layout.alignment: Qt.AlignVCenter }
            Loader {
                sourceComponent: buttonsPart
                Layout.alignment: Qt.AlignVCenter
                onLoaded: item.expands = false
            }
        }
    }
    Component {
        id: stackedLayout
        ColumnLayout {
            spacing: AppTheme.spacingRegular
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingRegular
                Loader { sourceComponent: rankPart; Layout.minimumWidth: 28; Layout.alignment: Qt.AlignTop }
                Loader { sourceComponent: iconPart; Layout.alignment: Qt.AlignTop }
                Loader {
                    sourceComponent: textPart
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                }
            }
            Loader { sourceComponent: badgePart }
            Loader {
                sourceComponent: buttonsPart
                Layout.fillWidth: true
                onLoaded: item.expands = true
            }
        }
    }

    Component {
        id: rankPart
        Text {
            objectName: "leakRowRank"
            text: "#" + (root.row.rank || 0)
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }
    Component {
        id: iconPart
        UXIconTile {
            objectName: "leakRowIcon"
            icon: DashboardCardText.leakRowIcon(root.leakID)
            size: "list"
            tone: "neutral"
        }
    }
    Component {
        id: textPart
        ColumnLayout {
            spacing: AppTheme.spacingTiny
            Text {
                objectName: "leakRowTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeTitleSmall, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            // One line while it fits; in a narrow row the parts continue on the next line
            // instead of running over the card's edge.
            Flow {
                id: details
                objectName: "leakRowDetails"
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                readonly property real lineHeight: sample.implicitHeight

                Text {
                    objectName: "leakRowCategory"
                    visible: (root.row.categoryLabel || "").length > 0
                    text: root.row.categoryLabel || ""
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Text {
                    objectName: "leakRowSeparator"
                    visible: (root.row.categoryLabel || "").length > 0
                    text: "·"
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Text {
                    id: sample
                    objectName: "leakRowSample"
                    width: Math.min(implicitWidth, details.width)
                    text: root.hasProgress ? (root.progress.newSampleText || "") : (root.row.sampleText || "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Item {
                    visible: root.hasProgress
                    width: 216
                    height: details.lineHeight
                    LeakProgressTrackView {
                        objectName: "leakRowTrack"
                        x: 8
                        width: 200
                        anchors.verticalCenter: parent.verticalCenter
                        summary: root.progress || ({})
                        marker: 12
                        ring: 2
                        line: 2
                        tick: 14
                    }
                }
                Text {
                    objectName: "leakRowChange"
                    visible: root.hasProgress
                    width: Math.min(implicitWidth, details.width)
                    text: root.hasProgress ? (root.progress.changeText || "") : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
    }
    Component {
        id: badgePart
        Item {
            implicitWidth: badgeLoader.implicitWidth
            implicitHeight: badgeLoader.implicitHeight
            Loader {
                id: badgeLoader
                sourceComponent: root.hasProgress ? progressBadge : statusBadge
            }
            Component {
                id: progressBadge
                LeakProgressBadge {
                    objectName: "leakRowStatusBadge"
                    summary: root.progress
                }
            }
            Component {
                id: statusBadge
                UXStatusBadge {
                    objectName: "leakRowStatusBadge"
                    text: DashboardCardText.leakStatusText(root.workflow.displayStatus || "")
                    tone: AppTheme[DashboardCardText.leakStatusToken(root.workflow.displayStatus || "")]
                    badgeStyle: "filled"
                }
            }
        }
    }
    Component {
        id: buttonsPart
        RowLayout {
            id: buttons
            property bool expands: false
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "leakRowReview"
                title: DashboardCardText.copy.reviewAction
                style: "ghost"
                size: "compact"
                expandsHorizontally: buttons.expands
                onClicked: DashboardCardCommands.perform(root.oxaCommand)
            }
            Loader {
                active: root.showsTrain
                visible: active
                Layout.fillWidth: buttons.expands
                sourceComponent: UXActionButton {
                    readonly property var element: root.trainElement
                    readonly property string oxaLabel: element.oxaLabel || ""
                    readonly property string oxaRole: element.oxaRole || ""
                    readonly property var oxaCommand: element.oxaCommand || null
                    readonly property string oxaPolicy: element.oxaPolicy || ""
                    // The coach may press it while it is enabled.
                    readonly property bool oxaAvailable: element.oxaAvailable === true
                    objectName: element.oxaID || "leakRowTrain"
                    title: DashboardCardText.copy.trainAction
                    style: "secondary"
                    size: "compact"
                    isEnabled: root.trainEnabled
                    expandsHorizontally: buttons.expands
                    onClicked: DashboardCardCommands.perform(oxaCommand)
                }
            }
        }
    }
}
