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
            text: "Colour tokens (" + AppTheme.tokenNames().length + ")"
            font: PresentationFont.poppins(22, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: AppTheme.tokenNames()
                Rectangle {
                    required property string modelData
                    width: 238; height: 54
                    radius: 8
                    color: AppTheme.surface
                    border.color: AppTheme.border
                    Rectangle {
                        x: 8; y: 8; width: 38; height: 38; radius: 6
                        // A checkerboard-free swatch: the token over the background and over white.
                        color: "white"
                        Rectangle { width: 19; height: 38; radius: 6; color: AppTheme.background }
                        Rectangle { anchors.fill: parent; radius: 6; color: AppTheme[modelData]; border.color: AppTheme.borderStrong }
                    }
                    Column {
                        x: 54; anchors.verticalCenter: parent.verticalCenter
                        Text { text: modelData; font: PresentationFont.inter(12, PresentationFont.medium); color: AppTheme.textPrimary }
                        Text { text: AppTheme[modelData].toString(); font: PresentationFont.monospaced(11, PresentationFont.regular); color: AppTheme.textMuted }
                    }
                }
            }
        }
    }
}
