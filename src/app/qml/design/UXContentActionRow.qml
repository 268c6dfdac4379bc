import QtQuick
import QtQuick.Layouts
import OXAPoker

// A block of content beside its actions when the row is wide enough for the text size
// (589 small, 620 standard, 744 large), the actions under the content otherwise.
Item {
    id: root

    property Component content: null
    property Component actions: null

    readonly property bool sideBySide: isFinite(width) && width >= TextSize.contentActionRowThreshold

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        objectName: "contentActionRowGrid"
        width: parent.width
        columns: root.sideBySide ? 2 : 1
        columnSpacing: AppTheme.spacingWide
        rowSpacing: AppTheme.spacingRoomy

        Loader {
            Layout.fillWidth: true
            Layout.alignment: root.sideBySide ? Qt.AlignVCenter : Qt.AlignLeft
            sourceComponent: root.content
        }
        Loader {
            Layout.alignment: root.sideBySide ? Qt.AlignVCenter : Qt.AlignLeft
            sourceComponent: root.actions
        }
    }

    // A coach element while on screen, when it is described as one (an element id as its
    // objectName and an oxaLabel); otherwise nothing.
    OxaElementModifier {}
}
