import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The frame of full-window step-by-step flows: a centred column of width
// max(320, min(W − 48, maxContentWidth)) that scrolls, a footer of the same width pinned
// under it, and a dark backdrop of a picture, a scrim, a gradient and a blurred accent glow.
// The content and footer components read the column width from `columnWidth`.
Item {
    id: root

    property real maxContentWidth: 980
    property real topPadding: 0
    property real bottomPadding: 0
    // Qt.AlignTop lets the content start at the top; any other value centres short content on
    // the whole layout's height.
    property int contentVerticalAlignment: Qt.AlignTop
    property Component content: null
    property Component footer: null

    readonly property real columnWidth: Math.max(320, Math.min(width - 48, maxContentWidth))

    // Back to the column's top, as a new page of the flow opens.
    function scrollToTop() { scroller.contentItem.contentY = 0 }

    // Backdrop, furthest back first.
    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }
    Item {
        anchors.fill: parent
        clip: true
        Image {
            width: root.width * 1.18
            height: root.height * 1.08
            x: (root.width - width) / 2
            y: (root.height - height) / 2 + 18
            source: "qrc:/images/OnboardingBackground.png"
            fillMode: Image.Stretch
            smooth: true
        }
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.fullscreenScrim
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.fullscreenGradientTop }
            GradientStop { position: 0.5; color: AppTheme.fullscreenGradientMiddle }
            GradientStop { position: 1; color: AppTheme.fullscreenGradientBottom }
        }
    }
    Item {
        anchors.fill: parent
        clip: true
        // The accent glow: a 520-point circle blurred by 120, 120 below the centre.
        UXSoftShadow {
            width: 520
            height: 520
            x: (root.width - width) / 2
            y: (root.height - height) / 2 + 120
            blur: 240
            cornerRadius: 260
            color: AppTheme.fullscreenGlow
        }
    }

    Basic.ScrollView {
        id: scroller
        objectName: "fullscreenFlowScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footerArea.top
        contentWidth: availableWidth
        Basic.ScrollBar.vertical.policy: Basic.ScrollBar.AlwaysOff
        Basic.ScrollBar.horizontal.policy: Basic.ScrollBar.AlwaysOff

        Item {
            width: scroller.availableWidth
            implicitHeight: root.contentVerticalAlignment === Qt.AlignTop
                            ? contentLoader.implicitHeight + root.topPadding + root.bottomPadding
                            : Math.max(root.height, contentLoader.implicitHeight + root.topPadding + root.bottomPadding)

            Loader {
                id: contentLoader
                objectName: "fullscreenFlowContent"
                width: root.columnWidth
                x: (parent.width - width) / 2
                y: root.contentVerticalAlignment === Qt.AlignTop
                   ? root.topPadding
                   : root.contentVerticalAlignment === Qt.AlignBottom
                     ? parent.height - root.bottomPadding - implicitHeight
                     : root.topPadding + (parent.height - root.topPadding - root.bottomPadding - implicitHeight) / 2
                sourceComponent: root.content
            }
        }
    }
    // A fade over the bottom of the scrolling area; it takes no clicks.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: scroller.bottom
        height: 24
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.alpha(AppTheme.background, 0) }
            GradientStop { position: 1; color: AppTheme.alpha(AppTheme.background, 0.85) }
        }
    }
    Rectangle {
        id: footerArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: footerLoader.implicitHeight
        color: AppTheme.alpha(AppTheme.background, 0.85)

        Loader {
            id: footerLoader
            objectName: "fullscreenFlowFooter"
            width: root.columnWidth
            x: (parent.width - width) / 2
            sourceComponent: root.footer
        }
    }
}
