import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    readonly property var states: [
        { kind: "loading", content: { icon: "hourglass", title: "Loading your dashboard", message: "This takes a moment on first launch." } },
        { kind: "empty", content: { icon: "file-input", title: "Import your hands", message: "Choose the folder where your poker site writes hand histories." } },
        { kind: "empty", content: { title: "Nothing here yet", message: "A standalone empty state without an icon." } },
        { kind: "forming", content: { icon: "hourglass", title: "Style read still forming", message: "Import 120 more hands for a reliable read." } },
        { kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load progress", message: "The database is busy. Try again in a moment." } },
        { kind: "loading", content: { title: "" } },
        { kind: "error", content: { title: "" } }
    ]

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 16

        Text { text: "State shells: standalone"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Grid {
            columns: 4
            spacing: 16
            Repeater {
                model: page.states.slice(0, 5)
                Rectangle {
                    required property var modelData
                    width: 290; height: 250; color: AppTheme.surface; radius: 8
                    UXPresentationStateView {
                        anchors.fill: parent; anchors.margins: 12
                        presentationState: modelData
                        minHeight: 200
                        actions: Component { UXActionButton { title: "Try again"; style: "secondary"; size: "compact" } }
                    }
                }
            }
            Rectangle {
                width: 290; height: 250; color: AppTheme.surface; radius: 8
                UXPresentationStateView {
                    anchors.fill: parent; anchors.margins: 12
                    presentationState: page.states[1]
                    layout: "leading"
                }
            }
        }
        Text { text: "State shells in cards"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Grid {
            columns: 4
            spacing: 16
            Repeater {
                model: page.states
                UXCard {
                    required property var modelData
                    width: 290
                    title: modelData.kind
                    UXPresentationStateView { presentationState: modelData; minHeight: 300 }
                }
            }
            UXCard {
                width: 290
                title: "populated"
                UXPresentationStateView {
                    presentationState: ({ kind: "populated", value: "The section's own content for a value of 42." })
                    populated: Component { UXReadingText { property var value; readingStyle: "supporting"; text: value || "" } }
                }
            }
        }
    }
}
