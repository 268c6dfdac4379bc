import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The single-line text field of every form: Inter 14.5 on the field background, padded
// 14 × 12, corner radius 9; focusing it changes only its outline colour.
Basic.TextField {
    id: root

    readonly property bool isFocused: activeFocus

    font: PresentationFont.written(AppTheme.typeBodyLarge, PresentationFont.regular)
    color: AppTheme.textPrimary
    placeholderTextColor: AppTheme.textMuted
    selectionColor: AppTheme.alpha(AppTheme.accent, 0.35)
    selectedTextColor: AppTheme.textPrimary
    leftPadding: AppTheme.spacingComfortable
    rightPadding: AppTheme.spacingComfortable
    topPadding: AppTheme.spacingRegular
    bottomPadding: AppTheme.spacingRegular

    background: Rectangle {
        implicitWidth: 200
        radius: AppTheme.radiusField
        color: AppTheme.fieldBackground
        border.width: 1
        border.color: root.isFocused ? AppTheme.focusRing : AppTheme.fieldBorder
    }
}
