import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The screen-name question's menu: the names found, showing the one proposed. Choosing a name
// is reported as `chosen`; the question re-publishes with it, which moves the shown name.
Basic.ComboBox {
    id: root

    // The import setup's pending question: {detectedHero, availableHeroes, committedHero,
    // message}, or null.
    property var question: null
    // The hidden label assistive technologies read.
    property string label

    signal chosen(string name)

    model: question ? question.availableHeroes : []
    currentIndex: question ? question.availableHeroes.indexOf(question.detectedHero) : -1
    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
    onActivated: index => root.chosen(textAt(index))
    Accessible.name: label

    contentItem: Text {
        leftPadding: AppTheme.spacingRegular
        rightPadding: root.indicator.width + 8
        verticalAlignment: Text.AlignVCenter
        text: root.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: root.font
        color: AppTheme.textPrimary
    }
    indicator: UXIcon {
        x: root.width - width - 12
        y: (root.height - height) / 2
        icon: "chevrons-up-down"
        size: AppTheme.iconStandard
        color: AppTheme.textMuted
    }
    background: Rectangle {
        implicitHeight: 38
        radius: AppTheme.radiusField
        color: AppTheme.fieldBackground
        border.width: 1
        border.color: root.activeFocus ? AppTheme.focusRing : AppTheme.fieldBorder
    }
}
