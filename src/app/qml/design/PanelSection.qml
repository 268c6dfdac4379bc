import QtQuick
import OXAPoker

// A padded block inside a panel (16 on every side): an optional small capitals title (Inter
// 12.5 semi-bold, tracking 0.5) with its help button, 8 above the content. Without a title
// there is no help button either.
Item {
    id: root

    // A text, or undefined for no title.
    property var title: undefined
    // {overview, topicID?} or null; shown only with a title.
    property var helpContent: null
    default property alias content: holder.data

    readonly property bool hasTitle: title !== undefined && title !== null
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: Math.max(hasTitle ? titleRow.implicitWidth : 0, contentItem ? contentItem.implicitWidth : 0) + 32
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: AppTheme.spacingCompact

        Row {
            id: titleRow
            objectName: "panelSectionTitleRow"
            visible: root.hasTitle
            spacing: AppTheme.spacingTiny

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.hasTitle ? String(root.title).toUpperCase() : ""
                textFormat: Text.PlainText
                font: {
                    const f = PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    f.letterSpacing = 0.5
                    return f
                }
                color: AppTheme.textPrimary
                Accessible.role: Accessible.Heading
            }
            UXInfoTooltip {
                objectName: "panelSectionHelp"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.hasTitle && root.helpContent !== null && root.helpContent !== undefined
                content: root.helpContent
                icon: "info"
            }
        }
        Item {
            id: holder
            width: parent.width
            height: root.contentItem ? root.contentItem.height : 0
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
            }
        }
    }
}
