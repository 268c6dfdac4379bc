import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 900
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: 480
        spacing: 18

        Text { text: "Progress bars"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: [{ p: -0.2, h: 4 }, { p: 0.5, h: 4 }, { p: 1.7, h: 6 }, { p: 0.3, h: 10 }]
            Row {
                required property var modelData
                spacing: 12
                UXProgressBar { width: 360; anchors.verticalCenter: parent.verticalCenter; progress: modelData.p; barHeight: modelData.h }
                Text { text: "progress " + modelData.p + ", height " + modelData.h; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
            }
        }
        UXProgressBar { width: 360; progress: 0.65; barHeight: 6; fillColor: AppTheme.warning }

        Text { text: "Range gauges"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        UXRangeGauge { width: 420; position: 0.62; rangeLow: 0.3; rangeHigh: 0.45; rangeLabel: "Target 30–45%"; markerColor: AppTheme.warning }
        UXRangeGauge { width: 420; position: 0.4; rangeLow: 0.5; rangeHigh: 0.2; rangeLabel: "Swapped band 20–50%" }
        UXRangeGauge { width: 420; position: 0; rangeLow: 0.85; rangeHigh: 1.3; rangeLabel: "Band to the edge"; markerColor: AppTheme.danger }
        UXRangeGauge { width: 420; position: 1; rangeLow: -0.5; rangeHigh: -0.1; rangeLabel: "Below 0" }
    }
}
