import QtQuick
import QtQuick.Layouts
import OXAPoker

// The standard content card: an optional header (title, help button, divider) over content
// padded 22, on the variant's fill inside a 1-point outline with rounded corners.
//
// Variants: default (surfaceElevated, border), muted (surfaceRaised, border), accent
// (surfaceElevated, accentBorder for outline and divider), tinted (the caller's
// `tintBackground` and `tintBorder`, divider border). State views inside take their card form.
Rectangle {
    id: root

    property string variant: "default"
    property color tintBackground: AppTheme.surfaceElevated
    property color tintBorder: AppTheme.border
    property real cornerRadius: 14
    property string title: ""
    property bool hasTitle: title.length > 0
    // {overview, topicID?} for the help button, or null for none.
    property var helpContent: null
    property font titleFont: PresentationFont.poppins(AppTheme.typeTitleSmall, PresentationFont.medium)
    property bool showsHeaderDivider: true
    property bool fillsAvailableHeight: false
    default property alias content: contentHolder.data

    readonly property color fillColor: variant === "tinted" ? tintBackground
        : variant === "muted" ? AppTheme.surfaceRaised : AppTheme.surfaceElevated
    readonly property color outlineColor: variant === "tinted" ? tintBorder
        : variant === "accent" ? AppTheme.accentBorder : AppTheme.border
    readonly property color dividerColor: variant === "accent" ? AppTheme.accentBorder : AppTheme.border
    readonly property bool hasHelp: helpContent !== null && helpContent !== undefined
    readonly property Item contentItem: contentHolder.children.length > 0 ? contentHolder.children[0] : null

    implicitWidth: Math.max(header.visible ? header.implicitWidth : 0,
                            (contentItem ? contentItem.implicitWidth : 0) + 44)
    implicitHeight: Math.ceil((header.visible ? header.implicitHeight : 0) + (divider.visible ? 1 : 0)
                              + (contentItem ? contentItem.implicitHeight : 0) + 44)
    Layout.fillHeight: fillsAvailableHeight
    color: fillColor
    radius: cornerRadius
    clip: true

    Column {
        id: column
        // Everything inside the card is told it sits in a card.
        readonly property string presentationStatePlacement: "card"
        width: parent.width
        spacing: 0

        Item {
            id: header
            objectName: "cardHeader"
            visible: root.hasTitle
            width: parent.width
            implicitWidth: headerRow.implicitWidth + 44
            implicitHeight: headerRow.implicitHeight + 44
            height: visible ? implicitHeight : 0

            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 22
                spacing: AppTheme.spacingCompact

                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: root.titleFont
                    color: AppTheme.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Loader {
                    objectName: "cardHeaderHelp"
                    active: root.hasHelp
                    source: "UXInfoTooltip.qml"
                    onLoaded: { item.content = Qt.binding(() => root.helpContent); item.icon = "info" }
                }
            }
        }
        Rectangle {
            id: divider
            visible: root.hasTitle && root.showsHeaderDivider
            width: parent.width
            height: visible ? 1 : 0
            color: root.dividerColor
        }
        Item {
            id: contentArea
            width: parent.width
            height: root.fillsAvailableHeight ? root.height - y : contentHolder.height + 44

            Item {
                id: contentHolder
                x: 22
                y: 22
                width: parent.width - 44
                height: root.contentItem ? root.contentItem.implicitHeight : 0
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => contentHolder.width)
                }
            }
            // Without a title the help button sits in the padded content's top-trailing corner,
            // 8 in from the card's edges (there is no header above it).
            Loader {
                objectName: "cardContentHelp"
                active: root.hasHelp && !root.hasTitle
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: AppTheme.spacingCompact
                source: "UXInfoTooltip.qml"
                onLoaded: { item.content = Qt.binding(() => root.helpContent); item.icon = "info" }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.color: root.outlineColor
        border.width: 1
    }

    // A coach element while on screen, when it is described as one (an element id as its
    // objectName and an oxaLabel); otherwise nothing. A registered card lets the player ask the
    // coach about it from its top-trailing corner; only that corner lies over the content, so the
    // card's own controls stay uncovered.
    OxaElementModifier { id: coachElement }
    HoverHandler {
        id: cardHover
        enabled: questionCorner.isEnabled
    }
    OxaElementQuestionModifier {
        id: questionCorner
        anchors.top: parent.top
        anchors.right: parent.right
        width: 0
        height: 0
        coach: coachElement.registered ? OxaEnvironment.coach : null
        elementID: coachElement.elementID
        label: coachElement.label
        isHoveredOutside: cardHover.hovered
    }
}
