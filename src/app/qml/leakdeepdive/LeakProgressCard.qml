import QtQuick
import QtQuick.Layouts
import OXAPoker

// The progress section of the leak page: its header with the verdict's badge, then the chart
// (when there is one) beside the then-and-now box, side by side from 854 points.
UXCard {
    id: root
    objectName: "leakProgressCard"

    // LeakDeepDiveProgressModel: {title, subtitle, badgeText, tone, chart?, thenNow}.
    property var model: ({ title: "", subtitle: "", badgeText: "", tone: "neutral", thenNow: {} })

    readonly property bool hasChart: model && model.chart !== undefined && model.chart !== null

    variant: "default"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            objectName: "progressHeader"
            Layout.fillWidth: true
            icon: "activity"
            title: root.model.title || ""
            subtitle: root.model.subtitle || ""
            headerStyle: "title"
            trailing: Component {
                UXStatusBadge {
                    objectName: "progressBadge"
                    text: root.model.badgeText || ""
                    tone: AppTheme[LeakProgressChartLayout.progressToneToken(root.model.tone || "")]
                    badgeStyle: "filled"
                }
            }
        }
        UXAdaptiveCardPair {
            objectName: "progressPair"
            Layout.fillWidth: true
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
            first: root.hasChart ? chartBox : emptyMember
            // The pair makes both cells equally tall; the box keeps its own height at the top.
            second: Component {
                Item {
                    implicitHeight: thenNow.implicitHeight
                    LeakProgressThenNowView {
                        id: thenNow
                        objectName: "progressThenNow"
                        width: parent.width
                        model: root.model.thenNow
                    }
                }
            }
        }
    }

    Component {
        id: chartBox
        UXInsetSurface {
            objectName: "progressChartBox"
            borderColor: AppTheme.border
            backgroundColor: AppTheme.surfaceRaised
            padding: AppTheme.spacingSnug
            // A new chart view starts with no measured widths and one label row.
            LeakProgressChartView {
                objectName: "progressChart"
                model: root.model.chart
            }
        }
    }
    Component {
        id: emptyMember
        Item { objectName: "progressChartAbsent" }
    }
}
