import QtQuick
import OXAPoker

// The leak deep-dive page while it loads (only "Back to Dashboard") and after its load failed
// ("Retry", then "Back to Dashboard"), one above the other.
Rectangle {
    id: galleryPage
    color: AppTheme.background
    implicitWidth: 1200
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        width: galleryPage.width
        spacing: 24
        DashboardDeepDiveContentView { width: parent.width; page: deepDiveSamples.loading }
        Rectangle { width: parent.width; height: 1; color: AppTheme.border }
        DashboardDeepDiveContentView { width: parent.width; page: deepDiveSamples.error }
    }
}
