import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 300

    Component {
        id: buttonComponent
        UXActionButton { title: "Continue" }
    }
    Component {
        id: iconButtonComponent
        UXIconButton { iconName: "trash-2"; accessibilityLabel: "Delete" }
    }
    Component {
        id: pokerButtonComponent
        UXPokerActionButton { width: 200; pokerAction: "raise" }
    }
    SignalSpy { id: clicks; signalName: "clicked" }

    TestCase {
        name: "Buttons"
        when: windowShown

        function init() { clicks.clear() }

        function test_actionButtonClicksOnlyWhenEnabledAndIdle_data() {
            return [
                { tag: "enabled fires", enabled: true, loading: false, fires: 1, opacity: 1 },
                { tag: "disabled does not fire and is dimmed", enabled: false, loading: false, fires: 0, opacity: 0.6 },
                { tag: "loading does not fire and keeps full opacity", enabled: true, loading: true, fires: 0, opacity: 1 }
            ]
        }
        function test_actionButtonClicksOnlyWhenEnabledAndIdle(data) {
            const button = createTemporaryObject(buttonComponent, root, { isEnabled: data.enabled, isLoading: data.loading })
            clicks.target = button
            mouseClick(button)
            compare(clicks.count, data.fires)
            compare(button.opacity, data.opacity)
            compare(button.Accessible.description, data.loading ? "In progress" : "")
        }

        function test_sizes_data() {
            return [
                { tag: "regular", size: "regular", style: "primary", minHeight: 42 },
                { tag: "compact", size: "compact", style: "primary", minHeight: 34 },
                { tag: "link has no minimum height", size: "regular", style: "link", minHeight: 0 }
            ]
        }
        function test_sizes(data) {
            const button = createTemporaryObject(buttonComponent, root, { size: data.size, style: data.style })
            verify(button.height >= data.minHeight)
            if (data.style === "link") verify(button.height < 34)
        }

        // The ring must show on every style, the primary's accent fill included: read the
        // pixels just inside the edge, focused by Tab and not.
        function test_focusRingShowsOnEveryStyle_data() {
            return ["primary", "secondary", "warm", "ghost", "danger"].map(style => ({ tag: style, style: style }))
        }
        function test_focusRingShowsOnEveryStyle(data) {
            const before = createTemporaryObject(buttonComponent, root, { style: data.style, x: 20, y: 20 })
            const focused = createTemporaryObject(buttonComponent, root, { style: data.style, x: 20, y: 120 })
            focused.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => focused.activeFocus)
            waitForRendering(focused)
            const plain = grabImage(before)
            const ringed = grabImage(focused)
            let differs = 0
            for (let inset = 0; inset <= 4; ++inset) {
                const y = Math.floor(focused.height / 2)
                if (!Qt.colorEqual(plain.pixel(inset, y), ringed.pixel(inset, y))) ++differs
            }
            verify(differs > 0, "the focused " + data.style + " button draws no ring a reader of the screen could see")
        }

        function test_disabledIconButtonDoesNotFire() {
            const button = createTemporaryObject(iconButtonComponent, root, { isEnabled: false })
            clicks.target = button
            mouseClick(button)
            compare(clicks.count, 0)
            compare(button.width, 34)
            compare(button.Accessible.name, "Delete")
        }

        function test_selectedDangerIconButton() {
            const button = createTemporaryObject(iconButtonComponent, root, { style: "danger", isSelected: true })
            compare(button.fillColor, AppTheme.buttonSecondaryFill)
            compare(button.glyphColor, AppTheme.accent)
        }

        function test_pokerActionButton() {
            const button = createTemporaryObject(pokerButtonComponent, root,
                                                 { detail: "to 9 bb", actionState: "correct", compact: true })
            compare(button.Accessible.name, "RAISE")
            compare(button.Accessible.description, "Correct, to 9 bb")
            verify(button.height >= 40)
            clicks.target = button
            button.isEnabled = false
            button.showsDisabledAppearance = false
            mouseClick(button)
            compare(clicks.count, 0)
            compare(button.opacity, 1)
        }
    }
}
