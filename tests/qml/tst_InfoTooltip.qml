import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 800
    height: 700

    Component {
        id: tooltipComponent
        UXInfoTooltip { x: 300; y: 40 }
    }
    SignalSpy { id: requests; target: UXCommandPort; signalName: "commandRequested" }

    TestCase {
        name: "UXInfoTooltip"
        when: windowShown

        function longText() {
            const sentences = []
            for (let i = 0; i < 30; ++i) sentences.push("Sentence " + i + " of a long explanation that wraps over many lines.")
            return sentences.join(" ")
        }
        function open(content) {
            const tooltip = createTemporaryObject(tooltipComponent, root, { content: content })
            mouseClick(findChild(tooltip, "infoTooltipButton"))
            const popover = findChild(tooltip, "infoTooltipPopover")
            tryCompare(popover, "opened", true)
            return tooltip
        }

        function test_activatingTogglesThePopoverAndItsLabel() {
            const tooltip = createTemporaryObject(tooltipComponent, root, { content: { overview: "Short." } })
            const button = findChild(tooltip, "infoTooltipButton")
            compare(tooltip.width, 20)
            compare(button.Accessible.name, "Show help")
            compare(button.Accessible.description, "Opens a short explanation. Activate again to close.")
            mouseClick(button)
            verify(tooltip.isPopoverPresented)
            compare(button.Accessible.name, "Hide help")
            mouseClick(button)
            verify(!tooltip.isPopoverPresented)
            tryCompare(findChild(tooltip, "infoTooltipPopover"), "visible", false)
            compare(button.Accessible.name, "Show help")
        }

        function test_theTextRegionStaysWithinItsCap_data() {
            return [
                { tag: "one line: exactly as tall as the line", overview: "A short explanation.", capped: false },
                { tag: "a long explanation: 180 and scrolling", overview: longText(), capped: true }
            ]
        }
        function test_theTextRegionStaysWithinItsCap(data) {
            const tooltip = open({ overview: data.overview })
            const body = findChild(tooltip, "infoTooltipPopover").contentItem
            compare(body.width, 292)
            const region = findChild(body, "tooltipTextRegion")
            const text = findChild(body, "tooltipText")
            compare(region.width, 268)
            compare(text.text, data.overview)
            if (data.capped) {
                verify(text.implicitHeight > 180)
                compare(region.height, 180)
                verify(findChild(body, "tooltipScrollIndicator").visible)
            } else {
                verify(text.implicitHeight < 40)
                compare(region.height, text.implicitHeight)
            }
        }

        function test_learnMoreClosesThePopoverThenAsksForTheTopic() {
            const tooltip = open({ overview: "How the dashboard reads your hands.", topicID: "dashboard-overview" })
            const popover = findChild(tooltip, "infoTooltipPopover")
            const link = findChild(popover.contentItem, "tooltipLearnMore")
            verify(link.visible)
            compare(link.contentItem.text, "Learn more")
            requests.clear()
            mouseClick(link)
            verify(!tooltip.isPopoverPresented)
            // The link's action has returned before the request goes out.
            compare(requests.count, 0)
            tryCompare(requests, "count", 1)
            compare(requests.signalArguments[0][0], "open_help_topic")
            compare(JSON.parse(requests.signalArguments[0][1]), { topicID: "dashboard-overview" })
            tryCompare(popover, "visible", false)
        }

        function test_hoveringOpensNothing() {
            const tooltip = createTemporaryObject(tooltipComponent, root, { content: { overview: "Short." } })
            const button = findChild(tooltip, "infoTooltipButton")
            mouseMove(button, 10, 10)
            tryCompare(tooltip, "isHovered", true)
            frames.drawn(tooltip)
            verify(!tooltip.isPopoverPresented)
            verify(!findChild(tooltip, "infoTooltipPopover").visible)
            mouseMove(root, 5, 5)
            tryCompare(tooltip, "isHovered", false)
        }

        function test_noTopicNoLink() {
            const tooltip = open({ overview: "Only an explanation." })
            verify(!findChild(findChild(tooltip, "infoTooltipPopover").contentItem, "tooltipLearnMore").visible)
        }

        function test_escapeAndHidingClose() {
            const tooltip = open({ overview: "Short." })
            keyClick(Qt.Key_Escape)
            tryCompare(tooltip, "isPopoverPresented", false)
            mouseClick(findChild(tooltip, "infoTooltipButton"))
            verify(tooltip.isPopoverPresented)
            tooltip.visible = false
            verify(!tooltip.isPopoverPresented)
        }
    }
}
