import QtQuick
import QtQuick.Layouts
import OXAPoker

// The areas that moved recently, each improving or slipping with its change in points; the
// empty message when none moved.
UXCard {
    id: root

    // PlayerProfileRecentChangesModel: {icon, title, rows, emptyMessage}.
    property var model: ({ rows: [] })
    property var element: ({})

    readonly property var rows: model.rows || []
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileRecentChanges"
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: true
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            Layout.fillWidth: true
            icon: root.model.icon || "history"
            title: root.model.title || ""
            headerStyle: "title"
        }
        UXCardEmptyState {
            objectName: "recentChangesEmpty"
            visible: root.rows.length === 0
            Layout.fillWidth: true
            message: root.model.emptyMessage || ""
        }
        Column {
            Layout.fillWidth: true
            visible: root.rows.length > 0
            spacing: 0

            Repeater {
                model: root.rows

                Column {
                    id: change
                    required property var modelData
                    required property int index
                    readonly property color toneColor: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    objectName: "recentChange_" + modelData.id
                    width: parent.width
                    spacing: 0

                    Item {
                        objectName: "recentChangeDivider"
                        visible: change.index > 0
                        width: parent.width
                        height: visible ? 25 : 0
                        Rectangle { y: 12; width: parent.width; height: 1; color: AppTheme.border }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: AppTheme.spacingRegular
                        Column {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingTiny
                            Text {
                                width: parent.width
                                text: change.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                                color: AppTheme.textPrimary
                            }
                            Text {
                                objectName: "recentChangeSummary"
                                text: change.modelData.summary
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                color: change.toneColor
                            }
                        }
                        Text {
                            objectName: "recentChangeDelta"
                            text: change.modelData.deltaText
                            textFormat: Text.PlainText
                            font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.regular)
                            color: change.toneColor
                        }
                    }
                }
            }
        }
    }
}
