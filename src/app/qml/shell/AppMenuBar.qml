import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The window's menu bar: one title per menu. A press on a title opens its menu below it and a
// second press closes it; while a menu is open, pointing at another title opens that one. The
// bar keeps no state of its own beyond the menu that is open, so however a menu closed
// (Escape, a chosen item, a press elsewhere) the next press on any title opens its menu.
Control {
    id: bar
    objectName: "menuBar"

    // The menus, in order; each keeps its own title and actions.
    default property list<Menu> menus
    readonly property Menu openMenu: titles.openIndex >= 0 ? menus[titles.openIndex] : null

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    // The window's own menu bar and its menus in the app's dark colours rather than the
    // light default of the controls.
    palette.button: AppTheme.background
    palette.buttonText: AppTheme.textSecondary
    palette.window: AppTheme.surfaceElevated
    palette.windowText: AppTheme.textPrimary
    palette.text: AppTheme.textPrimary
    palette.light: AppTheme.surfaceRaised
    palette.midlight: AppTheme.surfaceRaised
    palette.mid: AppTheme.surfaceRaised
    palette.dark: AppTheme.textSecondary
    palette.highlight: AppTheme.accent
    palette.highlightedText: AppTheme.background

    background: Rectangle { color: AppTheme.background }

    Row {
        id: row

        Repeater {
            id: titles
            // The index of the open menu, or -1.
            property int openIndex: -1

            function show(index) {
                if (openIndex >= 0 && openIndex !== index) bar.menus[openIndex].close()
                const menu = bar.menus[index]
                const title = itemAt(index)
                // Below its title; a press on the title itself is the title's to handle, so the
                // menu closes only on a press outside both.
                menu.parent = title
                menu.x = 0
                menu.y = title.height
                menu.closePolicy = Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                openIndex = index
                menu.open()
            }

            model: bar.menus.length
            delegate: AbstractButton {
                id: title
                required property int index
                readonly property Menu menu: bar.menus[index]
                readonly property bool isOpen: titles.openIndex === index

                objectName: "menuBarTitle_" + index
                text: menu.title
                hoverEnabled: true
                focusPolicy: Qt.NoFocus
                leftPadding: AppTheme.spacingRegular
                rightPadding: AppTheme.spacingRegular
                topPadding: AppTheme.spacingCompact
                bottomPadding: AppTheme.spacingCompact
                contentItem: Text {
                    text: title.text
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeNote, PresentationFont.regular)
                    color: title.isOpen || title.hovered ? AppTheme.textPrimary : AppTheme.textSecondary
                }
                background: Rectangle {
                    color: title.isOpen ? AppTheme.surfaceRaised : AppTheme.clear
                }
                // Read once, as its title; a reader's press opens or closes it as a press does.
                UXSpokenElement { role: Accessible.MenuItem }
                Accessible.onPressAction: title.toggleMenu()

                function toggleMenu() {
                    if (isOpen) menu.close()
                    else titles.show(index)
                }
                onPressed: toggleMenu()
                onHoveredChanged: if (hovered && titles.openIndex >= 0 && !isOpen) titles.show(index)

                Connections {
                    target: title.menu
                    function onAboutToHide() { if (titles.openIndex === title.index) titles.openIndex = -1 }
                }
            }
        }
    }
}
