import QtQuick
import QtTest
import OXAPoker
import "DashboardHomeFixtures.js" as Fixtures

// The footer slot: the strip, the status row or nothing, by the footer's state.
Item {
    id: root
    width: 1300
    height: 400

    Component {
        id: slotComponent
        DashboardFooterSlot {}
    }
    SignalSpy { id: commands; target: UXCommandPort; signalName: "commandRequested" }

    TestCase {
        name: "DashboardFooter"
        when: windowShown

        function init() { commands.clear() }

        function footer(model, width) {
            const item = createTemporaryObject(slotComponent, root, { model: model, width: width })
            frames.drawn(item)
            return item
        }

        function test_theStripShowsTheLastImportAndTheReminder_data() {
            return [{ tag: "narrow", width: 420 }, { tag: "wide", width: 1100 }]
        }
        function test_theStripShowsTheLastImportAndTheReminder(data) {
            const state = Fixtures.homeModels.populated.footer
            compare(state.kind, "populated")
            const item = footer(state, data.width)
            const strip = findChild(item, "dashboardFooterStrip")
            verify(strip !== null)
            compare(findChild(strip, "footerLastImport").text, state.value.lastImportText)
            compare(findChild(strip, "footerReminder").text, "OXAPoker is a practice tool. Import your own hand histories only.")
            const rule = findChild(strip, "footerRule")
            compare(rule.y, 0)
            compare(rule.height, 1)
            compare(rule.color, AppTheme.border)
            compare(findChild(strip, "footerReminder").mapToItem(strip, 0, 0).y, 12)
            // The reminder ends at the trailing edge.
            const reminder = findChild(strip, "footerReminder")
            verify(Math.abs(reminder.mapToItem(strip, reminder.width, 0).x - strip.width) <= 1)
        }

        function test_withoutALastImportOnlyTheReminder() {
            const item = footer({ kind: "populated", value: {} }, 1100)
            compare(findChild(item, "footerLastImport").visible, false)
            verify(findChild(item, "footerReminder").visible)
        }

        function test_anEmptyFooterTakesNoSpace() {
            const item = footer({ kind: "empty", content: { title: "Nothing" } }, 1100)
            compare(item.visible, false)
            compare(item.implicitHeight, 0)
            compare(findChild(item, "footerRule"), null)
        }

        function test_statusRows_data() {
            return [
                { tag: "loading, narrow", state: Fixtures.homeModels.loading.footer, width: 420, button: "", command: "" },
                { tag: "error, wide", state: Fixtures.homeModels.error.footer, width: 1100, button: "footerRetry", command: "sync_now" },
                { tag: "forming", state: { kind: "forming", content: { title: "Import status is forming" } }, width: 420,
                  button: "footerImportHands", command: "open_import_setup" }
            ]
        }
        function test_statusRows(data) {
            const item = footer(data.state, data.width)
            const row = findChild(item, "dashboardFooterStatusRow")
            verify(row !== null)
            compare(findChild(row, "footerRule").color, AppTheme.border)
            compare(findChild(row, "footerStatusTitle").text, data.state.content.title)
            compare(findChild(row, "footerStatusTitle").color, AppTheme.textSecondary)
            compare(findChild(row, "footerStatusMessage").visible, data.state.content.message !== undefined)
            if (data.button === "") {
                compare(findChild(row, "footerRetry"), null)
                compare(findChild(row, "footerImportHands"), null)
                return
            }
            const button = findChild(row, data.button)
            compare(button.style, "ghost")
            compare(button.size, "compact")
            mouseClick(button)
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], data.command)
        }
    }
}
