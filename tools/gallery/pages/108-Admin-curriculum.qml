import QtQuick
import OXAPoker

// The admin tab: the curriculum pane: a draft just uploaded with its diff, the live version (green border, Export only) and an archived one.
AdminTabView {
    width: 1280
    height: 820
    implicitWidth: 1280
    implicitHeight: 820
    account: null
    loadsOnAppearance: false
    viewModel: adminSamples.curriculum
}
