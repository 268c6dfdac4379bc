import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The help centre: the search field, the catalogue's sections with their topics and the
// feedback card on the left, the displayed topic's article on the right. Everything it shows
// is derived by its view model from the catalogue; the presenter owns the bound topic
// (`selectedTopicID`) and hears every write as `selectionRequested`.
Item {
    id: root
    objectName: "helpCenter"

    // The account shell whose catalogue is read; null reads the shipped catalogue.
    property QtObject account: null
    property string selectedTopicID: "overview"
    // The presenter applies writes itself (the main window routes them as a command).
    property bool selectionIsRouted: false
    // The feedback card and composer exist only with a feedback service.
    property bool offersFeedback: root.composerProbe.hasService

    signal selectionRequested(string topicID)
    signal close()

    implicitWidth: scaffold.implicitWidth
    implicitHeight: scaffold.implicitHeight

    readonly property HelpCenterViewModel model: HelpCenterViewModel {
        id: helpModel
        account: root.account
        selectionIsRouted: root.selectionIsRouted
        onSelectionRequested: topicID => root.selectionRequested(topicID)
    }
    readonly property FeedbackComposerViewModel composerProbe: FeedbackComposerViewModel {}
    readonly property var copy: helpModel.copy
    property bool isFeedbackComposerPresented: false

    onSelectedTopicIDChanged: if (helpModel.selectedTopicID !== selectedTopicID) helpModel.selectedTopicID = selectedTopicID
    Component.onCompleted: {
        if (!account) helpModel.useShippedCatalog()
        helpModel.selectedTopicID = selectedTopicID
        helpModel.prepareSelection()
    }

    UXModalScaffold {
        id: scaffold
        anchors.fill: parent
        onClose: root.close()
        title: root.copy.title
        closeLabel: root.copy.close
        titleFont: PresentationFont.poppins(18, PresentationFont.medium)
        minWidth: 1100
        minHeight: 760
        contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
        backgroundColor: "#141719"
        headerTrailing: Component {
            Text {
                objectName: "helpHeaderSection"
                visible: text.length > 0
                text: helpModel.headerTrailing
                textFormat: Text.PlainText
                font: PresentationFont.inter(12.5, PresentationFont.semiBold)
                color: "#C6CACC"
            }
        }

        RowLayout {
            height: parent ? parent.height : implicitHeight
            spacing: 16

            // The sidebar.
            ColumnLayout {
                objectName: "helpSidebar"
                Layout.preferredWidth: 310
                Layout.minimumWidth: 280
                Layout.maximumWidth: 330
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                spacing: 12

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: searchRow.implicitHeight + 12
                    radius: 7
                    color: "#212529"
                    border.width: 1
                    border.color: "#3A4045"
                    clip: true
                    RowLayout {
                        id: searchRow
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.topMargin: 6
                        anchors.bottomMargin: 6
                        spacing: 8
                        UXIcon { icon: "search"; size: 14; color: "#8E9599" }
                        Basic.TextField {
                            id: searchField
                            objectName: "helpSearchField"
                            Layout.fillWidth: true
                            padding: 2
                            background: null
                            placeholderText: root.copy.searchPlaceholder
                            placeholderTextColor: "#8E9599"
                            font: PresentationFont.inter(14.5, PresentationFont.regular)
                            color: "#EDEFF0"
                            onTextChanged: if (text !== helpModel.searchText) helpModel.searchText = text
                            // The clear button empties the model's text; typing replaces the binding.
                            Connections {
                                target: helpModel
                                function onChanged() {
                                    if (searchField.text !== helpModel.searchText) searchField.text = helpModel.searchText
                                }
                            }
                        }
                        Basic.AbstractButton {
                            objectName: "helpClearSearchButton"
                            visible: helpModel.searchText.length > 0
                            implicitWidth: 14
                            implicitHeight: 14
                            contentItem: UXIcon { icon: "circle-x"; size: 14; color: "#8E9599" }
                            Accessible.name: root.copy.clearSearch
                            onClicked: helpModel.clearSearch()
                        }
                    }
                }

                Basic.ScrollView {
                    objectName: "helpSectionList"
                    implicitWidth: 280
                    implicitHeight: 200
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: helpModel.sections.length > 0
                    contentWidth: availableWidth
                    clip: true
                    Column {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: helpModel.sections
                            delegate: Column {
                                id: group
                                required property var modelData
                                width: parent.width
                                spacing: 8
                                readonly property bool expanded: modelData.expanded

                                Basic.AbstractButton {
                                    objectName: "helpSection_" + group.modelData.id
                                    width: group.width
                                    padding: 8
                                    onClicked: helpModel.toggleSection(group.modelData.id)
                                    Accessible.name: group.modelData.title + ", " + group.modelData.count + " topics"
                                    Accessible.description: group.expanded ? "Expanded" : "Collapsed"
                                    background: Rectangle {
                                        radius: 10
                                        color: group.expanded ? AppTheme.alpha("#87E9A9", 0.1) : "#1A1D1F"
                                        border.width: 1
                                        border.color: group.expanded ? AppTheme.alpha("#87E9A9", 0.45) : "#2E3336"
                                    }
                                    contentItem: RowLayout {
                                        id: headerRow
                                        spacing: 8
                                        UXIcon { icon: group.modelData.icon; size: 14; color: group.expanded ? "#87E9A9" : "#C6CACC" }
                                        Text {
                                            Layout.fillWidth: true
                                            text: group.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font: PresentationFont.inter(12.5, PresentationFont.semiBold)
                                            color: group.expanded ? "#87E9A9" : "#EDEFF0"
                                        }
                                        Text {
                                            objectName: "helpSectionCount"
                                            Layout.minimumWidth: 26
                                            horizontalAlignment: Text.AlignRight
                                            text: group.modelData.count
                                            font: PresentationFont.inter(12, PresentationFont.medium)
                                            color: "#8E9599"
                                        }
                                        UXIcon { icon: group.expanded ? "chevron-up" : "chevron-down"; size: 14; color: "#8E9599" }
                                    }
                                }
                                Text {
                                    visible: group.expanded
                                    x: 8
                                    width: group.width - 16
                                    text: group.modelData.summary
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: PresentationFont.inter(12, PresentationFont.regular)
                                    color: "#8E9599"
                                }
                                Column {
                                    visible: group.expanded
                                    x: 13
                                    width: group.width - 13
                                    spacing: 4
                                    Repeater {
                                        model: group.expanded ? group.modelData.topics : []
                                        delegate: Basic.AbstractButton {
                                            id: row
                                            required property var modelData
                                            objectName: "helpTopic_" + modelData.id
                                            width: parent.width
                                            padding: 8
                                            onClicked: helpModel.selectTopic(modelData.id)
                                            Accessible.name: modelData.title
                                            background: Rectangle {
                                                radius: 10
                                                color: row.modelData.selected ? AppTheme.alpha("#87E9A9", 0.1) : "#17191B"
                                                border.width: 1
                                                border.color: row.modelData.selected ? AppTheme.alpha("#87E9A9", 0.45) : "#2A2E31"
                                            }
                                            contentItem: Column {
                                                id: rowColumn
                                                spacing: 2
                                                Text {
                                                    width: parent.width
                                                    text: row.modelData.title
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    font: PresentationFont.inter(14.5, PresentationFont.medium)
                                                    color: row.modelData.selected ? "#87E9A9" : "#EDEFF0"
                                                }
                                                Text {
                                                    width: parent.width
                                                    text: row.modelData.summary
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    maximumLineCount: 2
                                                    elide: Text.ElideRight
                                                    font: PresentationFont.inter(12, PresentationFont.regular)
                                                    color: "#8E9599"
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "helpNoResults"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: helpModel.sections.length === 0
                    spacing: 4
                    Text {
                        width: parent.width
                        text: root.copy.noResultsTitle
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(14.5, PresentationFont.medium)
                        color: "#EDEFF0"
                    }
                    UXReadingText {
                        width: parent.width
                        readingStyle: "supporting"
                        color: "#8E9599"
                        text: root.copy.noResultsMessage
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: root.offersFeedback
                    height: 1
                    color: "#2A2E31"
                }
                FeedbackEntrySection {
                    Layout.fillWidth: true
                    visible: root.offersFeedback
                    title: root.copy.feedbackEntryTitle
                    message: root.copy.feedbackEntryMessage
                    actionTitle: root.copy.feedbackEntryAction
                    onTapped: root.isFeedbackComposerPresented = true
                }
            }

            // The detail pane.
            UXInsetSurface {
                Layout.fillWidth: true
                Layout.fillHeight: true
                borderColor: "#2A2E31"
                backgroundColor: "#17191B"
                padding: 0

                Basic.ScrollView {
                    id: articleScroll
                    objectName: "helpArticleScroll"
                    // The pane takes the row's remaining space; its article never sizes it.
                    implicitWidth: 400
                    implicitHeight: 400
                    height: parent.height
                    contentWidth: availableWidth
                    clip: true
                    readonly property var topic: helpModel.displayedTopic
                    // Each topic starts at the top of its article.
                    onTopicChanged: if (contentItem) contentItem.contentY = 0

                    Column {
                        objectName: "helpArticle"
                        x: 32
                        y: 32
                        width: Math.min(720, articleScroll.availableWidth - 64)
                        spacing: 32
                        readonly property var topic: articleScroll.topic

                        Text {
                            objectName: "helpUnavailable"
                            visible: !parent.topic
                            width: parent.width
                            text: helpModel.noTopicMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: PresentationFont.inter(14.5, PresentationFont.regular)
                            color: "#8E9599"
                        }
                        Column {
                            visible: !!parent.topic
                            width: parent.width
                            spacing: 12
                            Basic.TextArea {
                                objectName: "helpArticleTitle"
                                width: parent.width
                                readOnly: true
                                selectByMouse: true
                                padding: 0
                                background: null
                                wrapMode: TextEdit.Wrap
                                text: articleScroll.topic ? articleScroll.topic.title : ""
                                font: PresentationFont.poppins(24, PresentationFont.medium)
                                color: "#EDEFF0"
                            }
                            UXMarkdownBlocksView {
                                objectName: "helpArticleSummary"
                                width: parent.width
                                blocks: articleScroll.topic ? articleScroll.topic.summaryBlocks : []
                                readingStyle: "lede"
                                textColor: "#C6CACC"
                                emphasisColor: "#EDEFF0"
                            }
                            Item { width: 1; height: 12 }
                            Rectangle { width: parent.width; height: 1; color: "#2A2E31" }
                        }
                        Repeater {
                            model: articleScroll.topic ? articleScroll.topic.articles : []
                            delegate: Column {
                                required property var modelData
                                required property int index
                                objectName: "helpArticleBlock_" + index
                                width: parent.width
                                spacing: 12
                                // The heading, and the coach's read-aloud button beside its first line.
                                Row {
                                    width: parent.width
                                    spacing: 8
                                    Basic.TextArea {
                                        id: heading
                                        width: parent.width - (articleReadAloud.visible ? articleReadAloud.width + parent.spacing : 0)
                                        readOnly: true
                                        selectByMouse: true
                                        padding: 0
                                        background: null
                                        wrapMode: TextEdit.Wrap
                                        text: modelData.title
                                        font: PresentationFont.poppins(17, PresentationFont.medium)
                                        color: "#EDEFF0"
                                        Accessible.role: Accessible.Heading
                                    }
                                    OxaReadAloudButton {
                                        id: articleReadAloud
                                        objectName: "helpArticleReadAloud_" + index
                                        y: Math.max(0, heading.topPadding + (headingMetrics.height - height) / 2)
                                        coach: OxaEnvironment.coach
                                        readText: modelData.readAloudText
                                        textID: modelData.readAloudID
                                    }
                                    FontMetrics { id: headingMetrics; font: heading.font }
                                }
                                OxaReadAloudFailureLine {
                                    objectName: "helpArticleReadAloudFailure_" + index
                                    width: parent.width
                                    button: articleReadAloud
                                }
                                UXMarkdownBlocksView {
                                    width: parent.width
                                    blocks: modelData.blocks
                                    readingStyle: "article"
                                    textColor: "#B3B8BB"
                                    emphasisColor: "#EDEFF0"
                                }
                            }
                        }
                        Column {
                            objectName: "helpRelatedTopics"
                            visible: !!articleScroll.topic && articleScroll.topic.related.length > 0
                            width: parent.width
                            spacing: 12
                            Rectangle { width: parent.width; height: 1; color: "#2A2E31" }
                            Text {
                                topPadding: 8
                                text: root.copy.relatedTopicsTitle
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(12.5, PresentationFont.semiBold)
                                color: "#8E9599"
                            }
                            Column {
                                spacing: 8
                                Repeater {
                                    model: articleScroll.topic ? articleScroll.topic.related : []
                                    delegate: Basic.AbstractButton {
                                        id: relatedRow
                                        required property var modelData
                                        objectName: "helpRelated_" + modelData.id
                                        implicitWidth: relatedContent.implicitWidth
                                        implicitHeight: relatedContent.implicitHeight
                                        onClicked: helpModel.selectRelatedTopic(modelData.id)
                                        Accessible.name: modelData.title
                                        contentItem: Row {
                                            id: relatedContent
                                            spacing: 4
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: relatedRow.modelData.title
                                                textFormat: Text.PlainText
                                                font: PresentationFont.inter(14.5, PresentationFont.medium)
                                                color: "#87E9A9"
                                            }
                                            UXIcon { anchors.verticalCenter: parent.verticalCenter; icon: "chevron-right"; size: 14; color: "#87E9A9" }
                                        }
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 32 }
                    }
                }
            }
        }
    }

    HelpSheetOverlay {
        objectName: "feedbackComposerSheet"
        anchors.fill: parent
        presented: root.isFeedbackComposerPresented && root.offersFeedback
        sheet: Component {
            FeedbackComposerView {
                onClose: root.isFeedbackComposerPresented = false
            }
        }
    }
}
