import QtQuick
import OXAPoker

// The drill page without an open drill: "Starting drill..." while one is prepared, and
// "Drill unavailable" with the drill flow's error and the way back.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1200
    implicitHeight: 640
    Column {
        anchors.fill: parent
        anchors.topMargin: 24
        spacing: 24
        DashboardDrillPage { width: parent.width; height: 280; status: drillSamples.starting }
        DashboardDrillPage { width: parent.width; height: 280; status: drillSamples.unavailable }
    }
}
