import QtQuick
import QtQuick.Layouts
import OXAPoker

UXFullscreenFlowLayout {
    implicitWidth: 1100
    implicitHeight: 700
    maxContentWidth: 560
    topPadding: 48
    bottomPadding: 24
    contentVerticalAlignment: Qt.AlignVCenter
    content: Component {
        ColumnLayout {
            spacing: 16
            UXEyebrowLabel { icon: "sparkles"; label: "Welcome"; color: AppTheme.accent }
            Text {
                Layout.fillWidth: true
                text: "Find the leaks that cost you the most"
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(22, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            UXReadingText {
                Layout.fillWidth: true
                readingStyle: "lede"
                text: "Point OXAPoker at your hand histories. It reads every hand, finds your recurring mistakes and builds drills around them."
            }
        }
    }
    footer: Component {
        RowLayout {
            spacing: 12
            Item { Layout.fillWidth: true; implicitHeight: 72 }
            UXActionButton { title: "Back"; style: "ghost" }
            UXActionButton { title: "Continue"; iconName: "arrow-right" }
        }
    }
}
