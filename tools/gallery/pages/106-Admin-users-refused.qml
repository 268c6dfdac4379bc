import QtQuick
import OXAPoker

// The admin tab: the 30-day window with the administrator selected and the refused demotion of the last administrator.
AdminTabView {
    width: 1280
    height: 820
    implicitWidth: 1280
    implicitHeight: 820
    account: null
    loadsOnAppearance: false
    viewModel: adminSamples.usersFailed
}
