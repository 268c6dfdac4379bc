import QtQuick
import OXAPoker

// An account's label on one line, exactly as stored, followed by its site's badge; read as one
// element.
Row {
    id: root

    // {label, siteName}.
    property var title: ({ label: "", siteName: "" })

    spacing: AppTheme.spacingCompact

    Text {
        objectName: "accountTitleLabel"
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        text: root.title ? root.title.label : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
        color: AppTheme.textPrimary
    }
    PokerSiteBadge {
        objectName: "accountTitleSite"
        anchors.verticalCenter: parent.verticalCenter
        siteName: root.title ? root.title.siteName : ""
    }

    UXSpokenElement { name: root.title ? (root.title.label + " " + root.title.siteName).trim() : "" }
}
