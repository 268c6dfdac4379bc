import QtQuick
import QtTest
import OXAPoker

// Reduced motion follows the desktop: the portal's "reduced-motion" where it has it, else
// GNOME's "enable-animations"; with neither, animations are on. Hover colours then change at
// once or over 0.12 seconds.
Item {
    id: root
    width: 600
    height: 300

    Component {
        id: buttonComponent
        UXActionButton { x: 40; y: 40; title: "Save"; style: "secondary"; size: "regular" }
    }

    TestCase {
        name: "ReduceMotion"
        when: windowShown

        function test_followsTheDesktop() {
            compare(UXMotion.reduceMotion, false, "nothing set: animations on")
            compare(UXMotion.hoverDuration, 120)
            const steps = [
                { why: "GNOME turns animations off", group: "org.gnome.desktop.interface", key: "enable-animations",
                  value: false, reduces: true },
                { why: "GNOME turns them on again", group: "org.gnome.desktop.interface", key: "enable-animations",
                  value: true, reduces: false },
                { why: "the portal asks to reduce", group: "org.freedesktop.appearance", key: "reduced-motion",
                  unsigned: 1, reduces: true },
                { why: "GNOME no longer counts beside the portal", group: "org.gnome.desktop.interface",
                  key: "enable-animations", value: true, reduces: true },
                { why: "the portal has no preference", group: "org.freedesktop.appearance", key: "reduced-motion",
                  unsigned: 0, reduces: false }
            ]
            for (const step of steps) {
                if (step.unsigned !== undefined) desktopSettings.changeUnsigned(step.group, step.key, step.unsigned)
                else desktopSettings.change(step.group, step.key, step.value)
                compare(UXMotion.reduceMotion, step.reduces, step.why)
                compare(UXMotion.hoverDuration, step.reduces ? 0 : 120, step.why)
            }
        }

        function test_hoverColourChangesAtOnceWithMotionOff_data() {
            return [
                { tag: "motion on: the colour moves over 0.12 s", reduces: 0, atOnce: false },
                { tag: "motion off: the colour changes at once", reduces: 1, atOnce: true }
            ]
        }
        function test_hoverColourChangesAtOnceWithMotionOff(data) {
            desktopSettings.changeUnsigned("org.freedesktop.appearance", "reduced-motion", data.reduces)
            const button = createTemporaryObject(buttonComponent, root)
            const surface = button.contentItem
            verify(surface, "the button's surface")
            const rest = String(surface.color)
            mouseMove(button, button.width / 2, button.height / 2)
            compare(Qt.colorEqual(surface.color, AppTheme.buttonSecondaryHoverFill), data.atOnce)
            tryVerify(() => Qt.colorEqual(surface.color, AppTheme.buttonSecondaryHoverFill), 1000)
            verify(rest !== String(surface.color), "the hover colour is another")
            desktopSettings.changeUnsigned("org.freedesktop.appearance", "reduced-motion", 0)
        }
    }
}
