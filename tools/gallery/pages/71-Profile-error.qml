import QtQuick
import OXAPoker

// The profile page after a failed load: the hero card's error view above the statistics.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200, 760]
    implicitWidth: 1200
    implicitHeight: view.implicitHeight + 14

    PlayerProfileView { id: view; width: galleryPage.width; height: implicitHeight; page: profileSamples.error }
}
