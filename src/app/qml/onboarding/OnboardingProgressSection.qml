import QtQuick
import QtQuick.Layouts
import OXAPoker

// The step label ("Step 2 of 5: Choose Your Path"), the progress bar and the step's
// description.
ColumnLayout {
    id: root

    property string stepLabel
    property string stepDescription
    property int position: 1
    property int count: 1

    spacing: AppTheme.spacingRegular

    Text {
        objectName: "stepLabel"
        Layout.fillWidth: true
        text: root.stepLabel
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
        color: AppTheme.textPrimary
    }
    OnboardingProgressBar {
        objectName: "progressBar"
        Layout.fillWidth: true
        position: root.position
        count: root.count
    }
    UXReadingText {
        objectName: "stepDescription"
        Layout.fillWidth: true
        readingStyle: "body"
        color: AppTheme.textSecondary
        text: root.stepDescription
    }
}
