import QtQuick
import QtQuick.Layouts
import OXAPoker

// The choice of path: two cards side by side, importing real hands on the left and learning
// first on the right. Each card's button hands its intent to `choosePath`.
RowLayout {
    id: root

    // [{intent, icon, eyebrow, title, message, action}], left card first.
    property var cards: []

    signal choosePath(string intent)

    spacing: AppTheme.spacingComfortable

    Repeater {
        model: root.cards
        delegate: OnboardingIntentCard {
            required property var modelData
            objectName: "intentCard_" + modelData.intent
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            icon: modelData.icon
            eyebrow: modelData.eyebrow
            headline: modelData.title
            message: modelData.message
            actionTitle: modelData.action
            onChosen: root.choosePath(modelData.intent)
        }
    }
}
