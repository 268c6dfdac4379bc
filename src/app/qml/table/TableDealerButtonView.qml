import QtQuick
import OXAPoker

// The dealer button: the application's own drawing with a soft shadow.
Item {
    id: root

    property string layoutProfile: "roomy"

    implicitWidth: TableMetrics.dealerButtonSize(layoutProfile)
    implicitHeight: implicitWidth

    UXSoftShadow {
        anchors.fill: parent
        blur: 6
        offsetY: 2
        cornerRadius: width / 2
        color: AppTheme.chipShadow
    }
    Image {
        objectName: "dealerButton"
        anchors.fill: parent
        source: "qrc:/images/dealer.svg"
        sourceSize: Qt.size(root.width * 2, root.height * 2)
        smooth: true
    }
}
