import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [1000, 1440]
    implicitWidth: 1440
    implicitHeight: column.implicitHeight + 360

    QtObject {
        id: signedIn
        property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
        property bool isAdmin: true
        function signOut() {}
    }
    QtObject {
        id: signedOut
        property var user: null
        property bool isAdmin: false
        function signOut() {}
    }

    Column {
        id: column
        width: page.width
        spacing: 16

        NavigationBar {
            width: parent.width
            sessionStore: signedIn
            selectedTab: "dashboard"
            pill: Component {
                Rectangle {
                    implicitWidth: pillText.implicitWidth + 28; implicitHeight: 36; radius: 18
                    color: AppTheme.oxaPillBackground; border.color: AppTheme.oxaPillBorder
                    Text { id: pillText; anchors.centerIn: parent; text: "Ask OXA"; font: PresentationFont.inter(13.5, PresentationFont.medium); color: AppTheme.oxaPillText }
                }
            }
        }
        Text {
            x: 32
            text: "Above: the navigation bar at this window's width (" + page.width + "): " + (page.width - 24 < 1200 ? "compact" : "regular")
                  + ". Below: nobody signed in, Settings chosen from the menu (no tab selected), the account menu open."
            font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted
        }
        NavigationBar {
            width: parent.width
            sessionStore: signedOut
            selectedTab: "settings"
        }
        Item {
            width: parent.width
            height: 44
            HeaderAccountMenu {
                id: menu
                x: parent.width - 80
                displayName: "Ada Lovelace"
                isAdmin: true
                // Opened once the page is in its window.
                Timer { running: true; interval: 50; onTriggered: menu.clicked() }
            }
        }
    }
}
