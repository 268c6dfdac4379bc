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
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileGrowthArc"
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    Column {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            width: parent.width
            icon: root.model.icon || "route"
            title: root.model.title || ""
            headerStyle: "title"
        }
        // Each stage's share of the row comes from the row's own width and the number of stages,
        // never from the stages' items: a card made in an asynchronous loader gets those items
        // whenever the loader's slices make them, before or after the row and the card are
        // complete, and a layout told of an item between the two completions keeps it 0 wide.
        // The row's height is its tallest stage's, as its positioner finds it each time a stage
        // arrives or grows.
        Row {
            id: stageRow
            objectName: "growthStages"
            readonly property int stageCount: root.stages.length
            readonly property real dividerWidth: 1
            readonly property real stageWidth: stageCount > 0
                                               ? Math.max(0, (width - (stageCount - 1) * dividerWidth) / stageCount) : 0
            width: parent.width
            spacing: dividerWidth

            Repeater {
                model: root.stages

                Item {
                    id: stage
                    required property var modelData
                    required property int index
                    readonly property color toneColor: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    objectName: "growthStage_" + modelData.id
                    width: stageRow.stageWidth
                    height: content.implicitHeight

                    Column {
                        id: content
                        x: 12
                        width: parent.width - 24
                        spacing: AppTheme.spacingCompact

                        RowLayout {
                            width: parent.width
                            spacing: AppTheme.spacingCompact
                            Text {
                                objectName: "growthStageEyebrow"
                                text: stage.modelData.eyebrow
                                textFormat: Text.PlainText
                                font.family: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular).family
                                font.pointSize: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular).pointSize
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
                            font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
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
                    // In the gap after this stage, as tall as the row's tallest stage.
                    Rectangle {
                        objectName: "growthStageDivider"
                        visible: stage.index < stageRow.stageCount - 1
                        x: parent.width
                        width: stageRow.dividerWidth
                        height: stageRow.height
                        color: AppTheme.border
                    }
                }
            }
        }
    }
}
