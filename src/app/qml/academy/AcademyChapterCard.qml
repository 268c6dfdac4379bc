import QtQuick
import OXAPoker

// One chapter: its heading, promise and (when locked) lock and reason, its progress text and
// bar, and while open its lesson rows. The title block, the progress text and the bar all
// toggle it, each a flat button of its own (Tab, a click, Space, Return or a screen reader's
// press). A locked chapter is muted and drawn at 0.78 opacity. The card is a coach element.
// Stays the same card while the chapters change, so that opening and closing it can move.
UXCard {
    id: root

    // {id, heading, promise, lockedReason, lockedLabel, progressText, isComplete, progress,
    // isUnlocked, isExpanded, lessons, element}.
    property var model: null
    readonly property var chapter: model || ({})
    readonly property var element: chapter.element || ({})
    readonly property bool isUnlocked: chapter.isUnlocked === true
    readonly property bool isExpanded: chapter.isExpanded === true

    signal toggle()
    signal startLesson(string lessonID)
    signal reviewLesson(string lessonID)

    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property var oxaCommand: element.oxaCommand || null
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})
    readonly property bool oxaAvailable: element.oxaAvailable === true

    objectName: element.oxaID || "academyChapterCard"
    variant: isUnlocked ? "default" : "muted"
    cornerRadius: 14
    opacity: isUnlocked ? 1.0 : 0.78

    Column {
        width: parent.width
        spacing: AppTheme.spacingRegular

        Item {
            width: parent.width
            height: Math.max(titleBlock.implicitHeight, progressControl.implicitHeight)

            UXPlainButton {
                id: titleBlock
                objectName: "academyChapterTitleBlock"
                anchors.left: parent.left
                anchors.right: progressControl.left
                anchors.rightMargin: AppTheme.spacingRegular
                height: implicitHeight
                onClicked: root.toggle()
                contentItem: Row {
                    spacing: AppTheme.spacingRegular
                    UXIconTile {
                        icon: "book-open"
                        size: "section"
                        tone: "accent"
                    }
                    Column {
                        width: parent.width - x
                        spacing: AppTheme.spacingTiny
                        Row {
                            spacing: AppTheme.spacingCompact
                            Text {
                                objectName: "academyChapterHeading"
                                text: root.chapter.heading || ""
                                font: PresentationFont.poppins(AppTheme.typeTitle, PresentationFont.regular)
                                color: root.isUnlocked ? AppTheme.textPrimary : AppTheme.textMuted
                            }
                            UXIcon {
                                objectName: "academyChapterLock"
                                visible: !root.isUnlocked
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "lock"
                                size: AppTheme.iconStandard
                                color: AppTheme.warning
                                accessibilityLabel: root.chapter.lockedLabel || ""
                            }
                        }
                        Text {
                            width: parent.width
                            text: root.chapter.promise || ""
                            wrapMode: Text.WordWrap
                            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                            color: AppTheme.textSecondary
                        }
                        Text {
                            objectName: "academyChapterLockedReason"
                            visible: !!root.chapter.lockedReason
                            width: parent.width
                            text: root.chapter.lockedReason || ""
                            wrapMode: Text.WordWrap
                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                            color: AppTheme.warning
                        }
                    }
                }
            }
            UXPlainButton {
                id: progressControl
                objectName: "academyChapterProgressControl"
                anchors.right: parent.right
                width: implicitWidth
                height: implicitHeight
                onClicked: root.toggle()
                contentItem: Row {
                    spacing: AppTheme.spacingRegular
                    Text {
                        objectName: "academyChapterProgressText"
                        text: root.chapter.progressText || ""
                        font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                        color: root.chapter.isComplete ? AppTheme.accent : AppTheme.textSecondary
                    }
                    // Points down while closed and turns up as the lessons come in.
                    UXIcon {
                        objectName: "academyChapterChevron"
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "chevron-down"
                        rotation: 180 * lessonsArea.openness
                        size: AppTheme.iconStandard
                        color: AppTheme.textMuted
                    }
                }
            }
        }

        // The bar draws no text: it is read as the progress it draws.
        UXPlainButton {
            objectName: "academyChapterProgressBar"
            width: parent.width
            height: 10
            accessibleName: root.chapter.progressText || ""
            onClicked: root.toggle()
            contentItem: Item {
                UXProgressBar {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    progress: root.chapter.progress || 0
                    fillColor: AppTheme.accent
                    trackColor: AppTheme.borderStrong
                    barHeight: 6
                }
            }
        }

        // The open chapter's lessons move in from the top while fading in, over 0.18 s (ease in
        // and out), and leave the same way; at once with reduced motion. Their rows stay on
        // screen (and with the coach) until they have left.
        Item {
            id: lessonsArea
            objectName: "academyChapterLessonsArea"
            property real openness: root.isExpanded ? 1 : 0
            readonly property bool shown: root.isExpanded || openness > 0
            Behavior on openness {
                enabled: !UXMotion.reduceMotion
                NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
            }
            visible: shown
            width: parent.width
            height: lessonsColumn.height * openness
            clip: true

            Column {
                id: lessonsColumn
                objectName: "academyChapterLessons"
                width: parent.width
                y: -height * (1 - lessonsArea.openness)
                opacity: lessonsArea.openness
                spacing: 0

                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
                Repeater {
                    model: lessonsArea.shown ? (root.chapter.lessons || []) : []
                    delegate: AcademyLessonRow {
                        required property var modelData
                        width: parent.width
                        model: modelData
                        onStart: root.startLesson(modelData.id)
                        onReview: root.reviewLesson(modelData.id)
                    }
                }
            }
        }
    }
}
