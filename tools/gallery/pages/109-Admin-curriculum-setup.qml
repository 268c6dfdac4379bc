import QtQuick
import OXAPoker

// The admin tab: the curriculum pane with no live version (the setup notice) and an upload refused by a curriculum rule.
AdminTabView {
    width: 1280
    height: 820
    implicitWidth: 1280
    implicitHeight: 820
    account: null
    loadsOnAppearance: false
    viewModel: adminSamples.setup
}
