import QtQuick
import QtQuick.Layouts
import OXAPoker

// The chrome strip across the top of the main window: a 72-tall rounded bar inset 12 from the
// top and both sides (84 tall in all) with the wordmark, the four main tabs, the owner's
// `pill` and the account menu. Below 1200 of inner width it is `compact`. It reads the user
// and the admin flag from `sessionStore`, hands tab choices and help requests to its owner and
// signs out itself.
Item {
    id: root

    // The session: `user` ({displayName, profileImageURL}, either may be absent; null when
    // nobody is signed in), `isAdmin`, and `signOut()`, which returns at once and ends the
    // session on its own. Whoever places the bar provides it.
    required property var sessionStore
    property string selectedTab: "dashboard"
    property Component pill: null

    signal selectTab(string tab)
    signal openHelp()

    readonly property real innerWidth: width - 24
    // "regular" or "compact"; exactly 1200 is regular.
    readonly property string layoutDensity: innerWidth < 1200 ? "compact" : "regular"
    readonly property bool isCompact: layoutDensity === "compact"
    readonly property var user: sessionStore ? sessionStore.user : null

    implicitWidth: 1224
    implicitHeight: 84

    Rectangle {
        id: bar
        objectName: "navigationBar"
        x: 12
        y: 12
        width: root.innerWidth
        height: 72
        radius: AppTheme.radiusDialog
        color: AppTheme.surface
        clip: true

        RowLayout {
            objectName: "navigationBarRow"
            anchors.fill: parent
            anchors.leftMargin: root.isCompact ? 16 : 22
            anchors.rightMargin: anchors.leftMargin
            spacing: root.isCompact ? 16 : 44

            Item {
                objectName: "navigationWordmark"
                Layout.preferredWidth: root.isCompact ? 170 : 200
                Layout.preferredHeight: root.isCompact ? 23 : 27
                Layout.alignment: Qt.AlignVCenter

                Image {
                    anchors.fill: parent
                    source: "qrc:/images/OXAPokerWordmark.svg"
                    sourceSize: Qt.size(width * 2, height * 2)
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignLeft
                    smooth: true
                }
                Accessible.role: Accessible.Graphic
                Accessible.name: UXVocabulary.productName
            }
            TabBarView {
                objectName: "navigationTabs"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 0
                selectedTab: root.selectedTab
                visibleTabs: ["dashboard", "academy", "play", "profile"]
                layoutDensity: root.layoutDensity
                onSelect: tab => root.selectTab(tab)
            }
            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: AppTheme.spacingComfortable

                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: root.pill !== null
                    visible: active
                    sourceComponent: root.pill
                }
                HeaderAccountMenu {
                    objectName: "navigationAccountMenu"
                    anchors.verticalCenter: parent.verticalCenter
                    displayName: root.user && root.user.displayName !== undefined && root.user.displayName !== null
                                 ? root.user.displayName : undefined
                    profileImageURL: root.user && root.user.profileImageURL ? root.user.profileImageURL : ""
                    isAdmin: root.sessionStore ? root.sessionStore.isAdmin : false
                    onSelectTab: tab => root.selectTab(tab)
                    onOpenHelp: root.openHelp()
                    onSignOut: root.sessionStore.signOut()
                }
            }
        }
    }
}
