import QtQuick
import OXAPoker

// The lesson controls of each check kind: single choice, multiple selection with one response
// ticked, an order with two responses placed, a poker decision, and the decision's verdict
// with the hero's action marked on the table.
Rectangle {
    color: AppTheme.background
    implicitWidth: 2400
    implicitHeight: 2340
    Grid {
        columns: 2
        spacing: 0
        Repeater {
            model: [academySamples.singleChoice, academySamples.multiple, academySamples.sequence,
                    academySamples.decision, academySamples.decisionRight]
            delegate: AcademyLessonView {
                required property var modelData
                width: 1200
                height: 780
                viewModel: modelData
            }
        }
    }
}
