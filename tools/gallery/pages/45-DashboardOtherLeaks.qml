import QtQuick
import OXAPoker

// The dashboard's other active leaks: a long list (three rows in view), a list with a
// progress row, and the empty and error states, at a narrow and a wide window.
Rectangle {
    id: page
    readonly property var renderWidths: [520, 1240]
    color: AppTheme.background
    implicitWidth: 1240
    implicitHeight: column.implicitHeight + 64

    function row(n, leakId, title, category, status, action, progress) {
        const model = { id: "00000000-0000-4000-8000-00000000000" + n, leak: { leakId: leakId }, rank: n + 1, title: title,
                        categoryLabel: category, sampleText: (40 + 10 * n) + " spots",
                        workflow: { displayStatus: status, primaryAction: action, primaryActionEnabled: true } }
        if (progress) model.progress = progress
        return model
    }
    readonly property var rows: [
        row(1, "cbet.cbet_too_often", "C-betting too often", "C-bet", "training", "train"),
        row(2, "preflop.limping_preflop", "Open limping", "Preflop", "awaiting_retest", "await_retest",
            { verdict: "improving", badgeText: "Improving", tone: "positive", changeText: "Gap closed 43%", sinceText: "since Mar 4",
              newSampleText: "+12 new hands", track: { start: 0.375, now: 0.8 } }),
        row(3, "postflop.overfolding_river", "Overfolding the river", "Postflop", "recurring", "train"),
        row(4, "position.too_loose_oop", "Too loose out of position", "", "new", "review"),
        row(5, "not.in.the.table", "A leak without an icon", "Position", "resolved", "review")
    ]

    Column {
        id: column
        x: 24; y: 32
        width: page.width - 48
        spacing: 24

        DashboardOtherLeaksSection {
            width: parent.width
            helpContent: ({ overview: "The leaks to work on after the main focus." })
            model: ({ kind: "populated", value: { rows: page.rows, totalCount: 5 } })
        }
        DashboardOtherLeaksSection {
            width: parent.width
            model: ({ kind: "populated", value: { rows: page.rows.slice(1, 3), totalCount: 2 } })
        }
        DashboardOtherLeaksSection {
            width: parent.width
            model: ({ kind: "empty", content: { icon: "list", title: "No active leaks yet", message: "Import hands in this track to populate this list." } })
        }
        DashboardOtherLeaksSection {
            width: parent.width
            model: ({ kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load active leaks", message: "The database is locked." } })
        }
    }
}
