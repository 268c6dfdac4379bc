import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The Academy tab: the open lesson's screen while the route shows one (a fresh screen for every
// attempt), else the learner's path: the header, then the presentation state of the overview
// (loading, error with its retry, or the rank strip, the continue card and the chapters). The
// open chapter is the app's, so the coach and the screen agree on it.
Rectangle {
    id: root
    objectName: "learnTabView"

    // LearnTabViewModel: `overview`, `lesson`, `appear()`, `loadOverview()`, `toggleChapter(id)`,
    // `startLesson(id)`, `reviewLesson(id)`, `reviewLessons()`, `practice()`.
    property var viewModel: null

    readonly property var overview: viewModel ? viewModel.overview : null
    readonly property QtObject lesson: viewModel ? viewModel.lesson : null

    color: AppTheme.background
    Component.onCompleted: if (viewModel && viewModel.appear) viewModel.appear()

    Repeater {
        model: root.lesson ? [root.lesson.activityID] : []
        delegate: AcademyLessonView {
            width: root.width
            height: root.height
            viewModel: root.lesson
        }
    }

    Flickable {
        id: scroller
        objectName: "learnOverview"
        anchors.fill: parent
        visible: root.lesson === null
        contentWidth: width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: Math.max(24, (scroller.width - width) / 2)
            y: 24
            width: Math.min(1100, scroller.width - 48)
            spacing: AppTheme.spacingWide

            UXScreenHeader {
                objectName: "learnHeader"
                width: parent.width
                icon: "graduation-cap"
                label: root.overview ? root.overview.title : ""
                showsDivider: false
                headerStyle: "library"
                regularMinimumWidth: 720
            }
            Text {
                objectName: "learnSubtitle"
                width: parent.width
                text: root.overview ? root.overview.subtitle : ""
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textMuted
                wrapMode: Text.WordWrap
            }
            UXPresentationStateView {
                objectName: "learnOverviewState"
                width: parent.width
                layout: "leading"
                minHeight: 260
                presentationState: root.overview ? { kind: root.overview.kind, content: root.overview.content, value: root.overview }
                                                 : { kind: "loading", content: { title: "" } }
                populated: Component {
                    Column {
                        property var value: null
                        spacing: AppTheme.spacingWide
                        AcademyRankStrip {
                            width: parent.width
                            model: value ? value.rankStrip : null
                        }
                        AcademyContinueCard {
                            width: parent.width
                            model: value ? value.continueCard : null
                            onStartLesson: lessonID => root.viewModel.startLesson(lessonID)
                            onReviewLessons: root.viewModel.reviewLessons()
                            onPractice: root.viewModel.practice()
                        }
                        UXSectionHeader {
                            objectName: "learnChaptersHeading"
                            width: parent.width
                            icon: "list"
                            title: value ? value.chaptersHeading : ""
                            headerStyle: "eyebrow"
                        }
                        Column {
                            objectName: "learnChapters"
                            width: parent.width
                            spacing: 18
                            // One card a place, kept while the overview changes: a chapter's
                            // opening and closing move within its card.
                            Repeater {
                                model: value ? value.chapters.length : 0
                                delegate: AcademyChapterCard {
                                    required property int index
                                    width: parent.width
                                    model: value.chapters[index]
                                    onToggle: root.viewModel.toggleChapter(chapter.id)
                                    onStartLesson: lessonID => root.viewModel.startLesson(lessonID)
                                    onReviewLesson: lessonID => root.viewModel.reviewLesson(lessonID)
                                }
                            }
                        }
                    }
                }
                actions: root.overview && root.overview.retryTitle ? retryAction : null
            }
        }
    }

    Component {
        id: retryAction
        UXActionButton {
            objectName: "learnRetry"
            title: root.overview && root.overview.retryTitle ? root.overview.retryTitle : ""
            style: "secondary"
            size: "regular"
            iconName: "refresh-cw"
            onClicked: root.viewModel.loadOverview()
        }
    }
}
