import QtQuick
import OXAPoker

// Tables of two, six and nine seats, roomy and dense, each at three sizes: the first variant
// (full detail), a middle one and the smallest (minimal seats).
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1620
    implicitHeight: column.implicitHeight + 64

    readonly property var sizes: [[720, 450], [470, 300], [300, 200]]

    Column {
        id: column
        x: 32; y: 32
        spacing: 18
        Text { text: "Tables: 2, 6 and 9 seats, roomy and dense, at three sizes"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: ["seats2Roomy", "seats6Roomy", "seats9Roomy", "seats2Dense", "seats6Dense", "seats9Dense"]
            delegate: Column {
                id: tableRow
                required property string modelData
                spacing: 6
                Text { text: modelData; font: PresentationFont.inter(13, PresentationFont.semiBold); color: AppTheme.textMuted }
                Row {
                    spacing: 16
                    Repeater {
                        model: page.sizes
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            width: modelData[0]; height: modelData[1]
                            color: "transparent"; border.color: AppTheme.border
                            TableView { anchors.fill: parent; model: tableSamples[tableRow.modelData + parent.index] }
                        }
                    }
                }
            }
        }
    }
}
