import QtQuick
import QtQuick.Layouts
import OXAPoker

// The last step: the coach's introduction, the five survey questions as choice rows and,
// between the weakness and the tone questions, the card that sets the measured top leak
// against the stated weakness. Every choice hands the question and the option to `choose`;
// the owner stores it and redraws the questions, which may then change with the level.
ColumnLayout {
    id: root

    property string coachName
    property string intro
    // [{id, title, options: [{value, label, supportingText, isSelected}]}], in the survey's order.
    property var questions: []
    // {kind: "match" or "mismatch", icon, title, message, actionTitle}, or null for no card.
    property var payoff: null

    signal choose(string questionID, string value)
    signal reviewLeak()

    // The card stands before the coaching-tone question, the survey's last.
    readonly property int cardPosition: Math.max(0, questions.length - 1)

    spacing: AppTheme.spacingRoomy

    UXPanelSurface {
        objectName: "profilePanel"
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        cornerRadius: 14

        ColumnLayout {
            spacing: AppTheme.spacingWide

            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingTiny
                RowLayout {
                    spacing: AppTheme.spacingTiny
                    UXIcon { icon: "sparkles"; size: AppTheme.iconStandard; color: AppTheme.accent }
                    Text {
                        objectName: "profileCoachName"
                        text: root.coachName
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                        color: AppTheme.accent
                    }
                }
                UXReadingText {
                    objectName: "profileIntro"
                    Layout.fillWidth: true
                    readingStyle: "body"
                    color: AppTheme.textSecondary
                    text: root.intro
                }
            }

            Repeater {
                model: root.questions
                delegate: ColumnLayout {
                    id: block
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingWide

                    Loader {
                        Layout.fillWidth: true
                        active: !!root.payoff && block.index === root.cardPosition
                        visible: active
                        sourceComponent: comparisonCard
                    }
                    ColumnLayout {
                        objectName: "question_" + block.modelData.id
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingRegular
                        Text {
                            objectName: "questionTitle"
                            Layout.fillWidth: true
                            text: block.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                            color: AppTheme.textPrimary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingCompact
                            Repeater {
                                model: block.modelData.options
                                delegate: UXChoiceRow {
                                    required property var modelData
                                    objectName: "option_" + modelData.value
                                    Layout.fillWidth: true
                                    title: modelData.label
                                    subtitle: modelData.supportingText || ""
                                    isSelected: modelData.isSelected === true
                                    onClicked: root.choose(block.modelData.id, modelData.value)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: comparisonCard
        UXInsetSurface {
            id: card
            objectName: "comparisonCard"
            readonly property bool isMatch: root.payoff && root.payoff.kind === "match"
            readonly property color tone: isMatch ? AppTheme.accent : AppTheme.info
            borderColor: AppTheme.alpha(tone, 0.5)
            backgroundColor: AppTheme.alpha(tone, 0.1)
            padding: AppTheme.spacingSnug

            ColumnLayout {
                spacing: AppTheme.spacingCompact
                // The icon centred on the title; anchored, so it follows the title's wrapping at once.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(14, comparisonTitle.implicitHeight)
                    UXIcon {
                        id: comparisonIcon
                        objectName: "comparisonIcon"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        icon: root.payoff ? root.payoff.icon : ""
                        size: AppTheme.iconStandard
                        color: card.tone
                    }
                    Text {
                        id: comparisonTitle
                        objectName: "comparisonTitle"
                        anchors.left: comparisonIcon.right
                        anchors.leftMargin: AppTheme.spacingCompact
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.payoff ? root.payoff.title : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                }
                UXReadingText {
                    objectName: "comparisonMessage"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    color: AppTheme.textSecondary
                    text: root.payoff ? root.payoff.message : ""
                }
                UXActionButton {
                    objectName: "comparisonAction"
                    title: root.payoff ? root.payoff.actionTitle : ""
                    style: "secondary"
                    size: "compact"
                    iconName: "arrow-right"
                    onClicked: root.reviewLeak()
                }
            }
        }
    }
}
