import QtQuick
import OXAPoker

// The session review page: Loading, before the hands arrive.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: 860
    DashboardSessionReviewView {
        x: 16; y: 16
        width: page.width - 32
        height: page.height - 32
        viewModel: sessionReviewSamples.loading
    }
}
