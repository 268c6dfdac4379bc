import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [760, 1280]
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    property string selectedSection: "users"

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 20

        Text { text: "Panels and section headers"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Rectangle {
            width: parent.width; height: plain.height; color: AppTheme.surfaceRaised; radius: 10
            SectionHeader { id: plain; width: parent.width; title: "Section header without divider"; showDivider: false }
        }
        Rectangle {
            width: parent.width; height: divided.height; color: AppTheme.surfaceRaised; radius: 10
            SectionHeader { id: divided; width: parent.width; title: "With help and a divider"; showDivider: true; helpContent: ({ overview: "Section help." }) }
        }

        RowLayout {
            width: parent.width
            spacing: 24

            SidePanel {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 260
                width: 260
                title: "Admin"
                helpContent: ({ overview: "The sections of the admin console." })
                Column {
                    width: 260
                    topPadding: 8; bottomPadding: 8
                    Repeater {
                        model: [
                            { id: "users", title: "Users", icon: "users" },
                            { id: "curriculum", title: "Curriculum", icon: "graduation-cap" },
                            { id: "feedback", title: "Feedback and reports from players, newest first", icon: "message-square" },
                            { id: "system", title: "System", icon: "sliders-horizontal" }
                        ]
                        PanelSidebarButton {
                            required property var modelData
                            x: 8
                            width: 244
                            title: modelData.title
                            iconName: modelData.icon
                            isSelected: page.selectedSection === modelData.id
                            onClicked: page.selectedSection = modelData.id
                        }
                    }
                }
            }
            FlexiblePanel {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: "Flexible panel"
                helpContent: ({ overview: "A raised panel with sections." })
                Column {
                    PanelSection {
                        width: parent.width
                        title: "Titled section"
                        helpContent: ({ overview: "Help beside the section title." })
                        UXReadingText { readingStyle: "supporting"; text: "Content of the first section, padded 16 on every side, 8 below its title." }
                    }
                    PanelDivider { width: parent.width }
                    PanelSection {
                        width: parent.width
                        helpContent: ({ overview: "Not shown: a section without a title has no help button." })
                        UXReadingText { readingStyle: "supporting"; text: "A section without a title starts right at its padding." }
                    }
                }
            }
        }
        FlexiblePanel {
            width: 360
            title: "Empty panel"
        }
    }
}
