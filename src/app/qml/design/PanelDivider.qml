import QtQuick
import OXAPoker

// A 1-point rule between the sections of a panel, as wide as it is given.
Rectangle {
    implicitWidth: 100
    implicitHeight: 1
    height: 1
    color: AppTheme.border
}
