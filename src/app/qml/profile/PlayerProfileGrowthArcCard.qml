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
        // A layout, not sizes read off the repeater's items: those reads are not told when the
        // items arrive, which a card made in an asynchronous loader depends on.
        RowLayout {
            id: stageRow
            objectName: "growthStages"
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                id: stageRepeater
                model: root.stages

                Item {
                    id: stage
                    required property var modelData
                    required property int index
                    readonly property color toneColor: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    readonly property bool dividerFollows: index < root.stages.length - 1
                    objectName: "growthStage_" + modelData.id
                    // Equal shares of the row: every stage asks for none of its own and fills.
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: content.implicitHeight

                    Column {
                        id: content
                        x: 12
                        width: parent.width - 24 - divider.width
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
                    // Between this stage and the next, as tall as the row's tallest stage.
                    Rectangle {
                        id: divider
                        objectName: "growthStageDivider"
                        visible: stage.dividerFollows
                        anchors.right: parent.right
                        width: visible ? 1 : 0
                        height: parent.height
                        color: AppTheme.border
                    }
                }
            }
        }
    }
}
