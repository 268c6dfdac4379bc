import QtQuick
import OXAPoker

// The live voice visual: a glowing band with a row of bouncing bars for the voice state and
// levels (the layer's), green while listening, amber while the coach thinks or talks, grey and
// flat while muted. The stack keeps its energy smoother for as long as this view lives.
Item {
    id: root

    property string voiceState: "idle"
    property real inputLevel: 0
    property real outputLevel: 0
    property bool reduceMotion: UXMotion.reduceMotion
    property real clockSeconds: -1
    readonly property alias stack: stack

    OxaWaveformStack {
        id: stack
        objectName: "waveformStack"
        anchors.fill: parent
        voiceState: root.voiceState
        inputLevel: root.inputLevel
        outputLevel: root.outputLevel
        reduceMotion: root.reduceMotion
        clockSeconds: root.clockSeconds
    }
}
