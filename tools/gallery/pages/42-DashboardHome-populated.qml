import QtQuick
import OXAPoker

// The dashboard home page in its populated state, composed by the dashboard's presenters for the
// gallery, whole, at the window's width: the hero card's columns side by side at 1200, stacked
// at 760.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    property var renderWidths: [1200, 760]
    implicitWidth: 1200
    implicitHeight: home.implicitHeight + 14

    DashboardHomeView {
        id: home
        width: galleryPage.width
        height: implicitHeight
        page: dashboardSamples.populated
    }
}
