import QtQuick
import QtQuick.Layouts
import OXAPoker

// A settings row: the icon and label, the value stretched to the remaining width, an optional
// action, and detail lines (description, then warning) when either is given. From
// `regularMinimumWidth` of measured width (divided by the text-size factor) label and value
// stand side by side, the label in a fixed column and the details indented under the value;
// narrower, or before the width is known, everything stacks.
Item {
    id: root

    property string icon
    property string label
    // A text, or undefined/null for none.
    property var description: undefined
    property var warning: undefined
    property Component value: null
    property Component action: null
    property real regularMinimumWidth: 640

    readonly property real availableWidth: width
    readonly property bool isRegular: {
        const quotient = availableWidth / TextSize.factor
        return isFinite(quotient) && quotient >= regularMinimumWidth
    }
    readonly property real labelColumnWidth: ({ small: 209, standard: 220, large: 264 })[TextSize.size] || 220
    readonly property real detailIndent: labelColumnWidth + 12
    readonly property bool hasDescription: description !== undefined && description !== null
    readonly property bool hasWarning: warning !== undefined && warning !== null
    readonly property Item valueItem: valueLoader.item
    readonly property Item actionItem: actionLoader.item

    implicitHeight: column.implicitHeight + 24
    implicitWidth: column.implicitWidth + 24

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: root.isRegular ? 4 : 12

        GridLayout {
            objectName: root.isRegular ? "regularRow" : "stackedRow"
            Layout.fillWidth: true
            columns: root.isRegular ? 3 : 1
            columnSpacing: AppTheme.spacingRegular
            rowSpacing: AppTheme.spacingRegular

            UXMetadataLabel {
                Layout.preferredWidth: root.isRegular ? root.labelColumnWidth : implicitWidth
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                icon: root.icon
                text: root.label
                iconColor: AppTheme.textMuted
                textColor: AppTheme.textMuted
            }
            Loader {
                id: valueLoader
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                sourceComponent: root.value
            }
            Loader {
                id: actionLoader
                visible: item !== null
                Layout.alignment: Qt.AlignVCenter
                sourceComponent: root.action
            }
        }
        ColumnLayout {
            objectName: "detailLines"
            visible: root.hasDescription || root.hasWarning
            Layout.fillWidth: true
            Layout.leftMargin: root.isRegular ? root.detailIndent : 0
            spacing: AppTheme.spacingTiny

            UXReadingText {
                objectName: "rowDescription"
                Layout.fillWidth: true
                visible: root.hasDescription && root.description.length > 0
                readingStyle: "supporting"
                text: root.hasDescription ? root.description : ""
                color: AppTheme.textMuted
            }
            Text {
                objectName: "rowWarning"
                Layout.fillWidth: true
                visible: root.hasWarning
                text: root.hasWarning ? root.warning : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.warning
            }
        }
    }
}
