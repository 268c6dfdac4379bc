import QtQuick
import OXAPoker

// A leak without evidence sessions and without patterns: both cards show their empty messages.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200, 760]
    implicitWidth: 1200
    implicitHeight: page.implicitHeight + 24

    DashboardDeepDiveContentView {
        id: page
        width: galleryPage.width
        page: deepDiveSamples.empty
    }
}
