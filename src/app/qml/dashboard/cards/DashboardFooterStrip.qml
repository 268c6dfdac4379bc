import QtQuick
import OXAPoker

// The footer strip: the sentence about the last import and the practice-tool reminder.
Item {
    id: root

    // {lastImportText?}
    property var model: ({})

    objectName: "dashboardFooterStrip"
    implicitWidth: 600
    implicitHeight: 28
}
