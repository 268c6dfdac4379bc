import QtQuick
import QtQuick.Layouts
import OXAPoker

// A form field with its label above and an optional supporting line below.
ColumnLayout {
    id: root

    property string label
    property string supportingText: ""
    default property alias content: holder.data

    spacing: AppTheme.spacingCompact

    Text {
        text: root.label
        textFormat: Text.PlainText
        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
        color: AppTheme.textPrimary
    }
    Item {
        id: holder
        Layout.fillWidth: true
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
        }
    }
    UXReadingText {
        visible: root.supportingText.length > 0
        Layout.fillWidth: true
        readingStyle: "supporting"
        text: root.supportingText
        color: AppTheme.textMuted
    }
}
