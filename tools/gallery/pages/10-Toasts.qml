import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: 420

    AppFeedbackCenter { id: center }

    Column {
        x: 32; y: 32
        spacing: 12
        Text { text: "Toasts over the window's content (top right)"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        UXReadingText { width: 520; readingStyle: "body"; text: "The newest toast is on top; at most three stay. Clicks beside them reach this content." }
    }
    UXToastOverlay { feedbackCenter: center }

    Component.onCompleted: {
        center.show({ tone: "error", title: "Couldn’t switch format", message: "OXAPoker could not switch your analysis to Tournaments.", duration: 0 })
        center.show({ tone: "warning", title: "Folder not found", duration: 0 })
        center.show({ tone: "info", title: "Older toasts were pushed out", duration: 0 })
        center.show({ tone: "success", title: "Imported 12 new hands for RiverRat77", message: "", duration: 0 })
        center.show({ tone: "info", title: "Settings saved", message: "Your text size applies everywhere.", duration: 0 })
    }
}
