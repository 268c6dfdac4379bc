import QtQuick
import OXAPoker

// The line under a bounded list: a list glyph and "Scroll for {count} more", spoken as one
// element "{count} more {item} in this list". Centred in the width it is given.
Item {
    id: root

    property int overflowCount
    property string itemName

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: AppTheme.spacingCompact

        UXIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "list"
            size: AppTheme.iconStandard
            color: AppTheme.textMuted
        }
        Text {
            objectName: "overflowText"
            anchors.verticalCenter: parent.verticalCenter
            text: UXVocabulary.scrollForMore(root.overflowCount)
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
            color: AppTheme.textMuted
            Accessible.ignored: true
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: UXVocabulary.overflowAccessibilityLabel(overflowCount, itemName)
}
