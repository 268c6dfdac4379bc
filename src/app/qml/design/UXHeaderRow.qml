import QtQuick
import QtQuick.Layouts

// A row of header items, centred vertically when `inline`, aligned to the top when
// `stacked`. Items take the row's choice with `Layout.alignment: parent.itemAlignment`.
RowLayout {
    // "inline" or "stacked".
    property string arrangement: "inline"

    readonly property int itemAlignment: arrangement === "stacked" ? Qt.AlignTop : Qt.AlignVCenter
}
