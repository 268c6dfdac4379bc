import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: 640
        spacing: 14

        Text { text: "Inline feedback"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        UXInlineFeedback { width: parent.width; model: ({ tone: "info", title: "Scanning your folder", message: "New hands are imported as they appear.", details: [], showsProgress: false }) }
        UXInlineFeedback { width: parent.width; dismissible: true; model: ({ tone: "success", title: "Imported 212 new hands", message: "Your dashboard is up to date.", details: [], showsProgress: false }) }
        UXInlineFeedback { width: parent.width; model: ({ tone: "warning", title: "Some files were skipped", message: "2 files could not be read.", details: ["HH20240101.txt: not a hand history", "HH20240102.txt: empty"], showsProgress: false }) }
        UXInlineFeedback {
            width: parent.width; dismissible: true; showsDetails: true
            model: ({ tone: "error", title: "Import failed", message: "OXAPoker couldn’t read 9 files.", showsProgress: false,
                      details: ["a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt", "h.txt", "i.txt"] })
        }
        UXInlineFeedback { width: parent.width; model: ({ tone: "info", title: "Importing", message: "Reading 4 of 12 files…", details: [], showsProgress: true }) }

        Text { text: "Shortcut recorder"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        UXShortcutRecorder {
            width: parent.width
            shortcut: ({ isEnabled: true, usesControl: true, usesOption: true, usesCommand: false, usesShift: false, key: "space" })
        }
        UXShortcutRecorder {
            id: recording
            width: parent.width
            shortcut: ({ isEnabled: false, usesControl: false, usesOption: false, usesCommand: false, usesShift: false, key: "space" })
            Component.onCompleted: controller.startRecording()
            Component.onDestruction: controller.stopRecording(false)
        }
    }
}
