import QtQuick
import QtQuick.Layouts
import OXAPoker

// The priority leak: badge, name and explanation with the actions on the left; its current
// frequency against the target and one example from the evidence on the right (below the
// left column when two 420-point columns do not fit). Pure: it shows the hero model and hands
// the command of a pressed control to `perform`.
UXCard {
    id: root
    // The card as the coach sees it.
    readonly property var element: heroContent.element || ({})
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})
    objectName: element.oxaID || "priorityLeakHero"

    // DashboardLeakHeroModel in its JSON form.
    property var hero: ({})
    // What the page decided for it: {primaryCommand, reviewCommand, showsTrainButton,
    // trainButtonEnabled, trailingDetailText, showsEvidencePanel, cardLabel, trainLabel,
    // reviewLabel, and the coach elements of the card and its two buttons: element,
    // trainElement, reviewElement}.
    property var heroContent: ({})
    property var focusHelpContent: null
    property var proofHelpContent: null

    signal perform(var command)

    function present(value) { return value !== undefined && value !== null }

    variant: "default"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false
    Accessible.name: heroContent.cardLabel || ""

    Column {
        spacing: AppTheme.spacingRoomy

        UXAdaptiveCardPair {
            objectName: "heroColumns"
            width: parent.width
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
            first: leftColumn
            second: rightColumn
        }
    }

    Component {
        id: leftColumn
        Column {
            objectName: "heroLeftColumn"
            spacing: AppTheme.spacingRegular

            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingCompact

                UXStatusBadge {
                    objectName: "heroPriorityBadge"
                    text: root.hero.priorityBadgeText || ""
                    tone: AppTheme.warning
                    badgeStyle: "outline"
                    fill: Qt.rgba(AppTheme.warning.r, AppTheme.warning.g, AppTheme.warning.b, 0.1)
                }
                Text {
                    objectName: "heroSample"
                    text: DashboardCardText.basedOn(root.hero.sampleText || "")
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                UXInfoTooltip {
                    objectName: "heroFocusHelp"
                    visible: root.present(root.focusHelpContent)
                    content: root.focusHelpContent
                    icon: "info"
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "heroTitle"
                width: parent.width
                text: root.hero.displayName || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            UXReadingText {
                objectName: "heroSummary"
                width: parent.width
                readingStyle: "body"
                text: root.hero.summaryText || ""
                color: AppTheme.textSecondary
            }
            UXReadingText {
                objectName: "heroBridgeLine"
                width: parent.width
                visible: root.present(root.hero.bridgeLine)
                readingStyle: "supporting"
                text: root.present(root.hero.bridgeLine) ? root.hero.bridgeLine : ""
                color: AppTheme.textSecondary
            }
            // The progress verdict: its badge, the change since when, and the link to the evidence.
            LeakProgressVerdictLine {
                objectName: "heroVerdictLine"
                width: parent.width
                visible: root.present(root.hero.progress)
                summary: root.present(root.hero.progress) ? root.hero.progress : ({ badgeText: "", tone: "neutral", verdictText: "" })
                linkTitle: DashboardCardText.copy.progressLabel
                onLink: root.perform(root.heroContent.reviewCommand)
            }
            RowLayout {
                objectName: "heroActions"
                width: parent.width
                spacing: AppTheme.spacingCompact

                UXActionButton {
                    readonly property var element: root.heroContent.trainElement || ({})
                    readonly property string oxaLabel: element.oxaLabel || ""
                    readonly property string oxaRole: element.oxaRole || ""
                    readonly property var oxaCommand: element.oxaCommand || null
                    readonly property string oxaPolicy: element.oxaPolicy || ""
                    readonly property bool oxaAvailable: element.oxaAvailable === true
                    objectName: element.oxaID || "priorityLeakTrain"
                    visible: root.heroContent.showsTrainButton === true
                    title: DashboardCardText.copy.trainAction
                    style: "primary"
                    size: "regular"
                    iconName: "play"
                    isEnabled: root.heroContent.trainButtonEnabled === true
                    Accessible.name: root.heroContent.trainLabel || ""
                    onClicked: root.perform(oxaCommand)
                }
                UXActionButton {
                    readonly property var element: root.heroContent.reviewElement || ({})
                    readonly property string oxaLabel: element.oxaLabel || ""
                    readonly property string oxaRole: element.oxaRole || ""
                    readonly property var oxaCommand: element.oxaCommand || null
                    readonly property string oxaPolicy: element.oxaPolicy || ""
                    objectName: element.oxaID || "priorityLeakReview"
                    title: DashboardCardText.copy.reviewEvidenceAction
                    style: "warm"
                    size: "regular"
                    iconName: "eye"
                    Accessible.name: root.heroContent.reviewLabel || ""
                    onClicked: root.perform(oxaCommand)
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "heroActionDetail"
                    Layout.maximumWidth: Math.max(0, parent.width * 0.5)
                    visible: root.present(root.heroContent.trailingDetailText)
                    text: root.present(root.heroContent.trailingDetailText) ? root.heroContent.trailingDetailText : ""
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
    }

    Component {
        id: rightColumn
        Column {
            objectName: "heroRightColumn"
            spacing: AppTheme.spacingRegular

            RowLayout {
                width: parent.width

                Text {
                    text: DashboardCardText.copy.evidenceHeading
                    textFormat: Text.PlainText
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textMuted
                }
                UXInfoTooltip {
                    objectName: "heroProofHelp"
                    visible: root.present(root.proofHelpContent)
                    content: root.proofHelpContent
                    icon: "info"
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "heroCategory"
                    text: root.hero.categoryLabel || ""
                    textFormat: Text.PlainText
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textMuted
                }
            }
            DashboardComparisonBar {
                objectName: "heroComparison"
                width: parent.width
                trackColor: AppTheme.borderStrong
                barHeight: 4
                labelPlacement: "above"
                series: [
                    { label: root.hero.currentLabel || "", valueText: root.hero.frequencyPercentText || "",
                      detailText: root.hero.frequencyBasisText, progress: root.hero.frequencyProgress,
                      tint: AppTheme.warningStrong },
                    { label: root.hero.targetLabel || "", valueText: root.hero.targetPercentText || "",
                      detailText: undefined, progress: root.hero.targetProgress, tint: AppTheme.accent }
                ]
            }
            UXInsetSurface {
                objectName: "heroEvidence"
                width: parent.width
                visible: root.heroContent.showsEvidencePanel === true
                borderColor: "transparent"
                backgroundColor: AppTheme.surfaceRaised
                padding: AppTheme.spacingSnug

                RowLayout {
                    spacing: AppTheme.spacingCompact

                    UXIcon {
                        Layout.alignment: Qt.AlignVCenter
                        icon: "archive"
                        size: AppTheme.iconStandard
                        color: AppTheme.warning
                    }
                    Text {
                        objectName: "heroEvidenceTitle"
                        text: root.hero.evidenceTitle || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                    Text {
                        text: "·"
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                        color: AppTheme.textMuted
                    }
                    UXReadingText {
                        objectName: "heroEvidenceContext"
                        Layout.fillWidth: true
                        readingStyle: "body"
                        text: root.hero.evidenceContext || ""
                        color: AppTheme.textMuted
                    }
                }
            }
        }
    }
}
