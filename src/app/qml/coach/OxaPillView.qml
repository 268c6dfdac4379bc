import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import OXAPoker

// The coach's permanent 44-point control in the navigation bar: the conversation cap (Ctrl+K)
// and a main section that shows how the coach takes part: the "OXA" wordmark in Listen or
// Silent, "Stop" while it reads aloud (Escape), the connecting indicator, or the live waveform
// with mute and leave. The participation popover opens below it. Every control calls one layer
// intent; the pill decides nothing.
Item {
    id: root

    property var coach
    readonly property var pill: coach ? coach.pill : null
    // The current screen's short name, or undefined for none.
    property var screenContextLabel
    property bool hasHelp: false
    property bool reduceMotion: UXMotion.reduceMotion
    // Fixed clock for the waveform and the connecting shine (gallery pages); negative runs.
    property real clockSeconds: -1

    property bool showsParticipationPopover: false
    property bool isPulsing: false
    property bool isCapHovering: false

    readonly property string mode: pill ? pill.mode : "listen"
    readonly property bool showsLiveStyle: pill ? pill.showsLiveStyle : false
    readonly property color accent: pill ? AppTheme[pill.accentToken] : AppTheme.accent
    readonly property bool showsCap: pill ? pill.showsBubbleCap : true
    readonly property real liveSectionWidth: 232

    signal helpRequested()

    function roundedRectPath(w, h, r) {
        return `M ${r} 0 L ${w - r} 0 A ${r} ${r} 0 0 1 ${w} ${r} L ${w} ${h - r} A ${r} ${r} 0 0 1 ${w - r} ${h} `
             + `L ${r} ${h} A ${r} ${r} 0 0 1 0 ${h - r} L 0 ${r} A ${r} ${r} 0 0 1 ${r} 0 Z`
    }

    implicitWidth: row.implicitWidth
    implicitHeight: 44
    width: implicitWidth
    height: 44

    Binding { target: root.pill; property: "screenContextLabel"; value: root.screenContextLabel; when: !!root.pill }
    onShowsParticipationPopoverChanged: showsParticipationPopover ? participationPopup.open() : participationPopup.close()

    // The surface: plain, or lit with the accent's radial glow while live or connecting.
    Rectangle {
        id: surface
        objectName: "pillSurface"
        anchors.fill: parent
        radius: AppTheme.radiusCard
        clip: true
        color: root.showsLiveStyle ? AppTheme.surfaceElevated : AppTheme.oxaPillBackground
        Shape {
            anchors.fill: parent
            visible: root.showsLiveStyle
            ShapePath {
                strokeColor: AppTheme.clear
                fillGradient: RadialGradient {
                    centerX: surface.width * 0.34; centerY: surface.height / 2; centerRadius: 150
                    focalX: centerX; focalY: centerY
                    GradientStop { position: 0; color: AppTheme.alpha(root.accent, 0.28) }
                    GradientStop { position: 0.5; color: AppTheme.alpha(root.accent, 0.06) }
                    GradientStop { position: 1; color: AppTheme.clear }
                }
                PathSvg { path: root.roundedRectPath(surface.width, surface.height, 10) }
            }
        }
    }
    Rectangle {
        objectName: "pillBorder"
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.clear
        border.width: 1
        border.color: root.showsLiveStyle ? AppTheme.alpha(root.accent, 0.34) : AppTheme.alpha(AppTheme.accent, 0.28)
    }

    Row {
        id: row
        height: 44

        // The conversation cap and its divider; when the rail owns the conversation only the
        // shortcut remains.
        Basic.AbstractButton {
            id: capButton
            objectName: "pillCapButton"
            visible: root.showsCap
            width: visible ? 18 + 18 + 18 : 0
            height: 44
            hoverEnabled: true
            background: null
            contentItem: Item {
                UXIcon {
                    anchors.centerIn: parent
                    icon: "message-square"
                    size: AppTheme.iconLarge
                    color: root.pill && root.pill.isPanelPresented ? AppTheme.accent
                         : root.isCapHovering ? AppTheme.textPrimary : AppTheme.textSecondary
                    Behavior on color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
                }
            }
            onHoveredChanged: root.isCapHovering = hovered
            onClicked: root.pill.toggleConversation()
            Basic.ToolTip.visible: hovered
            Basic.ToolTip.text: root.pill ? root.pill.capHelp : ""
            Basic.ToolTip.delay: 600
            Accessible.name: root.pill ? root.pill.capAccessibilityLabel : ""
            Accessible.onPressAction: if (enabled) clicked()

            Basic.Popup {
                id: panelPopup
                objectName: "pillPanelPopover"
                y: capButton.height + 8
                // Kept inside the window: the pill sits at the window's trailing edge.
                margins: AppTheme.spacingCompact
                padding: 0
                visible: !!root.pill && root.pill.isPanelPresented && root.showsCap
                closePolicy: Basic.Popup.CloseOnPressOutsideParent
                background: null
                // The panel keeps its own size; the popover follows it.
                contentItem: Item {
                    implicitWidth: panel.item ? panel.item.width : 0
                    implicitHeight: panel.item ? panel.item.height : 0
                    Loader {
                        id: panel
                        active: panelPopup.visible
                        sourceComponent: OxaConversationPanel {
                            coach: root.coach
                            hasHelp: root.hasHelp
                            onHelpRequested: root.helpRequested()
                        }
                    }
                }
                // Dismissed from outside: the layer closes the conversation. A close that follows
                // the layer (the rail took the conversation, the panel was closed) leaves it alone:
                // asking the layer again from inside that change would re-enter these bindings.
                onClosed: if (root.pill && root.pill.isPanelPresented && root.showsCap) root.pill.closeConversation()
            }
        }
        Rectangle {
            objectName: "pillDivider"
            visible: root.showsCap
            width: 1
            height: 44
            color: AppTheme.alpha(AppTheme.borderStrong, 0.65)
        }

        Loader {
            id: section
            objectName: "pillSection"
            height: 44
            sourceComponent: root.mode === "connecting" ? connectingSection
                           : root.mode === "live" ? liveSection
                           : root.pill && root.pill.isSpeaking ? stopSection : wordmarkSection
        }
    }

    Behavior on implicitWidth {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 420; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
    }

    Shortcut {
        objectName: "pillConversationShortcut"
        sequence: "Ctrl+K"
        enabled: !!root.pill
        onActivated: root.pill.toggleConversation()
    }
    Shortcut {
        objectName: "pillStopShortcut"
        sequence: "Escape"
        enabled: !!root.pill && root.pill.isSpeaking
        onActivated: root.pill.stop()
    }

    // The live pulse: the border breathes between two opacities; none with reduced motion.
    Rectangle {
        id: pulseRing
        objectName: "pillPulseRing"
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.clear
        border.width: 1
        border.color: AppTheme.alpha(root.accent, 0.55)
        visible: !!root.pill && root.pill.pulses && !root.reduceMotion
        opacity: root.isPulsing ? 1 : 0.14 / 0.55
        onVisibleChanged: root.isPulsing = visible
        Component.onCompleted: root.isPulsing = visible
        SequentialAnimation on opacity {
            running: pulseRing.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.14 / 0.55; to: 1; duration: 1400; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1; to: 0.14 / 0.55; duration: 1400; easing.type: Easing.InOutQuad }
        }
    }

    Rectangle {
        objectName: "pillPendingDot"
        visible: root.pill ? root.pill.hasPendingWork : false
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: AppTheme.spacingTiny
        width: 6
        height: 6
        radius: AppTheme.radiusHairline
        color: AppTheme.accent
        HoverHandler { id: dotHover }
        Basic.ToolTip.visible: dotHover.hovered
        Basic.ToolTip.text: root.pill ? root.pill.pendingWorkHelp : ""
    }

    Component {
        id: wordmarkSection
        Basic.AbstractButton {
            objectName: "pillMainButton"
            height: 44
            leftPadding: AppTheme.spacingLoose
            rightPadding: AppTheme.spacingLoose
            hoverEnabled: true
            background: null
            contentItem: Row {
                spacing: AppTheme.spacingSnug
                UXIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.mode === "silent" ? "volume-x" : "volume-2"
                    size: AppTheme.iconLarge
                    color: root.mode === "silent" ? AppTheme.textSecondary : AppTheme.accent
                }
                Text {
                    objectName: "pillTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pill ? root.pill.title : OxaCoachCopy.texts.coachName
                    font.family: PresentationFont.poppins(AppTheme.typeTitle, PresentationFont.semiBold).family
                    font.weight: Font.DemiBold
                    font.pointSize: PresentationFont.poppins(AppTheme.typeTitle, PresentationFont.semiBold).pointSize
                    font.letterSpacing: 0.5
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.82
                    color: AppTheme.textPrimary
                }
            }
            onClicked: root.showsParticipationPopover = true
            Basic.ToolTip.visible: hovered
            Basic.ToolTip.text: root.pill ? root.pill.helpText : ""
            Basic.ToolTip.delay: 600
            Accessible.name: root.pill ? root.pill.accessibilityLabel : ""
            Accessible.onPressAction: if (enabled) clicked()
        }
    }

    Component {
        id: stopSection
        Basic.AbstractButton {
            objectName: "pillStopButton"
            height: 44
            leftPadding: AppTheme.spacingLoose
            rightPadding: AppTheme.spacingLoose
            hoverEnabled: true
            background: null
            contentItem: Row {
                spacing: AppTheme.spacingSnug
                UXIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "circle-x"
                    size: AppTheme.iconLarge
                    color: AppTheme.accent
                }
                Text {
                    objectName: "pillStopTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pill ? root.pill.stopTitle : ""
                    font: PresentationFont.poppins(AppTheme.typeTitle, PresentationFont.semiBold)
                    color: AppTheme.textPrimary
                }
            }
            onClicked: root.pill.stop()
            Basic.ToolTip.visible: hovered
            Basic.ToolTip.text: root.pill ? root.pill.stopHelp : ""
            Basic.ToolTip.delay: 600
            Accessible.name: root.pill ? root.pill.stopAccessibilityLabel : ""
            Accessible.onPressAction: if (enabled) clicked()
        }
    }

    Component {
        id: connectingSection
        Item {
            objectName: "pillConnectingSection"
            width: root.liveSectionWidth
            height: 44
            OxaConnectingIndicator {
                objectName: "pillConnectingIndicator"
                x: 12
                width: parent.width - 12 - 8 - controls.width - 6
                height: 44
                label: root.pill ? root.pill.connectingLabel : ""
                accessibilityLabel: root.pill ? root.pill.connectingAccessibilityLabel : ""
                reduceMotion: root.reduceMotion
                clockSeconds: root.clockSeconds
                // Opens the participation choices, as the pill's other sections do.
                activeFocusOnTab: true
                Keys.onSpacePressed: root.showsParticipationPopover = true
                Keys.onReturnPressed: root.showsParticipationPopover = true
                accessibleRole: Accessible.Button
                Accessible.onPressAction: root.showsParticipationPopover = true
                TapHandler { onTapped: root.showsParticipationPopover = true }
            }
            OxaVoiceControls {
                id: controls
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                showsMute: false
                isMuted: false
                endHelp: root.pill ? root.pill.leaveLiveHelp : ""
                onEnd: root.pill.endLive()
            }
        }
    }

    Component {
        id: liveSection
        Item {
            objectName: "pillLiveSection"
            width: root.liveSectionWidth
            height: 44
            Basic.AbstractButton {
                objectName: "pillWaveformButton"
                x: 12
                width: parent.width - 12 - 8 - liveControls.width - 6
                height: 44
                hoverEnabled: true
                background: null
                contentItem: OxaWaveformView {
                    objectName: "pillWaveform"
                    voiceState: root.pill ? root.pill.voiceVisualState : "idle"
                    inputLevel: root.pill ? root.pill.inputLevel : 0
                    outputLevel: root.pill ? root.pill.outputLevel : 0
                    reduceMotion: root.reduceMotion
                    clockSeconds: root.clockSeconds
                }
                onClicked: root.showsParticipationPopover = true
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: root.pill ? root.pill.helpText : ""
                Basic.ToolTip.delay: 600
                Accessible.name: root.pill ? root.pill.accessibilityLabel : ""
                Accessible.onPressAction: if (enabled) clicked()
            }
            OxaVoiceControls {
                id: liveControls
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                showsMute: true
                isMuted: root.pill ? root.pill.isLiveMuted : false
                muteHelp: root.pill ? root.pill.muteHelp : ""
                endHelp: root.pill ? root.pill.leaveLiveHelp : ""
                onToggleMute: root.pill.toggleLiveMute()
                onEnd: root.pill.endLive()
            }
        }
    }

    Basic.Popup {
        id: participationPopup
        objectName: "pillParticipationPopover"
        y: root.height + 8
        margins: AppTheme.spacingCompact
        padding: 0
        background: null
        // Escape reaches a popup only while it holds the focus.
        focus: true
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
        contentItem: OxaParticipationPopover {
            objectName: "participationPopover"
            pill: root.pill
            onSelected: state => {
                root.showsParticipationPopover = false
                root.pill.setParticipation(state)
            }
        }
        onClosed: root.showsParticipationPopover = false
    }
}
