import QtQuick
import QtTest
import OXAPoker

// The section header's title, and an eyebrow's "· subtitle", keep to their ideal width and
// wrap where the row is narrower: every word stays on screen and the header grows downwards.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: headerComponent
        UXSectionHeader { icon: "list" }
    }

    TestCase {
        name: "UXSectionHeader"
        when: windowShown

        function lines(text) { return text.lineCount }

        function test_titleAndSubtitleWrapWithinTheirIdealWidth_data() {
            const longTitle = "Spots where you fold too often to a continuation bet"
            return [
                { tag: "title style, wide: one line at its ideal width", style: "title", title: longTitle,
                  subtitle: "", width: 900, part: "sectionHeaderTitle", wraps: false },
                { tag: "title style, narrow: the title wraps", style: "title", title: longTitle,
                  subtitle: "", width: 240, part: "sectionHeaderTitle", wraps: true },
                { tag: "title style with a subtitle, narrow: the title wraps", style: "title", title: longTitle,
                  subtitle: "Three of them", width: 240, part: "sectionHeaderTitle", wraps: true },
                { tag: "eyebrow, wide: one line", style: "eyebrow", title: "Other active leaks",
                  subtitle: "3 open, 2 improving, 1 new this week", width: 900, part: "sectionHeaderTitle", wraps: false },
                { tag: "eyebrow, narrow: the title wraps", style: "eyebrow", title: "Other active leaks in position",
                  subtitle: "3 open", width: 200, part: "sectionHeaderTitle", wraps: true },
                { tag: "eyebrow, narrow: the subtitle wraps", style: "eyebrow", title: "Leaks",
                  subtitle: "3 open, 2 improving, 1 new this week", width: 240,
                  part: "sectionHeaderEyebrowSubtitle", wraps: true }
            ]
        }
        function test_titleAndSubtitleWrapWithinTheirIdealWidth(data) {
            const header = createTemporaryObject(headerComponent, root, {
                headerStyle: data.style, title: data.title, subtitle: data.subtitle, width: data.width })
            frames.drawn(header)
            const text = findChild(header, data.part)
            verify(text.visible)
            verify(!text.truncated, "nothing is cut")
            verify(text.width <= Math.ceil(text.implicitWidth) + 1, "never wider than its ideal width")
            verify(text.contentWidth <= text.width + 0.5, "the words stay inside the text's width")
            const right = text.mapToItem(header, text.width, 0).x
            verify(right <= header.width + 0.5, "inside the header")
            compare(lines(text) > 1, data.wraps)
            if (data.wraps) verify(header.implicitHeight >= text.height, "the header takes the wrapped lines")
        }

        // A short eyebrow title keeps its whole width; the long subtitle beside it wraps.
        function test_aShortTitleIsNotBrokenForItsSubtitle() {
            const header = createTemporaryObject(headerComponent, root, {
                headerStyle: "eyebrow", title: "Leaks", subtitle: "3 open, 2 improving, 1 new this week", width: 300 })
            frames.drawn(header)
            const title = findChild(header, "sectionHeaderTitle")
            compare(title.lineCount, 1)
            verify(title.width >= title.implicitWidth, "the title's whole width")
            verify(findChild(header, "sectionHeaderEyebrowSubtitle").lineCount > 1, "the subtitle wraps")
        }

        function test_eyebrowKeepsSubtitleOnTheTitlesLine() {
            const header = createTemporaryObject(headerComponent, root, {
                headerStyle: "eyebrow", title: "Leaks", subtitle: "3 open", width: 600 })
            frames.drawn(header)
            compare(header.arrangement, "inline")
            compare(findChild(header, "sectionHeaderTitle").text, "LEAKS")
            const subtitle = findChild(header, "sectionHeaderEyebrowSubtitle")
            compare(subtitle.text, "· 3 open")
            compare(lines(subtitle), 1)
            const title = findChild(header, "sectionHeaderTitle")
            verify(subtitle.mapToItem(header, 0, 0).x >= title.mapToItem(header, title.width, 0).x,
                   "the subtitle follows the title")
        }
    }
}
