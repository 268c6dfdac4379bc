import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// A selectable row: title, optional subtitle and the selection circle, on a rounded fill that
// is tinted while selected. A click anywhere on the row emits `clicked` once; the row never
// changes `isSelected` itself, the owner re-renders it. No hover or pressed look, no animation.
T.AbstractButton {
    id: root

    property string title
    // A second line, or "" for none.
    property string subtitle: ""
    property bool isSelected: false

    readonly property bool hasSubtitle: subtitle.length > 0

    padding: AppTheme.spacingRegular
    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    Layout.fillWidth: true
    focusPolicy: Qt.StrongFocus

    contentItem: RowLayout {
        id: label
        spacing: AppTheme.spacingRegular

        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingTiny
            Text {
                objectName: "choiceTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "choiceSubtitle"
                Layout.fillWidth: true
                visible: root.hasSubtitle
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
        }
        UXSelectionIndicator {
            objectName: "choiceIndicator"
            Layout.alignment: Qt.AlignVCenter
            isSelected: root.isSelected
        }
    }
    background: Rectangle {
        radius: AppTheme.radiusCard
        color: root.isSelected ? AppTheme.alpha(AppTheme.accent, 0.12) : AppTheme.surfaceRaised
        border.width: 1
        border.color: root.isSelected ? AppTheme.borderEmphasis : AppTheme.border
    }

    Accessible.role: Accessible.RadioButton
    Accessible.name: hasSubtitle ? title + ", " + subtitle : title
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.onToggleAction: if (enabled) clicked()
}
