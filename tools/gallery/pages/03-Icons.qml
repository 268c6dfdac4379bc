import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 16

        Text {
            text: "Icons (" + UXVocabulary.iconNames.length + ", Lucide 1.31.0)"
            font: PresentationFont.poppins(22, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Grid {
            columns: 8
            spacing: 6
            Repeater {
                model: UXVocabulary.iconNames
                Rectangle {
                    required property string modelData
                    width: 146; height: 64; radius: 8
                    color: AppTheme.surface
                    UXIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 10; icon: modelData; size: 20; color: AppTheme.textPrimary }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter; y: 40
                        text: modelData; font: PresentationFont.inter(11, PresentationFont.regular); color: AppTheme.textMuted
                    }
                }
            }
        }
        Text { text: "Icon tiles"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: ["screenLabel", "section", "list", "feature"]
            Row {
                required property string modelData
                property string tileSize: modelData
                spacing: 12
                Text { width: 110; anchors.verticalCenter: parent.verticalCenter; text: tileSize; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
                Repeater {
                    model: ["neutral", "accent", "warning", "danger", "information"]
                    UXIconTile { required property string modelData; icon: "sparkles"; size: tileSize; tone: modelData }
                }
            }
        }
        Text { text: "Metadata labels"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Row {
            spacing: 24
            UXMetadataLabel { icon: "clock"; text: "2 hr. ago"; iconColor: AppTheme.textMuted; textColor: AppTheme.textSecondary }
            UXMetadataLabel { icon: "flame"; text: "Emphasised"; isEmphasized: true; iconColor: AppTheme.warning; textColor: AppTheme.textPrimary }
        }
    }
}
