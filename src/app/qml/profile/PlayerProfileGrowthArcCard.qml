import QtQuick
import QtQuick.Layouts
import OXAPoker

// The growth arc: two or three stages from the past through today to the target, divided by
// vertical lines; only today's stage carries the "YOU ARE HERE" badge.
UXCard {
    id: root

    // PlayerProfileGrowthArcModel: {icon, title, stages}.
    property var model: ({ stages: [] })
    property var element: ({})
    property string currentStageBadge: "YOU ARE HERE"

    readonly property string oxaLabel: element.label || ""
    readonly property string oxaRole: element.role || "card"
    readonly property bool oxaAvailable: element.available !== false
    readonly property var oxaFacts: element.facts || ({})

    objectName: OxaElementIDs.profile.growthArc
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    Column {
        spacing: 16

        UXSectionHeader {
            width: parent.width
            icon: root.model.icon || "route"
            title: root.model.title || ""
            headerStyle: "title"
        }
        RowLayout {
            objectName: "growthStages"
            width: parent.width
            spacing: 0

            Repeater {
                model: root.model.stages || []

                RowLayout {
                    id: stage
                    required property var modelData
                    required property int index
                    readonly property color toneColor: AppTheme[PlayerProfileLayout.toneToken(modelData.tone)]
                    objectName: "growthStage_" + modelData.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 0

                    Column {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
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
                    Rectangle {
                        objectName: "growthStageDivider"
                        visible: stage.index < (root.model.stages || []).length - 1
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        color: AppTheme.border
                    }
                }
            }
        }
    }
}
