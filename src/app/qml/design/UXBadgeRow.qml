import QtQuick
import OXAPoker

// Badges (or pills, chips) left to right, wrapping onto further rows when the next one would
// pass the right edge of the measured width; `spacing` between badges and between rows. Each
// row is as tall as its tallest badge; the row is as tall as what the badges cover. The
// `delegate` draws one element of `model` and sees it as `modelData`.
UXBadgeRowLayout {
    id: root

    property alias model: badges.model
    property alias delegate: badges.delegate

    Repeater { id: badges }
}
