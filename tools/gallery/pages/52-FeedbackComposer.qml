import QtQuick
import OXAPoker

// The feedback composer: empty, refusing a too-short text, and after the service refused a
// submission.
Rectangle {
    color: AppTheme.background
    implicitWidth: 820
    implicitHeight: 1860

    FeedbackComposerView { x: 20; y: 20; width: 780; height: 580 }
    FeedbackComposerView {
        x: 20; y: 630; width: 780; height: 580
        Component.onCompleted: { model.message = "Too short"; model.submit() }
    }
    FeedbackComposerView {
        x: 20; y: 1240; width: 780; height: 600
        Component.onCompleted: {
            model.category = "bug_report"
            model.message = "The replay skips the river card when the hand went all in on the turn."
            model.submit()
        }
    }
}
