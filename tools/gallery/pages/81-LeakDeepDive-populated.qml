import QtQuick
import OXAPoker

// The leak deep-dive page finished, built by its presenters, with the progress card whose two
// markers share a date (two label rows): wide (evidence and plan side by side) and narrow.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1440, 760]
    implicitWidth: 1440
    implicitHeight: page.implicitHeight + 24

    DashboardDeepDiveContentView {
        id: page
        width: galleryPage.width
        page: deepDiveSamples.populated
    }
}
