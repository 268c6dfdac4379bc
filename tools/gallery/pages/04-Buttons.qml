import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    readonly property var styles: ["primary", "secondary", "warm", "ghost", "link", "danger"]

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 14

        Text { text: "Action buttons: rest, hovered, focused, with icon, loading, disabled"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: ["regular", "compact"]
            Column {
                required property string modelData
                property string buttonSize: modelData
                spacing: 10
                Text { text: buttonSize; font: PresentationFont.inter(12.5, PresentationFont.semiBold); color: AppTheme.textSecondary }
                Repeater {
                    model: page.styles
                    Row {
                        required property string modelData
                        property string buttonStyle: modelData
                        spacing: 12
                        Text { width: 80; anchors.verticalCenter: parent.verticalCenter; text: buttonStyle; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
                        UXActionButton { title: "Continue"; style: buttonStyle; size: buttonSize }
                        UXActionButtonSurface {
                            style: buttonStyle; size: buttonSize; isHovered: true
                            Text { text: "Hovered"; color: parent.parent.foregroundColor; font: buttonSize === "compact" ? PresentationFont.inter(13.5, PresentationFont.medium) : PresentationFont.inter(14.5, PresentationFont.semiBold) }
                        }
                        UXActionButtonSurface {
                            style: buttonStyle; size: buttonSize; isFocused: true
                            Text { text: "Focused"; color: parent.parent.foregroundColor; font: buttonSize === "compact" ? PresentationFont.inter(13.5, PresentationFont.medium) : PresentationFont.inter(14.5, PresentationFont.semiBold) }
                        }
                        UXActionButton { title: "Import hands"; iconName: "file-input"; style: buttonStyle; size: buttonSize }
                        UXActionButton { title: "Importing"; isLoading: true; style: buttonStyle; size: buttonSize }
                        UXActionButton { title: "Disabled"; isEnabled: false; style: buttonStyle; size: buttonSize }
                    }
                }
            }
        }
        Text { text: "Expanding (regular, primary)"; font: PresentationFont.inter(12.5, PresentationFont.semiBold); color: AppTheme.textSecondary }
        RowLayout {
            width: 420
            UXActionButton { title: "Start drill"; expandsHorizontally: true }
        }
        Text { text: "Icon buttons: rest, selected, disabled"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: page.styles
            Row {
                required property string modelData
                spacing: 12
                Text { width: 80; anchors.verticalCenter: parent.verticalCenter; text: modelData; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
                UXIconButton { iconName: "trash-2"; accessibilityLabel: "Delete"; style: modelData }
                UXIconButton { iconName: "mic"; accessibilityLabel: "Microphone"; style: modelData; isSelected: true }
                UXIconButton { iconName: "pause"; accessibilityLabel: "Pause"; style: modelData; isEnabled: false }
            }
        }
    }
}
