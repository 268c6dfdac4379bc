import QtQuick
import QtQuick.Layouts
import OXAPoker

// The footer strip: a rule on its top edge, then, 12 below it, the sentence about the last
// import (when there is one) on the left and the practice-tool reminder on the right. In a
// narrow column both texts wrap.
Item {
    id: root

    // {lastImportText?}
    property var model: ({})

    readonly property bool hasLastImport: !!(model && model.lastImportText)

    objectName: "dashboardFooterStrip"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        y: 12
        width: parent.width
        spacing: AppTheme.spacingRoomy

        Text {
            objectName: "footerLastImport"
            visible: root.hasLastImport
            Layout.fillWidth: true
            Layout.maximumWidth: Math.ceil(implicitWidth) + 1
            text: root.hasLastImport ? root.model.lastImportText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "footerReminder"
            Layout.fillWidth: true
            Layout.maximumWidth: Math.ceil(implicitWidth) + 1
            text: DashboardCardText.copy.practiceDisclaimer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }
    Rectangle {
        objectName: "footerRule"
        width: parent.width
        height: 1
        color: AppTheme.border
    }
}
