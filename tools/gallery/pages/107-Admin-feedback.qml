import QtQuick
import OXAPoker

// The admin tab: the feedback queue: a bug report with its build and a feature request without one.
AdminTabView {
    width: 1280
    height: 820
    implicitWidth: 1280
    implicitHeight: 820
    account: null
    loadsOnAppearance: false
    viewModel: adminSamples.feedback
}
