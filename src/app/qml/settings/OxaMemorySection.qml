import QtQuick
import QtQuick.Layouts
import OXAPoker

// Memory: the switch that lets OXA learn from chats, then what OXA remembers, grouped by
// category, each fact with a button to forget it, and a button to clear the current scope
// behind a confirmation. The list's state comes from `memory` ({state: "idle", "loading",
// "loaded" or "error", groups, message, isClearing, clearTitle, clearConfirmationTitle,
// clearConfirmationMessage}); it is loaded when the section appears and again whenever
// `memoryRevision` changes.
Item {
    id: root

    // The memory texts and icons of the screen model, with the learning switch's and the clear
    // button's coach elements (learningElement, clearElement).
    property var model: ({ header: {} })
    property var memory: ({ state: "idle", groups: [], isClearing: false })
    property bool learningEnabled: false
    property int memoryRevision: 0
    property bool showClearConfirmation: false

    signal learningToggled(bool wanted)
    signal loadRequested()
    signal forgetRequested(string memoryID)
    signal clearRequested()

    readonly property string listState: memory && memory.state ? memory.state : "idle"
    readonly property var groups: memory && memory.groups ? memory.groups : []
    readonly property bool isClearing: !!(memory && memory.isClearing)

    objectName: "settingsSection_memory"
    implicitHeight: card.implicitHeight

    Component.onCompleted: loadRequested()
    onMemoryRevisionChanged: loadRequested()

    SettingsGroupCard {
        id: card
        width: parent.width
        header: root.model.header

        SettingsToggleRow {
            model: ({ id: "oxa-memory-learning", icon: root.model.learningIcon, label: root.model.learningLabel,
                      description: root.model.learningDescription })
            isOn: root.learningEnabled
            element: root.model.learningElement || null
            onToggled: wanted => root.learningToggled(wanted)
        }
        SettingsRowDivider {}
        Loader {
            objectName: "memoryBody"
            sourceComponent: root.listState === "error" ? errorBody
                             : root.listState === "loaded" ? (root.groups.length > 0 ? groupsBody : emptyBody)
                             : progressBody
        }
    }

    Component {
        id: progressBody
        Item {
            objectName: "memoryProgress"
            implicitHeight: indicator.implicitHeight + 24
            UXActivityIndicator { id: indicator; anchors.centerIn: parent }
        }
    }
    Component {
        id: emptyBody
        Item {
            implicitHeight: emptyText.implicitHeight + 24
            Text {
                id: emptyText
                objectName: "memoryEmpty"
                x: 12
                y: 12
                width: parent.width - 24
                text: root.model.emptyMessage || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
        }
    }
    Component {
        id: errorBody
        Item {
            implicitHeight: errorColumn.implicitHeight + 24
            ColumnLayout {
                id: errorColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "memoryErrorTitle"
                    Layout.fillWidth: true
                    text: root.model.errorTitle || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.danger
                }
                UXReadingText {
                    objectName: "memoryErrorMessage"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    text: root.memory.message || ""
                    color: AppTheme.textSecondary
                }
                RowLayout {
                    spacing: AppTheme.spacingRegular
                    UXActionButton {
                        objectName: "memoryRetry"
                        title: root.model.retryTitle || ""
                        style: "secondary"
                        size: "compact"
                        iconName: root.model.retryIcon || ""
                        onClicked: root.loadRequested()
                    }
                    Loader { sourceComponent: clearButton }
                }
            }
        }
    }
    Component {
        id: groupsBody
        Column {
            Repeater {
                model: root.groups
                delegate: Column {
                    id: group
                    required property var modelData
                    required property int index
                    width: parent.width
                    Item {
                        objectName: "memoryGroup_" + group.modelData.category
                        width: parent.width
                        implicitHeight: groupColumn.implicitHeight + 24
                        height: implicitHeight
                        ColumnLayout {
                            id: groupColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: AppTheme.spacingCompact
                            Text {
                                text: group.modelData.title
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                color: AppTheme.textMuted
                            }
                            Repeater {
                                model: group.modelData.items
                                delegate: RowLayout {
                                    id: fact
                                    required property var modelData
                                    objectName: "memoryFact_" + modelData.id
                                    Layout.fillWidth: true
                                    Layout.topMargin: AppTheme.spacingTiny
                                    Layout.bottomMargin: AppTheme.spacingTiny
                                    spacing: AppTheme.spacingRegular
                                    UXIcon {
                                        Layout.alignment: Qt.AlignTop
                                        icon: root.model.memoryItemIcon || ""
                                        size: AppTheme.iconStandard
                                        color: AppTheme.textMuted
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignTop
                                        spacing: AppTheme.spacingHair
                                        UXReadingText {
                                            Layout.fillWidth: true
                                            text: fact.modelData.content
                                            color: AppTheme.textPrimary
                                        }
                                        Text {
                                            visible: !!fact.modelData.scopeLabel
                                            text: fact.modelData.scopeLabel || ""
                                            textFormat: Text.PlainText
                                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                            color: AppTheme.textMuted
                                        }
                                        RowLayout {
                                            spacing: AppTheme.spacingTiny
                                            Rectangle {
                                                implicitWidth: provenance.implicitWidth + 16
                                                implicitHeight: provenance.implicitHeight + 2
                                                radius: height / 2
                                                color: AppTheme.alpha(AppTheme.accent, 0.12)
                                                Text {
                                                    id: provenance
                                                    anchors.centerIn: parent
                                                    text: fact.modelData.provenanceLabel
                                                    textFormat: Text.PlainText
                                                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                                    color: AppTheme.accent
                                                }
                                            }
                                            Text {
                                                text: fact.modelData.relativeDate
                                                textFormat: Text.PlainText
                                                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                                color: AppTheme.textMuted
                                            }
                                        }
                                    }
                                    UXPlainButton {
                                        objectName: "memoryForget_" + fact.modelData.id
                                        Layout.alignment: Qt.AlignTop
                                        implicitWidth: 34
                                        implicitHeight: 34
                                        accessibleName: root.model.forgetLabel || ""
                                        onClicked: root.forgetRequested(fact.modelData.id)
                                        contentItem: Item {
                                            UXIcon {
                                                anchors.centerIn: parent
                                                icon: root.model.forgetIcon || ""
                                                size: AppTheme.iconStandard
                                                color: AppTheme.textMuted
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    SettingsRowDivider { visible: group.index < root.groups.length - 1; width: parent.width }
                }
            }
            Item {
                width: parent.width
                implicitHeight: footerRow.implicitHeight + 24
                height: implicitHeight
                RowLayout {
                    id: footerRow
                    x: 12
                    y: 18
                    width: parent.width - 24
                    spacing: AppTheme.spacingRegular
                    Item { Layout.fillWidth: true }
                    Loader { sourceComponent: clearButton }
                }
            }
        }
    }
    Component {
        id: clearButton
        UXActionButton {
            readonly property var element: root.model.clearElement || null
            objectName: element ? element.oxaID : "clearMemoryButton"
            readonly property string oxaLabel: element ? element.oxaLabel : ""
            readonly property string oxaRole: element ? element.oxaRole : ""
            readonly property var oxaCommand: element ? element.oxaCommand : null
            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
            readonly property bool oxaAvailable: element ? element.oxaAvailable : false
            title: root.memory.clearTitle || ""
            style: "danger"
            size: "compact"
            iconName: root.model.clearAllIcon || ""
            isEnabled: !root.isClearing
            isLoading: root.isClearing
            onClicked: root.showClearConfirmation = true
        }
    }
}
