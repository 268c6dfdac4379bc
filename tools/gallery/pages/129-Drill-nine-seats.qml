import QtQuick
import OXAPoker

// The drill screen at a nine-seat table, wide and narrow: every seat drawn, none over another.
Rectangle {
    color: AppTheme.background
    implicitWidth: 2440
    implicitHeight: 900
    Row {
        spacing: 40
        DrillView { width: 1400; height: 900; viewModel: drillSamples.nineSeats }
        DrillView { width: 1000; height: 760; viewModel: drillSamples.nineSeatsNarrow }
    }
}
