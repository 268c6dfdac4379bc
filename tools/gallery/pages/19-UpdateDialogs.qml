import QtQuick
import OXAPoker

// The upgrade prompt raised by the service, over a window of the minimum size.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: 700

    QtObject {
        id: prompt
        property bool isPresented: true
    }
    AppUpgradePromptDialog { prompt: prompt }
}
