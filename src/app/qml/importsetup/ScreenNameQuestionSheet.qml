import QtQuick
import QtQuick.Layouts
import OXAPoker

// The screen-name question as a sheet, where Settings asks it: the question with the sheet's
// "Cancel" beside it, why it is asked, the names found with the proposed one shown, and "Import
// hands". Like the add-account sheet it has one "Cancel", its frame's. Choosing a name is
// reported as `chosen` (the question re-publishes with it); the sheet never closes itself: the
// host ends it by answering or cancelling the question.
UXModalScaffold {
    id: root

    // The import setup's pending question: {detectedHero, availableHeroes, committedHero,
    // message}.
    property var question: null

    signal chosen(string name)
    signal accept()
    signal cancel()

    readonly property var copy: texts.copy

    // At least 460 wide, and wide enough for the question and its close button on one line.
    width: implicitWidth
    height: implicitHeight
    title: copy.screenNameQuestionTitle
    closeLabel: copy.cancel
    minWidth: 460
    contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
    backgroundColor: AppTheme.surfaceElevated
    titleFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
    onClose: root.cancel()

    ImportSetupPanelPresentation { id: texts }

    ColumnLayout {
        spacing: AppTheme.spacingLoose

        UXReadingText {
            objectName: "screenNameSheetMessage"
            Layout.fillWidth: true
            readingStyle: "supporting"
            color: AppTheme.textSecondary
            text: root.question ? root.question.message : ""
        }
        ScreenNamePicker {
            objectName: "screenNameSheetPicker"
            Layout.fillWidth: true
            question: root.question
            label: root.copy.screenNameLabel
            onChosen: name => root.chosen(name)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact
            Item { Layout.fillWidth: true }
            UXActionButton {
                objectName: "screenNameSheetImport"
                title: root.copy.importHands
                style: "primary"
                size: "compact"
                onClicked: root.accept()
            }
        }
    }

    // Return is the default action.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible
        onActivated: root.accept()
    }
}
