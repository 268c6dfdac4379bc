import QtQuick
import OXAPoker

// The block of buttons that moves a lesson on: the error line with its "Dismiss", then the
// feedback button, the check form of the open check's kind, or "Continue" on a teaching step.
// Nothing once the lesson is done. Every button but "Dismiss" and "Reset order" hands an app
// command to the view model; each sending control is a coach element. Every control is reached
// by Tab and pressed by a click, Space, Return or a screen reader alike.
Column {
    id: root
    objectName: "academyLessonControls"

    // AcademyLessonViewModel.
    property QtObject viewModel: null
    readonly property var controls: viewModel && viewModel.screen ? (viewModel.screen.controls || ({})) : ({})
    readonly property string mode: controls.mode || "none"
    readonly property var responses: controls.responses || []

    spacing: AppTheme.spacingCompact
    visible: mode !== "none"

    Row {
        objectName: "lessonErrorLine"
        visible: !!root.controls.error
        width: parent.width
        spacing: AppTheme.spacingCompact
        Text {
            objectName: "lessonErrorMessage"
            width: parent.width - (dismiss.visible ? dismiss.width + parent.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: root.controls.error ? root.controls.error.message : ""
            wrapMode: Text.WordWrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.danger
        }
        UXPlainButton {
            id: dismiss
            objectName: "lessonErrorDismiss"
            visible: !!(root.controls.error && root.controls.error.canDismiss)
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.viewModel.dismissError()
            contentItem: Text {
                text: root.controls.error ? root.controls.error.dismissTitle : ""
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: AppTheme.accent
            }
        }
    }

    UXActionButton {
        readonly property var element: root.controls.button ? root.controls.button.element : ({})
        readonly property string oxaLabel: element.oxaLabel || ""
        readonly property string oxaRole: element.oxaRole || ""
        readonly property var oxaCommand: element.oxaCommand || null
        readonly property string oxaPolicy: element.oxaPolicy || ""
        readonly property bool oxaAvailable: element.oxaAvailable === true
        objectName: element.oxaID || "lessonContinueButton"
        visible: root.mode === "feedback" || root.mode === "teach"
        width: parent.width
        title: root.controls.button ? root.controls.button.title : ""
        style: root.controls.button ? root.controls.button.style : "primary"
        iconName: root.controls.button ? root.controls.button.icon : ""
        size: "regular"
        expandsHorizontally: true
        onClicked: root.viewModel.advance()
    }

    Column {
        objectName: "lessonCheckForm"
        visible: root.mode === "check"
        width: parent.width
        spacing: AppTheme.spacingCompact

        UXReadingText {
            objectName: "lessonSelectAllInstruction"
            visible: root.controls.kind === "multiple_selection"
            width: parent.width
            readingStyle: "supporting"
            text: root.controls.instruction || ""
            color: AppTheme.textSecondary
        }
        Repeater {
            model: root.mode === "check" ? root.responses : []
            delegate: Item {
                OxaElementModifier {}
                id: response
                required property var modelData
                readonly property var element: modelData.element || ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                objectName: element.oxaID || ""
                width: parent.width
                implicitHeight: modelData.pokerAction ? pokerButton.implicitHeight
                              : root.controls.kind === "multiple_selection" ? toggle.implicitHeight + 8
                              : responseButton.implicitHeight
                height: implicitHeight

                // Each form's control is named alike, so a press can be aimed at the one shown.
                UXPokerActionButton {
                    id: pokerButton
                    objectName: "lessonResponse"
                    visible: !!response.modelData.pokerAction
                    width: parent.width
                    pokerAction: response.modelData.pokerAction || "fold"
                    actionState: "standard"
                    treatment: "semantic"
                    contentAlignment: "center"
                    isEnabled: true
                    showsDisabledAppearance: true
                    compact: false
                    onClicked: root.viewModel.select(response.modelData.id)
                }
                // A check box: checked while the response is selected.
                UXPlainButton {
                    id: toggle
                    objectName: "lessonResponse"
                    visible: !response.modelData.pokerAction && root.controls.kind === "multiple_selection"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    accessibleRole: Accessible.CheckBox
                    checked: response.modelData.isSelected === true
                    Accessible.checkable: true
                    Accessible.checked: response.modelData.isSelected === true
                    // A reader's toggle selects it as its press does.
                    Accessible.onToggleAction: toggle.clicked()
                    onClicked: root.viewModel.select(response.modelData.id)
                    contentItem: Row {
                        spacing: AppTheme.spacingCompact
                        Rectangle {
                            objectName: "lessonToggleBox"
                            width: 18
                            height: 18
                            radius: AppTheme.radiusTiny
                            color: response.modelData.isSelected ? AppTheme.accent : "transparent"
                            border.width: 1
                            border.color: response.modelData.isSelected ? AppTheme.accent : AppTheme.textMuted
                            UXIcon {
                                anchors.centerIn: parent
                                visible: response.modelData.isSelected
                                icon: "check"
                                size: AppTheme.iconSmall
                                color: AppTheme.background
                            }
                        }
                        UXReadingText {
                            width: response.width - 26
                            readingStyle: "body"
                            text: response.modelData.title
                            color: AppTheme.textPrimary
                        }
                    }
                }
                AcademyResponseButton {
                    id: responseButton
                    objectName: "lessonResponse"
                    visible: !response.modelData.pokerAction && root.controls.kind !== "multiple_selection"
                    width: parent.width
                    title: response.modelData.title
                    selectionIndex: response.modelData.selectionIndex || 0
                    isSelected: response.modelData.isSelected === true
                    accessibilityValue: response.modelData.accessibilityValue || ""
                    onClicked: root.viewModel.select(response.modelData.id)
                }
            }
        }
        Item {
            visible: !!root.controls.submit
            width: parent.width
            height: submit.implicitHeight
            UXPlainButton {
                objectName: "lessonResetOrder"
                visible: !!root.controls.reset
                enabled: !!(root.controls.reset && root.controls.reset.enabled)
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                opacity: enabled ? 1.0 : 0.45
                onClicked: root.viewModel.resetOrder()
                contentItem: Text {
                    text: root.controls.reset ? root.controls.reset.title : ""
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
            }
            UXActionButton {
                id: submit
                readonly property var element: root.controls.submit ? root.controls.submit.element : ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                objectName: element.oxaID || "lessonSubmitButton"
                anchors.right: parent.right
                title: root.controls.submit ? root.controls.submit.title : ""
                style: "primary"
                size: "compact"
                isEnabled: !!(root.controls.submit && root.controls.submit.enabled)
                onClicked: root.viewModel.submit()
            }
        }
    }
}
