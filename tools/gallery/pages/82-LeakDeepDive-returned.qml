import QtQuick
import OXAPoker

// A leak that came back: its review is the primary action, and it has no progress to show, so
// the evidence and plan cards follow the hero directly.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200]
    implicitWidth: 1200
    implicitHeight: page.implicitHeight + 24

    DashboardDeepDiveContentView {
        id: page
        width: galleryPage.width
        page: deepDiveSamples.returned
    }
}
