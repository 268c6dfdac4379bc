import QtQuick
import OXAPoker

// The profile page while its report loads, and with no profile for the scope, built by the
// profile's presenters for the gallery, at a wide and a narrow window.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200, 760]
    implicitWidth: 1200
    implicitHeight: column.implicitHeight + 14

    Column {
        id: column
        width: galleryPage.width
        spacing: 32
        PlayerProfileView { width: parent.width; height: implicitHeight; page: profileSamples.loading }
        PlayerProfileView { width: parent.width; height: implicitHeight; page: profileSamples.empty }
    }
}
