import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import OXAPoker

// One switch of the privacy step: the title with the accent switch beside it, the detail
// under them. The switch shows `isOn` and hands the wanted value to `toggled`; the owner
// stores it and the new value comes back through `isOn`.
ColumnLayout {
    id: root

    property string title
    property string detail
    property bool isOn: false

    signal toggled(bool wanted)

    spacing: AppTheme.spacingCompact

    // The title and the switch, centred on one another. Anchored rather than laid out: the
    // title's height settles while its width does, and the switch follows it at once.
    Item {
        Layout.fillWidth: true
        implicitHeight: Math.max(title.implicitHeight, toggle.implicitHeight)

        Text {
            id: title
            objectName: "switchTitle"
            anchors.left: parent.left
            anchors.right: toggle.left
            anchors.rightMargin: AppTheme.spacingRegular
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Basic.Switch {
            id: toggle
            objectName: "switchToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // The basic style sizes a switch by its label, which this one does not have.
            implicitWidth: 36
            implicitHeight: 20
            checked: root.isOn
            padding: 0
            Accessible.name: root.title
            // A reader presses or toggles it as a click does.
            Accessible.onPressAction: if (enabled) { toggle.toggle(); toggle.toggled() }
            Accessible.onToggleAction: if (enabled) { toggle.toggle(); toggle.toggled() }
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => root.isOn)
                root.toggled(wanted)
            }
            indicator: Rectangle {
                implicitWidth: 36
                implicitHeight: 20
                radius: AppTheme.radiusCard
                color: toggle.checked ? AppTheme.accent : AppTheme.surfaceHover
                border.width: 1
                border.color: toggle.checked ? AppTheme.accent : AppTheme.borderEmphasis
                Rectangle {
                    x: toggle.checked ? parent.width - width - 2 : 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: AppTheme.radiusControl
                    color: toggle.checked ? AppTheme.background : AppTheme.textSecondary
                }
            }
            contentItem: Item {}
        }
    }
    UXReadingText {
        objectName: "switchDetail"
        Layout.fillWidth: true
        readingStyle: "supporting"
        color: AppTheme.textSecondary
        text: root.detail
    }
}
