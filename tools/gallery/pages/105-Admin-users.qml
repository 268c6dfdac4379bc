import QtQuick
import OXAPoker

// The admin tab: the users pane with the first user selected and the timeline of their last events (a hosted request in blue), at the 7-day window.
AdminTabView {
    width: 1280
    height: 820
    implicitWidth: 1280
    implicitHeight: 820
    account: null
    loadsOnAppearance: false
    viewModel: adminSamples.users
}
