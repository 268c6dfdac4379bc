import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1200
    height: 400

    Component {
        id: headerComponent
        UXScreenHeader { icon: "search-check"; label: "Leak" }
    }

    TestCase {
        name: "UXScreenHeader"
        when: windowShown

        function test_rowsAroundTheBreakpoint_data() {
            return [
                { tag: "titled, 719.5 wide: two rows", title: "Overfolding", width: 719.5, single: false },
                { tag: "titled, 720 wide: one row", title: "Overfolding", width: 720, single: true },
                { tag: "titled, 1000 wide: one row", title: "Overfolding", width: 1000, single: true },
                { tag: "empty title still counts as a title", title: "", width: 600, single: false },
                { tag: "no title: one row at any width", title: undefined, width: 300, single: true },
                { tag: "no title before it is measured", title: undefined, width: 0, single: true }
            ]
        }
        function test_rowsAroundTheBreakpoint(data) {
            const header = createTemporaryObject(headerComponent, root, { title: data.title, width: data.width })
            compare(header.usesSingleRow, data.single)
            compare(findChild(header, "screenHeaderSingleRow").visible, data.single)
            compare(findChild(header, "screenHeaderTwoRows").visible, !data.single)
        }

        function test_switchesWhenResized() {
            const header = createTemporaryObject(headerComponent, root, { title: "Overfolding", width: 800 })
            verify(findChild(header, "screenHeaderSingleRow").visible)
            header.width = 700
            verify(findChild(header, "screenHeaderTwoRows").visible)
            header.width = 720
            verify(findChild(header, "screenHeaderSingleRow").visible)
        }

        // The title takes what the row leaves, up to its ideal width, and wraps onto its second
        // line below that; a title longer than two lines ends in an ellipsis.
        function test_titleWrapsOntoTwoLines_data() {
            const longTitle = "Defending the big blind against a small open from the button"
            return [
                { tag: "two rows, wide enough: one line", title: "Overfolding", width: 700, lines: 1, elided: false },
                { tag: "two rows, narrow: two lines", title: longTitle, width: 420, lines: 2, elided: false },
                { tag: "one row beside the trailing controls: two lines", title: longTitle + " at a full table", width: 760,
                  trailing: true, lines: 2, elided: false },
                { tag: "too long for two lines: cut at the second", title: longTitle + " " + longTitle + " " + longTitle, width: 420,
                  lines: 2, elided: true }
            ]
        }
        function test_titleWrapsOntoTwoLines(data) {
            const header = createTemporaryObject(headerComponent, root, {
                title: data.title, width: data.width, context: data.trailing ? "Step 3 of 9 · ~6 min" : "",
                back: { label: "Back to Academy" } })
            frames.drawn(header)
            const shown = findChild(header, header.usesSingleRow ? "screenHeaderSingleRow" : "screenHeaderTwoRows")
            const title = findChild(shown, "screenHeaderTitle")
            verify(title.visible)
            compare(title.lineCount, data.lines)
            compare(title.truncated, data.elided)
            verify(title.contentWidth <= title.width + 0.5, "the lines stay inside the title's width")
            verify(title.mapToItem(header, title.width, 0).x <= header.width + 0.5, "inside the header")
            verify(header.implicitHeight >= title.height, "the header takes both lines")
        }

        function test_backButtonHintDefaultsToGoBack() {
            const header = createTemporaryObject(headerComponent, root, { width: 900, back: { label: "Dashboard" } })
            const back = findChild(header, "screenHeaderBack")
            compare(back.Accessible.name, "Dashboard")
            compare(back.Accessible.description, "Go back")
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"backRequested\" }", root)
            spy.target = header
            mouseClick(back)
            compare(spy.count, 1)
        }
    }
}
