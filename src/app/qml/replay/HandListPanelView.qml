import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A list of stored hands as tappable rows, for picking a hand to replay or review. Its owner
// gives the rows (each a hand's row presentation, with the coach element of the row when it
// has one), the loading flag and the texts; the panel shows exactly one of loading, list or
// empty. Rows are built as the list reveals them; a tap reports the row's index.
Column {
    id: root
    objectName: "handListPanel"

    // A HandListRowsModel: one role, "row".
    property HandListRowsModel rows: null
    readonly property int rowCount: rows ? rows.count : 0
    property bool isLoading: false
    property string loadingText: ""
    property string summaryText: ""
    property string emptyText: ""
    // The list's height: it scrolls within it.
    property real listHeight: 320

    signal select(int index)

    spacing: AppTheme.spacingCompact

    Row {
        objectName: "handListLoading"
        visible: root.isLoading
        spacing: AppTheme.spacingCompact
        UXActivityIndicator { anchors.verticalCenter: parent.verticalCenter }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.loadingText
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }
    Text {
        objectName: "handListSummary"
        visible: !root.isLoading && root.rowCount > 0
        width: parent.width
        text: root.summaryText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
        color: AppTheme.textMuted
    }
    ListView {
        id: list
        objectName: "handList"
        visible: !root.isLoading && root.rowCount > 0
        width: parent.width
        height: visible ? Math.max(0, root.listHeight) : 0
        clip: true
        spacing: AppTheme.spacingCompact
        boundsBehavior: Flickable.StopAtBounds
        model: root.rows
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }

        // A row is read as its whole drawn label: title, badge, metadata, detail and result.
        delegate: UXPlainButton {
            OxaElementModifier {}
            id: rowButton
            required property int index
            required property var row
            readonly property var presentation: row
            readonly property var element: presentation && presentation.element ? presentation.element : null
            readonly property string oxaLabel: element ? element.oxaLabel : ""
            readonly property string oxaRole: element ? element.oxaRole : ""
            readonly property var oxaCommand: element ? element.oxaCommand : null
            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
            readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
            readonly property var oxaFacts: element ? element.oxaFacts : null
            objectName: element ? element.oxaID : "handListRow" + index
            width: ListView.view.width - 12
            focusRadius: AppTheme.radiusCard
            onClicked: root.select(index)

            contentItem: UXInsetSurface {
                borderColor: AppTheme.border
                backgroundColor: AppTheme.surfaceRaised
                padding: AppTheme.spacingSnug

                Item {
                    implicitHeight: Math.max(details.implicitHeight, result.implicitHeight)
                    Column {
                        id: details
                        width: parent.width - result.implicitWidth - 8
                        spacing: AppTheme.spacingHair
                        Row {
                            spacing: AppTheme.spacingTiny
                            Text {
                                objectName: "handRowTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: rowButton.presentation ? rowButton.presentation.title : ""
                                textFormat: Text.PlainText
                                font: PresentationFont.written(AppTheme.typeLabel, PresentationFont.semiBold)
                                color: AppTheme.textPrimary
                            }
                            UXStatusBadge {
                                objectName: "handRowBadge"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !!rowButton.presentation && rowButton.presentation.badgeText !== undefined
                                text: visible ? rowButton.presentation.badgeText : ""
                                tone: AppTheme.warning
                                badgeStyle: "filled"
                            }
                        }
                        Text {
                            objectName: "handRowMetadata"
                            width: parent.width
                            elide: Text.ElideRight
                            text: rowButton.presentation ? rowButton.presentation.metadata : ""
                            textFormat: Text.PlainText
                            font: PresentationFont.written(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.textMuted
                        }
                        Text {
                            objectName: "handRowDetail"
                            width: parent.width
                            elide: Text.ElideRight
                            text: rowButton.presentation ? rowButton.presentation.detail : ""
                            textFormat: Text.PlainText
                            font: PresentationFont.written(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.textSecondary
                        }
                    }
                    Text {
                        id: result
                        objectName: "handRowResult"
                        anchors.right: parent.right
                        text: rowButton.presentation ? rowButton.presentation.resultText : ""
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                        color: !rowButton.presentation ? AppTheme.textSecondary
                               : rowButton.presentation.resultTone === "positive" ? AppTheme.accent
                               : rowButton.presentation.resultTone === "negative" ? AppTheme.danger
                               : AppTheme.textSecondary
                    }
                }
            }
        }
    }
    Text {
        objectName: "handListEmpty"
        visible: !root.isLoading && root.rowCount === 0
        width: parent.width
        text: root.emptyText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
        color: AppTheme.textMuted
    }
}
