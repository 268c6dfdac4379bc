import QtQuick
import OXAPoker

// The dashboard's summary row: progress, style and streak, populated and in their other
// states, at widths of one, two and three columns.
Rectangle {
    id: page
    readonly property var renderWidths: [520, 900, 1240]
    color: AppTheme.background
    implicitWidth: 1240
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 24; y: 32
        width: page.width - 48
        spacing: 24

        DashboardSummaryGrid {
            width: parent.width
            styleHelpContent: ({ overview: "How you play, read from your hands." })
            streakHelpContent: ({ overview: "Days in a row with a lesson or a drill." })
            progress: ({ kind: "populated", value: {
                title: "This week", headline: "Open limping is improving", tone: "positive",
                body: "The gap to the target closed by 43% since Mar 4. Keep the same plan for another session.",
                stats: [{ id: "fixed", label: "fixed", valueText: "1", tone: "positive" },
                        { id: "improving", label: "improving", valueText: "2", tone: "information" },
                        { id: "getting_worse", label: "getting worse", valueText: "1", tone: "negative" },
                        { id: "too_early", label: "too early", valueText: "3", tone: "neutral" }] } })
            style: ({ kind: "populated", value: { title: "Tight-aggressive",
                      detail: "You enter few pots and bet when you do. Your river decisions lean towards folding." } })
            streak: ({ kind: "populated", value: { title: "Learning streak", dayCount: 4,
                       states: ["complete", "complete", "complete", "complete", "pending", "pending", "pending"],
                       dayLabels: ["M", "T", "W", "T", "F", "S", "S"], encouragement: "Four days in a row. Keep it going today.",
                       detail: "Best run: 6 days" } })
        }
        DashboardSummaryGrid {
            width: parent.width
            progress: ({ kind: "loading", content: { title: "Loading progress" } })
            style: ({ kind: "forming", content: { icon: "hourglass", title: "Style read still forming",
                      message: "Keep importing hands in this track while OXAPoker builds a reliable read." } })
            streak: ({ kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load your learning streak", message: "Offline." } })
        }
    }
}
