import QtQuick
import OXAPoker

// Two cards side by side when the policy lets two columns fit, `first` above `second`
// otherwise.
UXAdaptiveCardRow {
    id: root

    property Component first: null
    property Component second: null

    Loader { sourceComponent: root.first }
    Loader { sourceComponent: root.second }
}
