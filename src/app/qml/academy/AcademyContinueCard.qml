import QtQuick
import OXAPoker

// The lesson to start or resume, with its main button; or, once the path is finished, the
// trophy with "Review a lesson" and "Practice in Play". The card is a coach element.
UXCard {
    id: root

    // {eyebrow, icon, title, detail, help, lessonID?, action: {title, lessonID, element} | null,
    // review: {title} | null, practice: {title, element} | null, element}.
    property var model: null
    readonly property var card: model || ({})
    readonly property var element: card.element || ({})

    signal startLesson(string lessonID)
    signal reviewLessons()
    signal practice()

    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property var oxaCommand: element.oxaCommand || null
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})
    readonly property bool oxaAvailable: element.oxaAvailable === true

    objectName: element.oxaID || "academyContinueCard"
    variant: "accent"
    cornerRadius: 14

    UXContentActionRow {
        width: parent.width
        content: Column {
            spacing: AppTheme.spacingCompact
            Row {
                spacing: AppTheme.spacingCompact
                UXEyebrowLabel {
                    objectName: "academyContinueEyebrow"
                    icon: root.card.icon || "bookmark"
                    label: root.card.eyebrow || ""
                    color: AppTheme.accent
                }
                UXInfoTooltip {
                    visible: !!root.card.help
                    content: root.card.help || null
                    icon: "info"
                }
            }
            Text {
                objectName: "academyContinueTitle"
                width: parent ? parent.width : 0
                text: root.card.title || ""
                wrapMode: Text.WordWrap
                font: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.regular)
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "academyContinueDetail"
                visible: !!root.card.lessonID
                width: parent ? parent.width : 0
                text: root.card.detail || ""
                wrapMode: Text.WordWrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
            UXReadingText {
                objectName: "academyPathCompleteDetail"
                visible: !root.card.lessonID
                width: parent ? parent.width : 0
                readingStyle: "supporting"
                text: root.card.detail || ""
                color: AppTheme.textSecondary
            }
        }
        actions: root.card.action ? startAction : finishedActions
    }

    Component {
        id: startAction
        UXActionButton {
            readonly property var element: root.card.action ? root.card.action.element : ({})
            readonly property string oxaLabel: element.oxaLabel || ""
            readonly property string oxaRole: element.oxaRole || ""
            readonly property var oxaCommand: element.oxaCommand || null
            readonly property string oxaPolicy: element.oxaPolicy || ""
            readonly property bool oxaAvailable: element.oxaAvailable === true
            objectName: element.oxaID || "academyContinueAction"
            title: root.card.action ? root.card.action.title : ""
            style: "primary"
            size: "regular"
            iconName: "play"
            onClicked: root.startLesson(root.card.action.lessonID)
        }
    }
    Component {
        id: finishedActions
        Row {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "academyReviewLessons"
                title: root.card.review ? root.card.review.title : ""
                style: "secondary"
                size: "regular"
                iconName: "rotate-ccw"
                onClicked: root.reviewLessons()
            }
            UXActionButton {
                readonly property var element: root.card.practice ? root.card.practice.element : ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                objectName: element.oxaID || "academyPracticeAction"
                title: root.card.practice ? root.card.practice.title : ""
                style: "primary"
                size: "regular"
                iconName: "spade"
                onClicked: root.practice()
            }
        }
    }
}
