import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 700
    height: 600

    Component {
        id: feedbackComponent
        UXInlineFeedback { width: 600 }
    }

    TestCase {
        name: "UXInlineFeedback"
        when: windowShown

        function details(count) {
            const lines = []
            for (let i = 1; i <= count; ++i) lines.push("file " + i + ".txt")
            return lines
        }
        function visibleLines(feedback) {
            const lines = findAll(feedback, "inlineFeedbackDetailLine").filter(line => line.visible)
            return lines.map(line => line.text)
        }
        function findAll(item, name) {
            let found = []
            if (item.objectName === name) found.push(item)
            for (let i = 0; i < item.children.length; ++i) found = found.concat(findAll(item.children[i], name))
            return found
        }

        function test_detailLines_data() {
            return [
                { tag: "nine details: six lines and + 3 more", count: 9, limit: 6, lines: 6, more: "+ 3 more" },
                { tag: "exactly six: six lines, no overflow", count: 6, limit: 6, lines: 6, more: "" },
                { tag: "limit 0: only the overflow, counting all", count: 4, limit: 0, lines: 0, more: "+ 4 more" }
            ]
        }
        function test_detailLines(data) {
            const feedback = createTemporaryObject(feedbackComponent, root, {
                model: { tone: "error", title: "Import failed", message: "Some files failed.", details: details(data.count), showsProgress: false },
                maxVisibleDetails: data.limit
            })
            const toggle = findChild(feedback, "inlineFeedbackDetailsToggle")
            verify(toggle.visible)
            compare(toggle.contentItem.text, "Show details")
            verify(!findChild(feedback, "inlineFeedbackDetails").visible)

            mouseClick(toggle)
            compare(toggle.contentItem.text, "Hide details")
            verify(findChild(feedback, "inlineFeedbackDetails").visible)
            const lines = visibleLines(feedback)
            compare(lines.length, data.lines)
            if (data.lines > 0) {
                compare(lines[0], "- file 1.txt")
                compare(lines[data.lines - 1], "- file " + data.lines + ".txt")
            }
            const more = findChild(feedback, "inlineFeedbackMoreLine")
            compare(more.visible, data.more.length > 0)
            if (data.more.length > 0) compare(more.text, data.more)
        }

        function test_noDetailsShowsNoToggle() {
            const feedback = createTemporaryObject(feedbackComponent, root, {
                model: { tone: "info", title: "Done", message: "All good.", details: [], showsProgress: false },
                showsDetails: true
            })
            verify(!findChild(feedback, "inlineFeedbackDetailsToggle").visible)
            verify(!findChild(feedback, "inlineFeedbackDetails").visible)
        }

        function test_dismissButtonOnlyWhenDismissible() {
            const feedback = createTemporaryObject(feedbackComponent, root, {
                model: { tone: "warning", title: "Skipped", message: "2 files.", details: [], showsProgress: false }
            })
            verify(!findChild(feedback, "inlineFeedbackDismiss").visible)
            feedback.dismissible = true
            const dismiss = findChild(feedback, "inlineFeedbackDismiss")
            verify(dismiss.visible)
            compare(dismiss.width, 34)
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"dismissed\" }", root)
            spy.target = feedback
            // The whole 34-point square reacts, not only the glyph.
            mouseClick(dismiss, 2, 2)
            compare(spy.count, 1)
        }

        function test_progressReplacesTheGlyph() {
            const feedback = createTemporaryObject(feedbackComponent, root, {
                model: { tone: "success", title: "Importing", message: "", details: [], showsProgress: true }
            })
            verify(findChild(feedback, "inlineFeedbackSpinner").visible)
        }
    }
}
