import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1200
    height: 900

    Component {
        id: badgeRowComponent
        UXBadgeRow {
            spacing: 8
            delegate: Rectangle { required property var modelData; width: modelData; height: 24 }
        }
    }
    Component {
        id: gridComponent
        UXAdaptiveCardGrid {
            policy: ({ minimumCardWidth: 280, maximumColumnCount: 3, spacing: 16 })
            delegate: Rectangle { required property var modelData; implicitHeight: modelData; color: "gray" }
        }
    }
    Component {
        id: listComponent
        UXBoundedCardListRegion {
            width: 400
            accessibilityLabel: "Leaks"
            policy: ({ maximumVisibleRows: 3, minimumRowHeight: 56, rowSpacing: 8, overflowAffordanceSpacing: 12 })
            row: Component { Rectangle { property var modelData; implicitHeight: modelData.height; color: "gray" } }
            overflowAffordance: Component { UXBoundedListOverflowAffordance { itemName: "leaks" } }
        }
    }

    Component {
        id: columnComponent
        UXContentColumn {
            maxWidth: 600
            Rectangle { objectName: "columnContent"; implicitWidth: 300; height: 40 }
        }
    }

    TestCase {
        name: "AdaptiveLayouts"
        when: windowShown

        function test_badgesWrapAtTheRowsWidth() {
            const row = createTemporaryObject(badgeRowComponent, root, { width: 300, model: [100, 100, 84, 50] })
            frames.drawn(row)
            const badges = Array.from(row.children).filter(child => child.width > 0)
            compare(badges.map(badge => [badge.x, badge.y]), [[0, 0], [108, 0], [216, 0], [0, 32]])
            compare(row.implicitHeight, 56)
            row.width = 500
            frames.drawn(row)
            compare(badges[3].y, 0)
            compare(row.implicitHeight, 24)
        }

        function test_cardsReflowAtTheColumnWidths_data() {
            return [
                { tag: "575: one column", width: 575, columns: 1 },
                { tag: "576: two", width: 576, columns: 2 },
                { tag: "872: three", width: 872, columns: 3 },
                { tag: "1100: still three", width: 1100, columns: 3 }
            ]
        }
        function test_cardsReflowAtTheColumnWidths(data) {
            const grid = createTemporaryObject(gridComponent, root, { width: data.width, model: [100, 140, 90, 60, 80] })
            frames.drawn(grid)
            compare(grid.columnCount, data.columns)
            const cards = Array.from(grid.children).filter(child => child.height > 0)
            compare(cards.length, 5)
            const cellWidth = (data.width - (data.columns - 1) * 16) / data.columns
            for (const card of cards) compare(card.width, cellWidth)
            // Card i goes to row i div C, column i mod C; rows are as tall as their tallest card.
            const rowHeights = { 1: [100, 140, 90, 60, 80], 2: [140, 90, 80], 3: [140, 80] }[data.columns]
            for (let i = 0; i < cards.length; ++i) {
                const row = Math.floor(i / data.columns)
                let top = 0
                for (let r = 0; r < row; ++r) top += rowHeights[r] + 16
                compare([cards[i].x, cards[i].y], [(i % data.columns) * (cellWidth + 16), top], "card " + i)
            }
        }

        function test_theContentColumnCentresAtMostItsMaximumWidth_data() {
            return [
                { tag: "narrower than the maximum and its margins: fills less 24 a side", width: 500, top: false, bottom: false,
                  x: 24, contentWidth: 452, y: 0, height: 40 },
                { tag: "exactly the maximum and its margins", width: 648, top: true, bottom: false,
                  x: 24, contentWidth: 600, y: 16, height: 56 },
                { tag: "wider: the maximum, centred", width: 1000, top: true, bottom: true,
                  x: 200, contentWidth: 600, y: 16, height: 72 }
            ]
        }
        function test_theContentColumnCentresAtMostItsMaximumWidth(data) {
            const column = createTemporaryObject(columnComponent, root, { width: data.width, height: 500,
                includesTopPadding: data.top, includesBottomPadding: data.bottom })
            const content = findChild(column, "columnContent")
            const place = content.mapToItem(column, 0, 0)
            compare([place.x, place.y, content.width], [data.x, data.y, data.contentWidth])
            // The column adds no vertical stretching: its content keeps its own height at the top.
            compare(content.height, 40)
            compare(column.implicitHeight, data.height)
        }

        function test_theListScrollsPastItsLimit() {
            const region = createTemporaryObject(listComponent, root, { model: [{ height: 60 }, { height: 80 }, { height: 40 }] })
            frames.drawn(region)
            verify(!region.isBounded)
            verify(!findChild(region, "boundedListOverflow").visible)

            region.model = [{ height: 60 }, { height: 80 }, { height: 40 }, { height: 70 }]
            frames.drawn(region)
            verify(region.isBounded)
            tryCompare(region, "viewportHeight", 60 + 80 + 56 + 16)
            const overflow = findChild(region, "boundedListOverflow")
            verify(overflow.visible)
            compare(overflow.item.overflowCount, 1)
            compare(findChild(overflow.item, "overflowText").text, "Scroll for 1 more")
            compare(overflow.item.Accessible.name, "1 more leaks in this list")
        }

        // The line under the list counts the rows below the viewport not wholly in view, and goes
        // once the player has scrolled to the last row (its place kept, so nothing below moves).
        // Nine rows of 60, 8 apart, in a viewport of 196.
        function test_theOverflowLineCountsWhatIsLeftBelow_data() {
            return [
                { tag: "at the top", scroll: "none", shown: true, text: "Scroll for 6 more" },
                { tag: "30 down: the fourth row cut by the bottom edge counts", scroll: "30 down", shown: true,
                  text: "Scroll for 6 more" },
                { tag: "one row down", scroll: "one row", shown: true, text: "Scroll for 5 more" },
                { tag: "three rows down", scroll: "fourth row first", shown: true, text: "Scroll for 3 more" },
                { tag: "at the end", scroll: "wheel to the end", shown: false, text: "" }
            ]
        }
        function test_theOverflowLineCountsWhatIsLeftBelow(data) {
            const rows = []
            for (let i = 0; i < 9; ++i) rows.push({ height: 60 })
            const region = createTemporaryObject(listComponent, root, { model: rows })
            frames.drawn(region)
            const list = findChild(region, "boundedListRows")
            const overflow = findChild(region, "boundedListOverflow")
            const heightBefore = region.implicitHeight
            if (data.scroll === "fourth row first") list.positionViewAtIndex(3, ListView.Beginning)
            if (data.scroll === "30 down") list.contentY = list.originY + 30
            if (data.scroll === "one row") list.contentY = list.originY + 68
            if (data.scroll === "wheel to the end")
                tryVerify(() => {
                    mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
                    return list.atYEnd
                }, 5000, "the wheel scrolls the list to its end")
            tryVerify(() => overflow.visible === data.shown, 2000, "the overflow line follows the scroll")
            if (data.shown) {
                compare(findChild(overflow.item, "overflowText").text, data.text)
                compare(overflow.item.Accessible.name, data.text.replace("Scroll for ", "") + " leaks in this list")
            }
            compare(region.implicitHeight, heightBefore)
        }
    }
}
