import QtQuick
import QtQuick.Layouts
import OXAPoker

// One page of the intro story at a time (artwork, title, body, an example of what the page
// talks about) in a panel, with a row of page dots over it: under it, the coach's tall page put
// them below the window's fold, under the footer, and the player lost track of the pages. A
// display only: the host moves `pageIndex`; a change cross-fades the cards and the dots over
// 0.22 s.
ColumnLayout {
    id: root

    property int pageIndex: 0
    // The three pages in order: [{icon, title, body, isCoachPage}].
    property var pages: []
    // The example visuals' texts: {storyLeakExampleTitle, storyLeakExampleCaption,
    // storyDrillExampleQuestion, storyDrillActionsLabel, storyPromptsHeading, coachName}.
    property var copy: ({})
    // The coach's example prompts: [{icon, text}].
    property var prompts: []

    // Page 2 is the coach's, page 1 the drills', every other index the leaks' page.
    readonly property int shownPage: pageIndex === 2 ? 2 : (pageIndex === 1 ? 1 : 0)

    spacing: AppTheme.spacingWide

    Row {
        objectName: "storyDots"
        Layout.alignment: Qt.AlignHCenter
        spacing: AppTheme.spacingCompact
        Repeater {
            model: 3
            delegate: Rectangle {
                required property int index
                readonly property bool isActive: root.pageIndex === index
                objectName: "storyDot_" + index
                width: 10
                height: 10
                radius: AppTheme.radiusSlight
                color: isActive ? AppTheme.accent : AppTheme.borderStrong
                Behavior on color {
                    ColorAnimation { duration: 220; easing.type: Easing.InOutQuad }
                }
            }
        }
    }

    UXPanelSurface {
        objectName: "storyPanel"
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        cornerRadius: 14

        // The cards lie on one another; the tallest shown one, at least 176, sets the height.
        Item {
            implicitHeight: {
                let height = 176
                for (let i = 0; i < children.length; ++i)
                    if (children[i].isShown) height = Math.max(height, children[i].implicitHeight)
                return height
            }

            Repeater {
                id: cards
                model: 3
                delegate: ColumnLayout {
                    id: card
                    required property int index
                    readonly property var page: root.pages[index] || ({ icon: "", title: "", body: "", isCoachPage: false })
                    readonly property bool isShown: root.shownPage === index

                    objectName: "storyCard_" + index
                    width: parent.width
                    spacing: AppTheme.spacingRoomy
                    opacity: isShown ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity {
                        NumberAnimation { duration: 220; easing.type: Easing.InOutQuad }
                    }

                    OnboardingArtwork {
                        Layout.fillWidth: true
                        icon: card.page.icon
                        iconSize: 30
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingCompact
                        Text {
                            objectName: "storyTitle"
                            Layout.fillWidth: true
                            text: card.page.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                            color: AppTheme.accent
                            Accessible.role: Accessible.Heading
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingTiny
                            RowLayout {
                                objectName: "storyCoachTag"
                                visible: card.page.isCoachPage
                                spacing: AppTheme.spacingTiny
                                UXIcon { icon: "sparkles"; size: AppTheme.iconStandard; color: AppTheme.accent }
                                Text {
                                    text: root.copy.coachName || ""
                                    textFormat: Text.PlainText
                                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                    color: AppTheme.accent
                                }
                            }
                            UXReadingText {
                                objectName: "storyBody"
                                Layout.fillWidth: true
                                readingStyle: "body"
                                color: AppTheme.textSecondary
                                text: card.page.body
                            }
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        sourceComponent: [leaksExample, drillsExample, promptsExample][card.index]
                    }
                }
            }
        }
    }

    Component {
        id: leaksExample
        UXInsetSurface {
            objectName: "storyLeakExample"
            borderColor: AppTheme.border
            backgroundColor: AppTheme.surfaceRaised
            padding: AppTheme.spacingSnug
            RowLayout {
                spacing: AppTheme.spacingRegular
                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    width: 10
                    height: 10
                    radius: AppTheme.radiusSlight
                    color: AppTheme.warning
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingTiny
                    Text {
                        Layout.fillWidth: true
                        text: root.copy.storyLeakExampleTitle || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.copy.storyLeakExampleCaption || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                        color: AppTheme.textSecondary
                    }
                }
            }
        }
    }
    Component {
        id: drillsExample
        UXInsetSurface {
            objectName: "storyDrillExample"
            borderColor: AppTheme.border
            backgroundColor: AppTheme.surfaceRaised
            padding: AppTheme.spacingSnug
            ColumnLayout {
                spacing: AppTheme.spacingCompact
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingRegular
                    Row {
                        spacing: AppTheme.spacingSmall
                        CardView { rank: "A"; suit: "spades"; size: "medium" }
                        CardView { rank: "Q"; suit: "diamonds"; size: "medium" }
                    }
                    UXReadingText {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        readingStyle: "supporting"
                        color: AppTheme.textPrimary
                        text: root.copy.storyDrillExampleQuestion || ""
                    }
                }
                // One element for assistive technologies: the tiles are an illustration.
                Row {
                    objectName: "storyDrillActions"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: AppTheme.spacingCompact
                    UXSpokenElement {
                        name: root.copy.storyDrillActionsLabel || ""
                        role: Accessible.Graphic
                    }
                    Repeater {
                        model: ["fold", "call", "raise"]
                        delegate: UXPokerActionSurface {
                            required property string modelData
                            objectName: "storyAction_" + modelData
                            pokerAction: modelData
                        }
                    }
                }
            }
        }
    }
    Component {
        id: promptsExample
        ColumnLayout {
            objectName: "storyPrompts"
            spacing: AppTheme.spacingCompact
            Text {
                text: root.copy.storyPromptsHeading || ""
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: AppTheme.textMuted
            }
            Repeater {
                model: root.prompts
                delegate: Rectangle {
                    required property var modelData
                    objectName: "storyPrompt"
                    Layout.fillWidth: true
                    implicitHeight: promptRow.implicitHeight + 16
                    radius: AppTheme.radiusCard
                    color: AppTheme.surfaceRaised
                    RowLayout {
                        id: promptRow
                        x: 12
                        y: 8
                        width: parent.width - 24
                        spacing: AppTheme.spacingCompact
                        Item {
                            implicitWidth: 16
                            implicitHeight: 14
                            UXIcon { anchors.centerIn: parent; icon: modelData.icon; size: AppTheme.iconStandard; color: AppTheme.accent }
                        }
                        UXReadingText {
                            objectName: "storyPromptText"
                            Layout.fillWidth: true
                            readingStyle: "supporting"
                            color: AppTheme.textSecondary
                            text: modelData.text
                        }
                    }
                }
            }
        }
    }
}
