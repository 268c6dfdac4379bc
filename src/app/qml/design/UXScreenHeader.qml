import QtQuick
import QtQuick.Layouts
import OXAPoker

// The header every screen opens with: back control, the screen's icon and upper-case label,
// "·" and the item's title, a muted context line and the screen's trailing controls, with an
// optional rule underneath. A titled header takes one row from `regularMinimumWidth` (720)
// up, two rows below; a header without a title is always one row. The title keeps to its ideal
// width and wraps onto a second line where the row is narrower.
Item {
    id: root

    property string icon
    property string label
    // Absent (undefined) or a text; a present but empty title draws nothing yet counts as a
    // title for the choice of rows.
    property var title: undefined
    property string context: ""
    property bool showsDivider: false
    // "compact" or "library".
    property string headerStyle: "compact"
    property bool trailingIsAdjacent: false
    // {label, hint?} for a back button, or null; pressing it emits `backRequested`. With an
    // `oxaID` the button is that coach element (with `oxaLabel`, `oxaRole`, `oxaCommand`,
    // `oxaPolicy` and `oxaAvailable`).
    property var back: null
    property Component trailing: null
    property real regularMinimumWidth: 720

    signal backRequested()

    readonly property bool hasTitle: title !== undefined && title !== null
    readonly property bool showsTitle: hasTitle && title.length > 0
    readonly property bool usesSingleRow: !hasTitle || (isFinite(width) && width >= regularMinimumWidth)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Component {
        id: labelBlock
        RowLayout {
            // Everything but the title keeps its width; the title takes what the row leaves,
            // up to its ideal width, and wraps onto a second line below that.
            readonly property real fixedWidth: implicitWidth - (titleText.visible ? titleText.implicitWidth : 0)
            spacing: AppTheme.spacingCompact
            // One element: the label in its own case and the title; the separator is not read.
            UXSpokenElement { name: root.showsTitle ? root.label + " " + root.title : root.label }

            UXIcon {
                visible: root.headerStyle === "library"
                icon: root.icon
                size: AppTheme.iconLarger
                color: AppTheme.accent
            }
            UXIconTile {
                visible: root.headerStyle !== "library"
                icon: root.icon
                size: "screenLabel"
                tone: "accent"
            }
            Text {
                Layout.minimumWidth: implicitWidth
                text: root.label.toUpperCase()
                textFormat: Text.PlainText
                font: {
                    const f = root.headerStyle === "library" ? PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.regular)
                                                             : PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    f.letterSpacing = 1.4
                    return f
                }
                color: AppTheme.textSecondary
            }
            Text {
                visible: root.showsTitle
                Layout.minimumWidth: implicitWidth
                text: "·"
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            Text {
                id: titleText
                objectName: "screenHeaderTitle"
                visible: root.showsTitle
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                Layout.preferredWidth: Math.ceil(implicitWidth) + 1
                text: root.showsTitle ? root.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
        }
    }
    // The label block in a row: as wide as it asks, narrower down to its fixed parts.
    component LabelBlockLoader: Loader {
        sourceComponent: labelBlock
        Layout.fillWidth: true
        Layout.minimumWidth: item ? item.fixedWidth : 0
        Layout.maximumWidth: item ? item.implicitWidth : 0
        Layout.preferredWidth: item ? item.implicitWidth : 0
    }
    Component {
        id: backControl
        Item {
            implicitWidth: backButton.implicitWidth + 8
            implicitHeight: backButton.implicitHeight
            UXBackButton {
                id: backButton
                readonly property string oxaLabel: root.back && root.back.oxaLabel ? root.back.oxaLabel : ""
                readonly property string oxaRole: root.back && root.back.oxaRole ? root.back.oxaRole : ""
                readonly property var oxaCommand: root.back ? root.back.oxaCommand : null
                readonly property string oxaPolicy: root.back && root.back.oxaPolicy ? root.back.oxaPolicy : ""
                readonly property bool oxaAvailable: root.back ? root.back.oxaAvailable !== false : false
                objectName: root.back && root.back.oxaID ? root.back.oxaID : "screenHeaderBack"
                label: root.back ? root.back.label : ""
                hint: root.back ? root.back.hint : undefined
                onClicked: root.backRequested()
            }
        }
    }
    Component {
        id: contextLine
        Text {
            text: root.context
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: AppTheme.spacingRegular

        UXHeaderRow {
            objectName: "screenHeaderSingleRow"
            visible: root.usesSingleRow
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact

            Loader { active: root.back !== null; visible: active; sourceComponent: backControl }
            LabelBlockLoader {}
            Item { visible: !root.trailingIsAdjacent; Layout.fillWidth: true; Layout.minimumWidth: 12 }
            Loader {
                active: root.context.length > 0
                visible: active
                Layout.minimumWidth: item ? item.implicitWidth : 0
                sourceComponent: contextLine
            }
            Loader {
                active: root.usesSingleRow && root.trailing !== null
                visible: active
                Layout.minimumWidth: item ? item.implicitWidth : 0
                sourceComponent: root.trailing
            }
            Item { visible: root.trailingIsAdjacent; Layout.fillWidth: true; Layout.minimumWidth: 12 }
        }
        ColumnLayout {
            objectName: "screenHeaderTwoRows"
            visible: !root.usesSingleRow
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular

            UXHeaderRow {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                Loader { active: root.back !== null; visible: active; sourceComponent: backControl }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                Loader { active: root.context.length > 0; visible: active; sourceComponent: contextLine }
                Loader { active: !root.usesSingleRow && root.trailing !== null; visible: active; sourceComponent: root.trailing }
            }
            UXHeaderRow {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                LabelBlockLoader {}
                Item { Layout.fillWidth: true }
            }
        }
        UXHeaderDivider {
            visible: root.showsDivider
            Layout.fillWidth: true
        }
    }
}
