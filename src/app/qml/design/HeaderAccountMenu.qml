import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import OXAPoker

// The round account picture at the end of the navigation bar. Clicking it opens the account
// menu: the user's name (dimmed) over Settings, Admin for administrators, Help Center and
// Sign out. The menu runs nothing itself; each entry calls back its owner. The picture loads
// asynchronously from an https address; while it loads, when it fails or without one, the
// person glyph stands in.
T.AbstractButton {
    id: root

    // The user's display name, or undefined for none (an empty name still heads the menu).
    property var displayName: undefined
    // An https address of the user's picture, or "" for none.
    property string profileImageURL: ""
    property bool isAdmin: false

    signal selectTab(string tab)
    signal openHelp()
    signal signOut()

    readonly property bool isHovering: hovered
    readonly property bool hasDisplayName: displayName !== undefined && displayName !== null
    readonly property var menuItems: UXVocabulary.accountMenuItems(isAdmin)
    readonly property bool isMenuOpen: menu.opened

    function perform(item) {
        if (item.tab.length > 0) selectTab(item.tab)
        else if (item.id === "helpCenter") openHelp()
        else if (item.id === "signOut") signOut()
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: 44
    implicitHeight: 44
    // Only the circle reacts, not the corners of its square.
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.width / 2, dy = point.y - root.height / 2
            return dx * dx + dy * dy <= (root.width / 2) * (root.width / 2)
        }
    }
    onClicked: menu.opened ? menu.close() : menu.open()

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.hovered ? AppTheme.surfaceHover : AppTheme.accountAvatarBackground
            Behavior on color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
        }
        UXIcon {
            objectName: "accountFallbackIcon"
            anchors.centerIn: parent
            visible: avatar.status !== "ready"
            icon: "user-round"
            size: 22
            color: root.hovered ? AppTheme.textPrimary : AppTheme.textSecondary
        }
        UXAvatarImage {
            id: avatar
            objectName: "accountAvatar"
            anchors.fill: parent
            source: root.profileImageURL
            visible: status === "ready"
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 1
            border.color: root.hovered ? AppTheme.borderEmphasis : AppTheme.borderStrong
            Behavior on border.color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.color: AppTheme.focusRing
            border.width: 2
            visible: root.visualFocus
        }
    }
    contentItem: Item {}

    Basic.ToolTip.visible: hovered && !menu.opened
    Basic.ToolTip.delay: 800
    Basic.ToolTip.text: UXVocabulary.account
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: UXVocabulary.account
    Accessible.onPressAction: if (enabled) clicked()

    Basic.Menu {
        id: menu
        objectName: "accountMenu"
        y: root.height + 6
        x: root.width - width
        margins: AppTheme.spacingCompact
        padding: AppTheme.spacingSmall
        width: 220

        background: Rectangle {
            implicitWidth: 220
            radius: AppTheme.radiusCard
            color: AppTheme.surfaceRaised
            border.width: 1
            border.color: AppTheme.borderStrong
        }

        Basic.MenuItem {
            id: nameEntry
            objectName: "accountMenuName"
            visible: root.hasDisplayName
            height: visible ? implicitHeight : 0
            enabled: false
            text: root.hasDisplayName ? String(root.displayName) : ""
            contentItem: Text {
                leftPadding: AppTheme.spacingSnug
                text: nameEntry.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font: PresentationFont.written(AppTheme.typeDetail, PresentationFont.medium)
                color: AppTheme.textMuted
            }
            background: Item { implicitHeight: 32 }
        }
        Basic.MenuSeparator {
            visible: root.hasDisplayName
            height: visible ? implicitHeight : 0
            contentItem: Rectangle { implicitHeight: 1; color: AppTheme.border }
        }
        Basic.MenuSeparator {
            contentItem: Rectangle { implicitHeight: 1; color: AppTheme.border }
        }
        // The entries, from the vocabulary: Sign out goes after the rule above, the others
        // before it, in their order.
        Instantiator {
            model: root.menuItems
            delegate: Basic.MenuItem {
                id: item
                required property var modelData
                readonly property bool isDestructive: modelData.isDestructive
                objectName: "accountMenu_" + modelData.id
                implicitHeight: 34
                text: modelData.title
                onTriggered: root.perform(modelData)
                contentItem: Row {
                    leftPadding: AppTheme.spacingSnug
                    spacing: AppTheme.spacingSnug
                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: item.modelData.icon
                        size: AppTheme.iconStandard
                        color: item.isDestructive ? AppTheme.danger : AppTheme.textSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.text
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                        color: item.isDestructive ? AppTheme.danger : AppTheme.textPrimary
                    }
                }
                background: Rectangle {
                    implicitWidth: 200
                    radius: AppTheme.radiusSmall
                    color: item.highlighted ? AppTheme.surfaceHover : "transparent"
                }
            }
            onObjectAdded: (index, object) => object.isDestructive ? menu.addItem(object) : menu.insertItem(2 + index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
