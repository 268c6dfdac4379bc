import QtQuick
import QtQuick.Layouts
import OXAPoker

// The practice-play card of the home page: the offer, the leak a session would work on (when
// there is one), a chip per opponent persona, and "Open Play" at the bottom. Other states
// show their content without a button.
UXCard {
    id: root

    // The presentation state of the play card model: populated with {title, body, personas:
    // [{id, persona, title, subtitle}], focus?: {leakID, displayName, priorityDisplayName,
    // persona, isTopPriority}}, or {kind, content}.
    property var model: null

    readonly property string kind: model && model.kind ? model.kind : "empty"
    readonly property var element: DashboardCardText.playCardElement(model)
    readonly property var openElement: DashboardCardText.playOpenElement(model) || ({})
    readonly property string oxaLabel: element.oxaLabel
    readonly property string oxaRole: element.oxaRole
    readonly property string oxaPolicy: element.oxaPolicy
    readonly property var oxaFacts: element.oxaFacts

    objectName: element.oxaID
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: true

    ColumnLayout {
        height: Math.max(implicitHeight, root.height - 44)
        spacing: AppTheme.spacingRegular

        UXSectionHeader {
            Layout.fillWidth: true
            icon: "spade"
            title: DashboardCardText.copy.playSectionTitle
            headerStyle: "eyebrow"
        }
        DashboardFilledStateView {
            id: stateView
            objectName: "playState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            presentationState: root.model || ({ kind: "empty", content: { title: "" } })
            layout: "centered"
            populated: Component {
                // At least 190 tall, and as tall as the card offers, so the button sits at the bottom.
                // The offer's height follows its parts and never the other way: the parts keep their
                // own heights and the button row is pinned to the offer's bottom, at least 24 below.
                Item {
                    id: offer
                    property var value: ({})
                    readonly property var practiceFocus: value.focus || null
                    implicitHeight: Math.max(190, offerColumn.implicitHeight + 24 + openRow.implicitHeight)

                    ColumnLayout {
                        id: offerColumn
                        width: parent.width
                        spacing: AppTheme.spacingRegular

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingCompact
                            Text {
                                objectName: "playTitle"
                                Layout.fillWidth: true
                                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                                text: offer.value.title || ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.medium)
                                color: AppTheme.textPrimary
                            }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                            Loader {
                                active: offer.practiceFocus !== null
                                visible: active
                                sourceComponent: UXStatusBadge {
                                    objectName: "playFocusBadge"
                                    text: DashboardCardText.playFocusBadge(offer.practiceFocus.isTopPriority === true)
                                    tone: AppTheme.warning
                                    badgeStyle: "filled"
                                }
                            }
                        }
                        UXReadingText {
                            objectName: "playBody"
                            Layout.fillWidth: true
                            readingStyle: "supporting"
                            text: offer.value.body || ""
                            color: AppTheme.textMuted
                        }
                        ColumnLayout {
                            objectName: "playFocus"
                            visible: offer.practiceFocus !== null
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingTiny
                            Text {
                                objectName: "playFocusLeak"
                                Layout.fillWidth: true
                                text: offer.practiceFocus ? offer.practiceFocus.displayName : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                                color: AppTheme.textPrimary
                            }
                            Text {
                                objectName: "playFocusNote"
                                visible: text.length > 0
                                Layout.fillWidth: true
                                text: offer.practiceFocus ? DashboardCardText.playFocusNote(offer.practiceFocus.isTopPriority === true,
                                                                                    offer.practiceFocus.priorityDisplayName || "") : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                                color: AppTheme.textMuted
                            }
                        }
                        Row {
                            objectName: "playPersonas"
                            spacing: AppTheme.spacingCompact
                            Repeater {
                                model: offer.value.personas || []
                                delegate: Rectangle {
                                    required property var modelData
                                    objectName: "playPersona_" + modelData.persona
                                    implicitWidth: chip.implicitWidth + 16
                                    implicitHeight: chip.implicitHeight + 8
                                    radius: AppTheme.radiusBadge
                                    color: AppTheme.surfaceRaised

                                    Row {
                                        id: chip
                                        x: 8
                                        y: 4
                                        spacing: AppTheme.spacingTiny
                                        UXIcon {
                                            objectName: "playPersonaIcon"
                                            anchors.verticalCenter: parent.verticalCenter
                                            icon: DashboardCardText.playPersonaIcon(modelData.persona || "")
                                            size: AppTheme.iconStandard
                                            color: AppTheme.textSecondary
                                        }
                                        Text {
                                            objectName: "playPersonaTitle"
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: modelData.title || ""
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                                            color: AppTheme.textSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                    RowLayout {
                        id: openRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                        UXActionButton {
                            objectName: root.openElement.oxaID || "playOpen"
                            readonly property string oxaLabel: root.openElement.oxaLabel || ""
                            readonly property string oxaRole: root.openElement.oxaRole || ""
                            readonly property var oxaCommand: root.openElement.oxaCommand || null
                            readonly property string oxaPolicy: root.openElement.oxaPolicy || ""
                            title: DashboardCardText.copy.openPlayAction
                            style: "primary"
                            size: "regular"
                            iconName: "play"
                            onClicked: DashboardCardCommands.perform(oxaCommand)
                        }
                    }
                }
            }
        }
    }
}
