import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// A command button: an optional icon (or the busy indicator while loading) and the title on
// a surface of the button's style and size. Disabled while not enabled or loading; drawn at
// 0.6 opacity only when not enabled. No pressed look of its own.
T.AbstractButton {
    id: root

    property string title
    // "primary", "secondary", "warm", "ghost", "link" or "danger".
    property string style: "primary"
    // "regular" or "compact".
    property string size: "regular"
    // An icon name of the vocabulary, or "" for none. (`icon` is the button template's own.)
    property string iconName: ""
    property bool isEnabled: true
    property bool isLoading: false
    property bool expandsHorizontally: false

    enabled: isEnabled && !isLoading
    opacity: isEnabled ? 1 : 0.6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    Layout.fillWidth: expandsHorizontally

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    contentItem: UXActionButtonSurface {
        id: surface
        style: root.style
        size: root.size
        isHovered: root.hovered
        isFocused: root.visualFocus
        expandsHorizontally: root.expandsHorizontally

        Row {
            spacing: 9

            UXActivityIndicator {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isLoading
                running: root.isLoading
                size: AppTheme.iconStandard
                color: surface.foregroundColor
            }
            UXIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isLoading && root.iconName.length > 0
                icon: root.iconName
                size: 15
                color: surface.foregroundColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                color: surface.foregroundColor
                font: root.size === "compact" ? PresentationFont.inter(AppTheme.typeDetail, PresentationFont.medium)
                                              : PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.semiBold)
            }
        }
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: isLoading ? UXVocabulary.inProgress : ""
    // The template lists a reader's press without running it (Qt 6.4): it runs here.
    Accessible.onPressAction: if (enabled) clicked()

    // A coach element while on screen, when it is described as one (an element id as its
    // objectName and an oxaLabel); otherwise nothing.
    OxaElementModifier {}
}
