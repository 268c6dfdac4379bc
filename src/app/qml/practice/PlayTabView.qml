import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The Play tab: the practice table while a session is open and the route points at it (a fresh
// table screen for every session), else the Play library: the introduction, the leak-focused
// card when the analysis offers one, the three opponents and the note that practice never
// touches the analysis. Every start is a "start_practice" command.
Rectangle {
    id: root
    objectName: "playTabView"

    // PlayTabViewModel: `library`, `session`, `appear()`, `startPersona(id)`, `startFocused()`.
    property var viewModel: null

    readonly property var library: viewModel ? viewModel.library : null
    readonly property QtObject session: viewModel ? viewModel.session : null

    color: AppTheme.background
    Component.onCompleted: if (viewModel && viewModel.appear) viewModel.appear()

    Repeater {
        model: root.session ? [root.session.activityID] : []
        delegate: PlaySessionView {
            width: root.width
            height: root.height
            viewModel: root.session
        }
    }

    Flickable {
        id: scroller
        objectName: "playLibrary"
        anchors.fill: parent
        visible: root.session === null
        contentWidth: width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: Math.max(24, (scroller.width - width) / 2)
            y: 24
            width: Math.min(1100, scroller.width - 48)
            spacing: AppTheme.spacingWide

            UXScreenHeader {
                objectName: "playLibraryHeader"
                width: parent.width
                icon: "spade"
                label: root.library ? root.library.title : ""
                showsDivider: false
                headerStyle: "library"
                regularMinimumWidth: 720
            }
            Text {
                objectName: "playIntroduction"
                width: parent.width
                text: root.library ? root.library.subtitle : ""
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            Loader {
                width: parent.width
                active: root.library !== null && root.library.focusCard !== null
                visible: active
                sourceComponent: PlayFocusCard {
                    card: root.library.focusCard
                    onStart: root.viewModel.startFocused()
                }
            }
            UXSectionHeader {
                objectName: "playOpponentHeading"
                width: parent.width
                icon: "users"
                title: root.library ? root.library.heading : ""
                headerStyle: "eyebrow"
                helpContent: root.library && root.library.headingHelp ? { overview: root.library.headingHelp } : null
            }
            Column {
                objectName: "playPersonaList"
                width: parent.width
                spacing: 18
                Repeater {
                    model: root.library ? root.library.personas : []
                    delegate: PlayPersonaCard {
                        required property var modelData
                        width: parent.width
                        persona: modelData
                        onStart: root.viewModel.startPersona(modelData.id)
                    }
                }
            }
            UXMetadataLabel {
                objectName: "playIsolationNote"
                width: parent.width
                icon: "shield-off"
                text: root.library ? root.library.isolationNote : ""
                iconColor: AppTheme.textMuted
                textColor: AppTheme.textMuted
            }
        }
    }
}
