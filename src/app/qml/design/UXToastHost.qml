import QtQuick
import OXAPoker

// The toasts of one feedback centre, newest on top, right-aligned, 8 apart. Toasts move in
// from the top and fade; the others slide with a spring.
Column {
    id: root

    required property AppFeedbackCenter feedbackCenter

    spacing: AppTheme.spacingCompact

    Repeater {
        model: root.feedbackCenter ? root.feedbackCenter.toasts : []

        UXToastView {
            required property var modelData
            objectName: "toast"
            anchors.right: parent ? parent.right : undefined
            toast: modelData
            onDismissed: root.feedbackCenter.dismiss(modelData.id)

            opacity: 0
            Component.onCompleted: opacity = 1
            Behavior on opacity {
                NumberAnimation { duration: UXMotion.reduceMotion ? 0 : 200 }
            }
        }
    }

    move: Transition {
        SpringAnimation { properties: "y"; spring: 5; damping: 0.5; epsilon: 0.25 }
    }
}
