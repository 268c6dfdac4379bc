import QtQuick
import QtQuick.Layouts
import OXAPoker

// Names a new poker account before it is made: the folder or file its hands come from, the
// name field with the site's explanation, the duplicate-name message and "Add account". The
// presentation is worked out again on every keystroke and on every submission; the sheet never
// closes itself: the host ends it in its `add` and `cancel` handlers.
UXModalScaffold {
    id: root

    // The detected site's stored value.
    property string site: "pokerstars"
    // {url, isSingleFile}.
    property var source: ({ url: "", isSingleFile: false })
    // The labels the new name must not repeat (the site's accounts).
    property var existingLabels: []

    // The trimmed name, at most once per submission.
    signal add(string name)
    signal cancel()

    readonly property var presentation: sheet.presentation
    readonly property alias nameField: nameField

    function submit() {
        const name = sheet.submission()
        if (name.length > 0) root.add(name)
    }

    width: 460
    height: implicitHeight
    title: presentation.title
    closeLabel: sheet.copy.cancel
    minWidth: 460
    contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
    backgroundColor: AppTheme.surfaceElevated
    titleFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
    onClose: root.cancel()

    Component.onCompleted: nameField.forceActiveFocus()

    AddPokerAccountSheetPresentation {
        id: sheet
        site: root.site
        name: nameField.text
        existingLabels: root.existingLabels
        source: root.source
    }

    ColumnLayout {
        spacing: AppTheme.spacingLoose

        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingTiny
            UXMetadataLabel {
                objectName: "sheetSourceName"
                icon: sheet.isSingleFile ? "file-text" : "folder"
                text: sheet.sourceName
                iconColor: AppTheme.textMuted
                textColor: AppTheme.textPrimary
            }
            UXReadingText {
                objectName: "sheetSourcePath"
                Layout.fillWidth: true
                readingStyle: "supporting"
                color: AppTheme.textMuted
                text: sheet.sourcePath
            }
        }

        UXFieldGroup {
            Layout.fillWidth: true
            label: sheet.copy.accountName
            supportingText: root.presentation.explanation

            ColumnLayout {
                spacing: AppTheme.spacingCompact
                UXTextFieldStyle {
                    id: nameField
                    objectName: "accountNameField"
                    Layout.fillWidth: true
                    placeholderText: root.presentation.placeholder
                    onAccepted: root.submit()
                }
                Text {
                    objectName: "accountNameValidation"
                    visible: !!root.presentation.validationMessage
                    Layout.fillWidth: true
                    text: root.presentation.validationMessage || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.warning
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact
            Item { Layout.fillWidth: true }
            UXActionButton {
                objectName: "addAccountSubmit"
                title: sheet.copy.addAccount
                style: "primary"
                size: "compact"
                isEnabled: sheet.canAdd
                onClicked: root.submit()
            }
        }
    }

    // Return anywhere in the sheet is the default action, as in the name field.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && !nameField.activeFocus
        onActivated: root.submit()
    }
}
