import QtQuick
import QtQuick.Layouts
import OXAPoker

// The frame of a modal sheet: a header band (the title, the owner's accessory and a close
// button), a rule, and the content with the owner's padding, on a rounded (16), outlined
// card. The header is one row from 640 of measured width on, stacked below that (the accessory
// on its own line); its width is measured with the half-point rule and starts at 0, so the
// first layout is stacked. The close button and Escape call `close`; the owner removes the
// sheet.
Item {
    id: root

    property string title
    property string closeLabel
    // Minimum sizes of the whole modal, or undefined for none.
    property var minWidth: undefined
    property var minHeight: undefined
    // {top, leading, bottom, trailing}.
    property var contentPadding: ({ top: 24, leading: 26, bottom: 24, trailing: 26 })
    property color backgroundColor: AppTheme.surfaceElevated
    property font titleFont: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.medium)
    property Component headerTrailing: null
    // The close button as a coach element ({oxaID, oxaLabel, oxaRole, oxaCommand: {name,
    // arguments}, oxaPolicy, oxaAvailable}), or null.
    property var closeElement: null
    default property alias content: contentHolder.data

    signal close()

    readonly property real measuredHeaderWidth: headerWidth.width
    readonly property bool usesSingleRowHeader: isFinite(measuredHeaderWidth) && measuredHeaderWidth >= 640
    readonly property Item contentItem: contentHolder.children.length > 0 ? contentHolder.children[0] : null
    readonly property real paddingTop: contentPadding.top || 0
    readonly property real paddingLeading: contentPadding.leading || 0
    readonly property real paddingBottom: contentPadding.bottom || 0
    readonly property real paddingTrailing: contentPadding.trailing || 0

    implicitWidth: Math.max(minWidth !== undefined ? minWidth : 0,
                            headerBand.implicitWidth,
                            (contentItem ? contentItem.implicitWidth : 0) + paddingLeading + paddingTrailing)
    implicitHeight: Math.max(minHeight !== undefined ? minHeight : 0,
                             headerBand.height + 1 + (contentItem ? contentItem.implicitHeight : 0) + paddingTop + paddingBottom)

    // Escape asks the owner to close, while this is the latest sheet shown over the window.
    UXEscapeLayer {
        item: root
        onEscaped: root.close()
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: AppTheme.radiusSheet
        color: root.backgroundColor
        clip: true

        Rectangle {
            id: headerBand
            width: parent.width
            implicitWidth: Math.max(singleRow.implicitWidth, stacked.implicitWidth) + 52
            height: header.height + 40
            // Rounded with the card at the top, square where it meets the rule.
            radius: AppTheme.radiusSheet
            color: AppTheme.surface

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.min(parent.height, 16)
                color: parent.color
            }

            Item {
                id: header
                objectName: "modalHeader"
                x: 26
                y: 20
                width: parent.width - 52
                height: root.usesSingleRowHeader ? singleRow.implicitHeight : stacked.implicitHeight

                RowLayout {
                    id: singleRow
                    objectName: "modalHeaderSingleRow"
                    visible: root.usesSingleRowHeader
                    width: parent.width
                    spacing: AppTheme.spacingRegular

                    Loader { sourceComponent: titleText; Layout.alignment: Qt.AlignVCenter }
                    Item { Layout.fillWidth: true }
                    Loader {
                        Layout.alignment: Qt.AlignVCenter
                        active: root.usesSingleRowHeader && root.headerTrailing !== null
                        visible: active
                        sourceComponent: root.headerTrailing
                    }
                    Loader {
                        Layout.alignment: Qt.AlignVCenter
                        active: root.usesSingleRowHeader
                        sourceComponent: closeButton
                    }
                }
                ColumnLayout {
                    id: stacked
                    objectName: "modalHeaderStacked"
                    visible: !root.usesSingleRowHeader
                    width: parent.width
                    spacing: AppTheme.spacingCompact

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingRegular
                        Loader { sourceComponent: titleText; Layout.alignment: Qt.AlignVCenter }
                        Item { Layout.fillWidth: true }
                        Loader {
                            Layout.alignment: Qt.AlignVCenter
                            active: !root.usesSingleRowHeader
                            sourceComponent: closeButton
                        }
                    }
                    Loader {
                        objectName: "modalHeaderStackedAccessory"
                        Layout.fillWidth: true
                        active: !root.usesSingleRowHeader && root.headerTrailing !== null
                        visible: active
                        sourceComponent: root.headerTrailing
                    }
                }
                UXWidthMeasurement {
                    id: headerWidth
                    target: header
                }
            }
        }
        Rectangle {
            id: divider
            y: headerBand.height
            width: parent.width
            height: 1
            color: AppTheme.border
        }
        Item {
            id: contentHolder
            objectName: "modalContent"
            x: root.paddingLeading
            y: divider.y + 1 + root.paddingTop
            width: parent.width - root.paddingLeading - root.paddingTrailing
            height: parent.height - y - root.paddingBottom
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => contentHolder.width)
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusSheet
        color: "transparent"
        border.width: 1
        border.color: AppTheme.border
    }

    Component {
        id: titleText
        Text {
            text: root.title
            textFormat: Text.PlainText
            font: root.titleFont
            color: AppTheme.textPrimary
            Accessible.role: Accessible.Heading
        }
    }
    Component {
        id: closeButton
        UXActionButton {
            readonly property string oxaLabel: root.closeElement ? root.closeElement.oxaLabel : ""
            readonly property string oxaRole: root.closeElement ? root.closeElement.oxaRole : ""
            readonly property var oxaCommand: root.closeElement ? root.closeElement.oxaCommand || null : null
            readonly property string oxaPolicy: root.closeElement ? root.closeElement.oxaPolicy || "" : ""
            readonly property bool oxaAvailable: root.closeElement ? root.closeElement.oxaAvailable === true : false
            objectName: root.closeElement ? root.closeElement.oxaID : "modalCloseButton"
            title: root.closeLabel
            style: "secondary"
            size: "compact"
            iconName: "circle-x"
            onClicked: root.close()
        }
    }
}
