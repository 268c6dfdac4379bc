pragma Singleton
import QtQuick
import OXAPoker

// The three families of all text: Poppins for headings, Inter for body and interface text,
// the system's monospaced face for figures that must align. A component names a base size at
// the standard text size and a weight; the size is multiplied by the player's text-size
// factor here, the one place that also turns the design's logical pixels into Qt's points.
// Bindings that call these functions follow changes of the setting.
QtObject {
    readonly property string regular: "regular"
    readonly property string medium: "medium"
    readonly property string semiBold: "semiBold"

    // The shipped Poppins files name each weight as a family of its own.
    function poppins(size, weight) {
        return face(weight === regular ? "Poppins" : (weight === medium ? "Poppins Medium" : "Poppins SemiBold"), size, weight)
    }
    function inter(size, weight) { return face("Inter", size, weight) }
    // Text a player or a file wrote (names, hand text, file names, what is typed into a field)
    // is drawn as written: Inter without its contextual forms, which would draw "6x9" as "6×9".
    function written(size, weight) { return face("Inter", size, weight, true) }
    // Only regular and medium exist for the monospaced face.
    function monospaced(size, weight) { return face("monospace", size, weight === medium ? medium : regular) }

    // A base size at the current setting, unrounded.
    function scaled(size) { return size * TextSize.factor }

    function face(family, size, weight, asWritten) {
        return Qt.font({
            // Without shaping Latin text keeps each character's own glyph.
            preferShaping: asWritten !== true,
            family: family,
            // Regular and medium pick those faces; any other weight the semi-bold face.
            weight: weight === regular ? Font.Normal : (weight === medium ? Font.Medium : Font.DemiBold),
            pointSize: scaled(size) * TextSize.pointsPerPixel
        })
    }
}
