import QtQuick
import OXAPoker

// A 1-point rule under a header, as wide as offered.
Rectangle {
    implicitHeight: 1
    color: AppTheme.border
    Accessible.ignored: true
}
