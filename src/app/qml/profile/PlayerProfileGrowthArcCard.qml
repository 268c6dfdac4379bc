import QtQuick
import QtQuick.Layouts
import OXAPoker

// The growth arc: two or three stages from the past through today to the target, sharing the
// row's width, divided by vertical lines; only today's stage carries the "YOU ARE HERE" badge.
UXCard {
    id: root

    // PlayerProfileGrowthArcModel: {icon, title, stages}.
    property var model: ({ stages: [] })
    property var element: ({})
    property string currentStageBadge: "YOU ARE HERE"

    readonly property var stages: model.stages || []
    readonly property string oxaLabel: element.label || ""
    readonly property string oxaRole: element.role || "card"
    readonly property bool oxaAvailable: element.available !== false
    readonly property var oxaFacts: element.facts || ({})

    objectName: OxaElementIDs.profile.growthArc
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: 16

        UXSectionHeader {
            Layout.fillWidth: true
            icon: root.model.icon || "route"
            title: root.model.title || ""
            headerStyle: "title"
        }
        Row {
            id: stageRow
            objectName: "growthStages"
            Layout.fillWidth: true
            // Each stage's share of the row, the dividers (one point each) taken out first.
            readonly property real stageWidth: root.stages.length > 0
                                               ? (width - (root.stages.length - 1)) / root.stages.length : width
            readonly property real tallest: {
                let height = 0
                for (let i = 0; i < stageRepeater.count; ++i) {
                    const stage = stageRepeater.itemAt(i)
                    if (stage) height = Math.max(height, stage.contentHeight)
                }
                return height
            }
            spacing: 0

            Repeater {
                id: stageRepeater
                model: root.stages

                Row {
                    id: stage
                    required property var modelData
                    required property int index
                    readonly property color toneColor: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    readonly property real contentHeight: content.implicitHeight
                    objectName: "growthStage_" + modelData.id
                    spacing: 0

                    Item {
                        width: stageRow.stageWidth
                        height: stageRow.tallest
                        Column {
                            id: content
                            x: 12
                            width: parent.width - 24
                            spacing: 8

                            RowLayout {
                                width: parent.width
                                spacing: 8
                                Text {
                                    objectName: "growthStageEyebrow"
                                    text: stage.modelData.eyebrow
                                    textFormat: Text.PlainText
                                    font.family: PresentationFont.inter(12, PresentationFont.regular).family
                                    font.pointSize: PresentationFont.inter(12, PresentationFont.regular).pointSize
                                    font.letterSpacing: 1.2
                                    color: AppTheme.textMuted
                                }
                                Item { Layout.fillWidth: true }
                                UXStatusBadge {
                                    objectName: "growthStageBadge"
                                    visible: stage.modelData.isCurrent
                                    text: root.currentStageBadge
                                    tone: stage.toneColor
                                    badgeStyle: "filled"
                                }
                            }
                            Text {
                                objectName: "growthStageLabel"
                                width: parent.width
                                text: stage.modelData.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.poppins(18, PresentationFont.medium)
                                color: stage.toneColor
                            }
                            UXReadingText {
                                objectName: "growthStageDescription"
                                width: parent.width
                                readingStyle: "supporting"
                                text: stage.modelData.description
                                color: AppTheme.textSecondary
                            }
                        }
                    }
                    Rectangle {
                        objectName: "growthStageDivider"
                        visible: stage.index < root.stages.length - 1
                        width: visible ? 1 : 0
                        height: stageRow.tallest
                        color: AppTheme.border
                    }
                }
            }
        }
    }
}
