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
        titleFont: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
        minWidth: 1100
        minHeight: 760
        contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
        backgroundColor: AppTheme.feedbackComposerBackground
        headerTrailing: Component {
            Text {
                objectName: "helpHeaderSection"
                visible: text.length > 0
                text: helpModel.headerTrailing
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: AppTheme.textSecondary
            }
        }

        RowLayout {
            height: parent ? parent.height : implicitHeight
            spacing: AppTheme.spacingRoomy

            // The sidebar.
            ColumnLayout {
                objectName: "helpSidebar"
                Layout.preferredWidth: 310
                Layout.minimumWidth: 280
                Layout.maximumWidth: 330
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                spacing: AppTheme.spacingRegular

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: searchRow.implicitHeight + 12
                    radius: AppTheme.radiusBadge
                    color: AppTheme.fieldBackground
                    border.width: 1
                    border.color: AppTheme.fieldBorder
                    clip: true
                    RowLayout {
                        id: searchRow
                        anchors.fill: parent
                        anchors.leftMargin: AppTheme.spacingSnug
                        anchors.rightMargin: AppTheme.spacingSnug
                        anchors.topMargin: AppTheme.spacingSmall
                        anchors.bottomMargin: AppTheme.spacingSmall
                        spacing: AppTheme.spacingCompact
                        UXIcon { icon: "search"; size: AppTheme.iconStandard; color: AppTheme.textMuted }
                        Basic.TextField {
                            id: searchField
                            objectName: "helpSearchField"
                            Layout.fillWidth: true
                            padding: AppTheme.spacingHair
                            background: null
                            placeholderText: root.copy.searchPlaceholder
                            placeholderTextColor: AppTheme.textMuted
                            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                            color: AppTheme.textPrimary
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
                            contentItem: UXIcon { icon: "circle-x"; size: AppTheme.iconStandard; color: AppTheme.textMuted }
                            Accessible.name: root.copy.clearSearch
                            Accessible.onPressAction: if (enabled) clicked()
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
                        spacing: AppTheme.spacingCompact
                        Repeater {
                            model: helpModel.sections
                            delegate: Column {
                                id: group
                                required property var modelData
                                width: parent.width
                                spacing: AppTheme.spacingCompact
                                readonly property bool expanded: modelData.expanded

                                Basic.AbstractButton {
                                    objectName: "helpSection_" + group.modelData.id
                                    width: group.width
                                    padding: AppTheme.spacingCompact
                                    onClicked: helpModel.toggleSection(group.modelData.id)
                                    Accessible.name: group.modelData.title + ", " + group.modelData.count + " topics"
                                    Accessible.description: group.expanded ? root.copy.sectionExpanded : root.copy.sectionCollapsed
                                    Accessible.onPressAction: if (enabled) clicked()
                                    background: Rectangle {
                                        radius: AppTheme.radiusCard
                                        color: group.expanded ? AppTheme.feedbackOptionSelectedFill : AppTheme.feedbackOptionFill
                                        border.width: 1
                                        border.color: group.expanded ? AppTheme.feedbackOptionSelectedBorder : AppTheme.borderStrong
                                    }
                                    contentItem: RowLayout {
                                        id: headerRow
                                        spacing: AppTheme.spacingCompact
                                        UXIcon { icon: group.modelData.icon; size: AppTheme.iconStandard; color: group.expanded ? AppTheme.accent : AppTheme.textSecondary }
                                        Text {
                                            Layout.fillWidth: true
                                            text: group.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                            color: group.expanded ? AppTheme.accent : AppTheme.textPrimary
                                        }
                                        Text {
                                            objectName: "helpSectionCount"
                                            Layout.minimumWidth: 26
                                            horizontalAlignment: Text.AlignRight
                                            text: group.modelData.count
                                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
                                            color: AppTheme.textMuted
                                        }
                                        UXIcon { icon: group.expanded ? "chevron-up" : "chevron-down"; size: AppTheme.iconStandard; color: AppTheme.textMuted }
                                    }
                                }
                                Text {
                                    visible: group.expanded
                                    x: 8
                                    width: group.width - 16
                                    text: group.modelData.summary
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                    color: AppTheme.textMuted
                                }
                                Column {
                                    visible: group.expanded
                                    x: 13
                                    width: group.width - 13
                                    spacing: AppTheme.spacingTiny
                                    Repeater {
                                        model: group.expanded ? group.modelData.topics : []
                                        delegate: Basic.AbstractButton {
                                            id: row
                                            required property var modelData
                                            objectName: "helpTopic_" + modelData.id
                                            width: parent.width
                                            padding: AppTheme.spacingCompact
                                            onClicked: helpModel.selectTopic(modelData.id)
                                            Accessible.name: modelData.title
                                            Accessible.onPressAction: if (enabled) clicked()
                                            background: Rectangle {
                                                radius: AppTheme.radiusCard
                                                color: row.modelData.selected ? AppTheme.feedbackOptionSelectedFill : AppTheme.feedbackOptionIdleFill
                                                border.width: 1
                                                border.color: row.modelData.selected ? AppTheme.feedbackOptionSelectedBorder : AppTheme.border
                                            }
                                            contentItem: Column {
                                                id: rowColumn
                                                spacing: AppTheme.spacingHair
                                                Text {
                                                    width: parent.width
                                                    text: row.modelData.title
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                                                    color: row.modelData.selected ? AppTheme.accent : AppTheme.textPrimary
                                                }
                                                Text {
                                                    width: parent.width
                                                    text: row.modelData.summary
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    maximumLineCount: 2
                                                    elide: Text.ElideRight
                                                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                                    color: AppTheme.textMuted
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
                    spacing: AppTheme.spacingTiny
                    Text {
                        width: parent.width
                        text: root.copy.noResultsTitle
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                    UXReadingText {
                        width: parent.width
                        readingStyle: "supporting"
                        color: AppTheme.textMuted
                        text: root.copy.noResultsMessage
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: root.offersFeedback
                    height: 1
                    color: AppTheme.border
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
                borderColor: AppTheme.border
                backgroundColor: AppTheme.surface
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
                            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                            color: AppTheme.textMuted
                        }
                        Column {
                            visible: !!parent.topic
                            width: parent.width
                            spacing: AppTheme.spacingRegular
                            Basic.TextArea {
                                objectName: "helpArticleTitle"
                                width: parent.width
                                readOnly: true
                                selectByMouse: true
                                padding: 0
                                background: null
                                wrapMode: TextEdit.Wrap
                                text: articleScroll.topic ? articleScroll.topic.title : ""
                                font: PresentationFont.poppins(AppTheme.typeDisplaySmall, PresentationFont.medium)
                                color: AppTheme.textPrimary
                            }
                            UXMarkdownBlocksView {
                                objectName: "helpArticleSummary"
                                width: parent.width
                                blocks: articleScroll.topic ? articleScroll.topic.summaryBlocks : []
                                readingStyle: "lede"
                                textColor: AppTheme.textSecondary
                                emphasisColor: AppTheme.textPrimary
                            }
                            Item { width: 1; height: 12 }
                            Rectangle { width: parent.width; height: 1; color: AppTheme.border }
                        }
                        Repeater {
                            model: articleScroll.topic ? articleScroll.topic.articles : []
                            delegate: Column {
                                required property var modelData
                                required property int index
                                objectName: "helpArticleBlock_" + index
                                width: parent.width
                                spacing: AppTheme.spacingRegular
                                // The heading, and the coach's read-aloud button beside its first line.
                                Row {
                                    width: parent.width
                                    spacing: AppTheme.spacingCompact
                                    Basic.TextArea {
                                        id: heading
                                        width: parent.width - (articleReadAloud.visible ? articleReadAloud.width + parent.spacing : 0)
                                        readOnly: true
                                        selectByMouse: true
                                        padding: 0
                                        background: null
                                        wrapMode: TextEdit.Wrap
                                        text: modelData.title
                                        font: PresentationFont.poppins(AppTheme.typeTitle, PresentationFont.medium)
                                        color: AppTheme.textPrimary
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
                                    textColor: AppTheme.feedbackPlaceholderText
                                    emphasisColor: AppTheme.textPrimary
                                }
                            }
                        }
                        Column {
                            objectName: "helpRelatedTopics"
                            visible: !!articleScroll.topic && articleScroll.topic.related.length > 0
                            width: parent.width
                            spacing: AppTheme.spacingRegular
                            Rectangle { width: parent.width; height: 1; color: AppTheme.border }
                            Text {
                                topPadding: AppTheme.spacingCompact
                                text: root.copy.relatedTopicsTitle
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                color: AppTheme.textMuted
                            }
                            Column {
                                spacing: AppTheme.spacingCompact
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
                                        Accessible.onPressAction: if (enabled) clicked()
                                        contentItem: Row {
                                            id: relatedContent
                                            spacing: AppTheme.spacingTiny
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: relatedRow.modelData.title
                                                textFormat: Text.PlainText
                                                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                                                color: AppTheme.accent
                                            }
                                            UXIcon { anchors.verticalCenter: parent.verticalCenter; icon: "chevron-right"; size: AppTheme.iconStandard; color: AppTheme.accent }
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
