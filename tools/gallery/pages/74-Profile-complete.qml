import QtQuick
import OXAPoker

// The populated profile page whose style read is complete: hero, statistics, traits board, growth
// arc, recent changes beside the next move, and the footer; wide and narrow.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200, 760]
    implicitWidth: 1200
    implicitHeight: view.implicitHeight + 14

    PlayerProfileView { id: view; width: galleryPage.width; height: implicitHeight; page: profileSamples.complete }
}
