import QtQuick
import OXAPoker

// The chips in front of a seat and the bet's amount.
Row {
    id: root

    property string amount
    property var stacks: []
    property string layoutProfile: "roomy"

    spacing: TableMetrics.betMarkerSpacing(layoutProfile)

    ChipStackView {
        anchors.verticalCenter: parent.verticalCenter
        stacks: root.stacks
        layoutProfile: root.layoutProfile
    }
    Text {
        objectName: "betAmount"
        anchors.verticalCenter: parent.verticalCenter
        text: root.amount
        font: PresentationFont.inter(TableMetrics.betAmountFontSize(root.layoutProfile), PresentationFont.medium)
        color: AppTheme.chipCream
    }
}
