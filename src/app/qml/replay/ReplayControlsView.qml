import QtQuick
import QtQuick.Controls
import OXAPoker

// The transport row (previous step, play or pause, next step), the speed selector and the
// step counter over a scrubbing slider. Every control hands its command to the view model,
// which addresses it to the replay; each of the four controls is a coach element. The speed
// selector is a group of options, each a radio button of its own to Tab, Space and a reader.
Column {
    id: root

    // HandReplayViewModel: `controls`, `stepBack()`, `playPause()`, `stepForward()`,
    // `setSpeed(speed)`, `seek(step)`.
    property QtObject viewModel: null

    readonly property var controls: viewModel ? viewModel.controls : null

    spacing: AppTheme.spacingCompact
    leftPadding: AppTheme.spacingRegular
    rightPadding: AppTheme.spacingRegular

    Item {
        width: root.width - root.leftPadding - root.rightPadding
        height: transport.height

        Row {
            id: transport
            objectName: "replayTransportRow"
            spacing: AppTheme.spacingCompact

            Repeater {
                model: ["stepBack", "playPause", "stepForward"]
                delegate: UXIconButton {
                    OxaElementModifier {}
                    required property string modelData
                    readonly property var element: root.controls ? root.controls[modelData] : ({})
                    readonly property string oxaLabel: element.oxaLabel || ""
                    readonly property string oxaRole: element.oxaRole || ""
                    readonly property var oxaCommand: element.oxaCommand || null
                    readonly property string oxaPolicy: element.oxaPolicy || ""
                    readonly property bool oxaAvailable: element.oxaAvailable === true
                    readonly property var oxaFacts: element.oxaFacts || ({})
                    objectName: element.oxaID || modelData
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: element.icon || "play"
                    accessibilityLabel: oxaLabel
                    style: modelData === "playPause" ? "primary" : "secondary"
                    isEnabled: modelData === "playPause" || oxaAvailable
                    onClicked: {
                        if (modelData === "stepBack") root.viewModel.stepBack()
                        else if (modelData === "playPause") root.viewModel.playPause()
                        else root.viewModel.stepForward()
                    }
                }
            }

            Row {
                OxaElementModifier {}
                id: speedSelector
                readonly property var element: root.controls ? root.controls.speedElement : ({})
                readonly property string oxaLabel: element.oxaLabel || ""
                readonly property string oxaRole: element.oxaRole || ""
                readonly property var oxaCommand: element.oxaCommand || null
                readonly property string oxaPolicy: element.oxaPolicy || ""
                readonly property bool oxaAvailable: element.oxaAvailable === true
                readonly property var oxaFacts: element.oxaFacts || ({})
                objectName: element.oxaID || "replaySpeed"
                anchors.verticalCenter: parent.verticalCenter
                width: 180
                Accessible.role: Accessible.Grouping
                Accessible.name: root.controls ? root.controls.speedTitle : ""

                Repeater {
                    model: root.controls ? root.controls.speeds : []
                    delegate: UXPlainButton {
                        id: segment
                        required property string modelData
                        required property int index
                        readonly property bool selected: !!root.controls && root.controls.speed === modelData
                        objectName: "replaySpeedSegment" + modelData
                        width: speedSelector.width / 3
                        height: 30
                        accessibleRole: Accessible.RadioButton
                        // Checked as the chosen speed, never by a click of its own: the speed
                        // follows the replay's state.
                        checked: selected
                        Accessible.checkable: true
                        Accessible.checked: selected
                        // A reader's toggle chooses it as its press does.
                        Accessible.onToggleAction: segment.clicked()
                        onClicked: if (!selected) root.viewModel.setSpeed(modelData)
                        background: Rectangle {
                            radius: AppTheme.radiusSmall
                            color: segment.selected ? AppTheme.buttonSecondaryFill : AppTheme.surfaceRaised
                            border.width: 1
                            border.color: segment.selected ? AppTheme.accentBorder : AppTheme.border
                        }
                        contentItem: Item {
                            Text {
                                anchors.centerIn: parent
                                text: segment.modelData
                                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                color: segment.selected ? AppTheme.accent : AppTheme.textSecondary
                            }
                        }
                    }
                }
            }

        }
        Text {
            id: counter
            objectName: "replayStepCounter"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.controls ? root.controls.stepProgressText : ""
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }

    Slider {
        id: slider
        objectName: "replaySlider"
        width: root.width - root.leftPadding - root.rightPadding
        from: 0
        to: root.controls ? root.controls.sliderMaximum : 1
        stepSize: 1
        value: root.controls ? root.controls.currentIndex : 0
        onMoved: root.viewModel.seek(value)
    }
}
