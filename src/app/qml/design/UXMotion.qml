pragma Singleton
import QtQuick

// Hover and press motion of the interactive components: 0.12 seconds, none when the player
// asks for reduced motion.
QtObject {
    property bool reduceMotion: false
    readonly property int hoverDuration: reduceMotion ? 0 : 120
}
