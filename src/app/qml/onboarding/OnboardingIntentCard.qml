import QtQuick
import QtQuick.Layouts
import OXAPoker

// One path card of the intent step: icon, eyebrow, title and message over the button that
// chooses the path. At least 300 high; the button sits at the bottom.
UXCard {
    id: root

    property string icon
    property string eyebrow
    property string headline
    property string message
    property string actionTitle
    // The card is at least 300 high: its content at least that less the padding.
    readonly property real minimumContentHeight: 300 - 44

    signal chosen()

    variant: "default"
    cornerRadius: 14

    Item {
        implicitHeight: Math.max(root.minimumContentHeight, column.implicitHeight)

        ColumnLayout {
            id: column
            anchors.fill: parent
            spacing: AppTheme.spacingRoomy

            UXIcon {
                icon: root.icon
                size: 30
                color: AppTheme.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "intentEyebrow"
                    Layout.fillWidth: true
                    text: root.eyebrow
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    readonly property font face: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    font.family: face.family
                    font.weight: face.weight
                    font.pointSize: face.pointSize
                    font.letterSpacing: 1
                    color: AppTheme.accent
                }
                Text {
                    objectName: "intentTitle"
                    Layout.fillWidth: true
                    text: root.headline
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    objectName: "intentMessage"
                    Layout.fillWidth: true
                    readingStyle: "body"
                    color: AppTheme.textSecondary
                    text: root.message
                }
            }
            Item { Layout.fillHeight: true }
            UXActionButton {
                objectName: "intentAction"
                title: root.actionTitle
                style: "primary"
                size: "regular"
                iconName: "arrow-right"
                expandsHorizontally: true
                onClicked: root.chosen()
            }
        }
    }
}
