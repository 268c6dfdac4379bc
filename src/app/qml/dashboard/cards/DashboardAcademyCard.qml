import QtQuick
import QtQuick.Layouts
import OXAPoker

// The Academy card of the home page: the next lesson's title and details with its button at
// the bottom, or the state's content with "Open Academy" (none while loading). Both buttons
// open the next lesson.
UXCard {
    id: root

    // The presentation state of the Academy card model: populated with {lessonID, title,
    // lessonDetail, chapterDetail?, actionTitle}, or {kind, content}.
    property var model: null

    readonly property string kind: model && model.kind ? model.kind : "empty"
    readonly property var element: DashboardCardText.academyCardElement(model)
    // Its button's, the lesson's caption or "Open Academy"; none while loading.
    readonly property var openElement: DashboardCardText.academyOpenElement(model) || ({})
    readonly property string oxaLabel: element.oxaLabel
    readonly property string oxaRole: element.oxaRole
    readonly property string oxaPolicy: element.oxaPolicy
    readonly property var oxaFacts: element.oxaFacts

    objectName: element.oxaID
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: true

    ColumnLayout {
        id: column
        height: Math.max(implicitHeight, root.height - 44)
        spacing: AppTheme.spacingRegular

        UXSectionHeader {
            Layout.fillWidth: true
            icon: "graduation-cap"
            title: DashboardCardText.copy.academySectionTitle
            headerStyle: "eyebrow"
        }
        DashboardFilledStateView {
            id: stateView
            objectName: "academyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            presentationState: root.model || ({ kind: "empty", content: { title: "" } })
            layout: "centered"
            populated: Component {
                // At least 190 tall, and as tall as the card offers, so the button sits at the bottom.
                Item {
                    id: lesson
                    property var value: ({})
                    implicitHeight: Math.max(190, lessonColumn.implicitHeight)

                    ColumnLayout {
                        id: lessonColumn
                        anchors.fill: parent
                        spacing: AppTheme.spacingRegular

                        Text {
                            objectName: "academyLessonTitle"
                            Layout.fillWidth: true
                            text: lesson.value.title || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.medium)
                            color: AppTheme.textPrimary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingTiny
                            Text {
                                objectName: "academyLessonDetail"
                                Layout.fillWidth: true
                                text: lesson.value.lessonDetail || ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                                color: AppTheme.textMuted
                            }
                            Text {
                                objectName: "academyChapterDetail"
                                visible: !!lesson.value.chapterDetail
                                Layout.fillWidth: true
                                text: lesson.value.chapterDetail || ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                                color: AppTheme.textMuted
                            }
                        }
                        Item { Layout.fillHeight: true }
                        RowLayout {
                            Layout.fillWidth: true
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                            UXActionButton {
                                objectName: root.openElement.oxaID || "academyOpen"
                                readonly property string oxaLabel: root.openElement.oxaLabel || ""
                                readonly property string oxaRole: root.openElement.oxaRole || ""
                                readonly property var oxaCommand: root.openElement.oxaCommand || null
                                readonly property string oxaPolicy: root.openElement.oxaPolicy || ""
                                title: lesson.value.actionTitle || ""
                                style: "primary"
                                size: "regular"
                                iconName: "play"
                                onClicked: DashboardCardCommands.perform(oxaCommand)
                            }
                        }
                    }
                }
            }
            actions: Component {
                Item {
                    id: actionArea
                    property string kind: ""
                    implicitWidth: openButton.item ? openButton.item.implicitWidth : 0
                    implicitHeight: openButton.item ? openButton.item.implicitHeight : 0

                    Loader {
                        id: openButton
                        active: actionArea.kind === "forming" || actionArea.kind === "empty" || actionArea.kind === "error"
                        sourceComponent: UXActionButton {
                            objectName: root.openElement.oxaID || "academyOpen"
                            readonly property string oxaLabel: root.openElement.oxaLabel || ""
                            readonly property string oxaRole: root.openElement.oxaRole || ""
                            readonly property var oxaCommand: root.openElement.oxaCommand || null
                            readonly property string oxaPolicy: root.openElement.oxaPolicy || ""
                            title: DashboardCardText.copy.openAcademyAction
                            style: "secondary"
                            size: "regular"
                            iconName: "arrow-right"
                            onClicked: DashboardCardCommands.perform(oxaCommand)
                        }
                    }
                }
            }
        }
    }
}
