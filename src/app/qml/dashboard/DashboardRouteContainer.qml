import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The frame of every page of the dashboard tab: the page takes the tab's whole width, pinned
// to the top-left; with scrolling on it scrolls vertically (indicators shown) and ends with 14
// points of space, with scrolling off it gets the tab's full height and must fit. The frame
// draws nothing of its own. A page is made a slice per frame: the home page takes the window's
// thread longer than a frame to make at once.
Item {
    id: root

    property bool allowsVerticalScroll: true
    property Component content: null

    // The two forms are separate: switching replaces one with the other.
    Loader {
        anchors.fill: parent
        sourceComponent: root.allowsVerticalScroll ? scrolling : fixed
    }

    Component {
        id: scrolling
        Flickable {
            objectName: "routeScroll"
            clip: true
            contentWidth: width
            contentHeight: page.height + 14
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Loader {
                id: page
                objectName: "routePage"
                width: parent.width
                asynchronous: true
                sourceComponent: root.content
            }
        }
    }
    Component {
        id: fixed
        Loader {
            objectName: "routePage"
            asynchronous: true
            sourceComponent: root.content
        }
    }
}
