import QtQuick
import OXAPoker

// A face-down card: the application's own card back at the given size.
Item {
    id: root

    property string size: "tableSeat"

    readonly property var metrics: PlayingCardMetrics.size(size)

    implicitWidth: metrics.width
    implicitHeight: metrics.height

    UXSoftShadow {
        anchors.fill: parent
        blur: 4
        offsetY: 1
        cornerRadius: TableMetrics.cardCornerRadius
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Image {
        objectName: "cardBack"
        anchors.fill: parent
        source: "qrc:/images/back-card.svg"
        sourceSize: Qt.size(root.width * 2, root.height * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
