import QtQuick
import QtTest
import OXAPoker

// The range gauge is one accessible element: a screen reader hears its description, or its
// caption where it has none, and nothing else of it.
Item {
    id: root
    width: 600
    height: 200

    Component {
        id: gaugeComponent
        UXRangeGauge { width: 400; position: 0.4; rangeLow: 0.25; rangeHigh: 0.55 }
    }

    TestCase {
        name: "UXRangeGauge"
        when: windowShown

        function test_oneAccessibleElement_data() {
            return [
                { tag: "with a description", caption: "22–28%", description: "VPIP 31%, target 22 to 28%",
                  spoken: ["VPIP 31%, target 22 to 28%"] },
                { tag: "without a description: the caption", caption: "22–28%", description: "",
                  spoken: ["22–28%"] }
            ]
        }
        function test_oneAccessibleElement(data) {
            const gauge = createTemporaryObject(gaugeComponent, root, {
                rangeLabel: data.caption, accessibilityDescription: data.description })
            frames.drawn(gauge)
            compare(accessibility.spoken(gauge), data.spoken)
            // The caption is still drawn for the eye.
            compare(findChild(gauge, "rangeGaugeCaption").text, data.caption)
        }
    }
}
