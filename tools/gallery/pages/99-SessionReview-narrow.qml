import QtQuick
import OXAPoker

// The session review page in a narrow window: the header stacks, the tiles wrap to two
// columns and the hand list scrolls inside what is left.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 560
    implicitHeight: 900
    DashboardSessionReviewView {
        x: 16; y: 16
        width: page.width - 32
        height: page.height - 32
        viewModel: sessionReviewSamples.populated
    }
}
