import QtQuick
import OXAPoker

// The thin hairline between two rows of a settings card.
Rectangle {
    implicitHeight: 1
    height: 1
    color: AppTheme.border
}
