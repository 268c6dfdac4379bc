import QtQuick
import OXAPoker

// One entry per replay step, scrolling sideways; the current step is green and kept centred.
// Each entry is a flat button read as its step and label: a click, Space, Return or a screen
// reader's press asks to show that step. The keyboard's entry is scrolled into view.
Flickable {
    id: root

    // HandReplayViewModel: `timeline`, `currentIndex`, `seek(step)`.
    property QtObject viewModel: null

    readonly property var entries: viewModel ? viewModel.timeline : []
    readonly property int currentIndex: viewModel ? viewModel.currentIndex : -1

    objectName: "replayActionTimeline"
    implicitHeight: row.implicitHeight
    contentWidth: row.width
    contentHeight: row.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    onCurrentIndexChanged: centreCurrent(true)
    Component.onCompleted: centreCurrent(true)
    // The strip is laid out after it comes on screen: a scroll worked out for another width
    // would leave the current entry half outside.
    onWidthChanged: centreCurrent(false)
    onContentWidthChanged: centreCurrent(false)

    // Scrolls the least that shows the whole entry.
    function reveal(entry) {
        const left = row.x + entry.x, right = left + entry.width
        if (left < contentX) contentX = Math.max(0, left)
        else if (right > contentX + width) contentX = Math.min(contentWidth - width, right - width)
    }

    function centreCurrent(animated) {
        if (currentIndex < 0 || currentIndex >= entries.length || width <= 0) return
        const entry = repeater.itemAt(currentIndex)
        if (!entry) return
        const target = Math.max(0, Math.min(contentWidth - width, row.x + entry.x + entry.width / 2 - width / 2))
        scroll.stop()
        if (!animated) {
            contentX = target
            return
        }
        scroll.to = target
        scroll.restart()
    }

    NumberAnimation {
        id: scroll
        target: root
        property: "contentX"
        duration: 180
        easing.type: Easing.OutCubic
    }

    Row {
        id: row
        spacing: AppTheme.spacingCompact
        leftPadding: AppTheme.spacingRegular
        rightPadding: AppTheme.spacingRegular

        Repeater {
            id: repeater
            model: root.entries.length
            delegate: UXPlainButton {
                id: entry
                required property int index
                readonly property var step: root.entries[index] || ({})
                readonly property bool isCurrent: index === root.currentIndex
                objectName: "replayTimelineEntry" + index
                focusRadius: AppTheme.radiusCard
                focusRingColor: isCurrent ? AppTheme.textPrimary : AppTheme.focusRing
                onClicked: root.viewModel.seek(entry.step.index)
                onActiveFocusChanged: if (activeFocus) root.reveal(entry)

                contentItem: UXInsetSurface {
                    objectName: "replayTimelineSurface"
                    width: 190 + 2 * padding
                    padding: AppTheme.spacingSnug
                    borderColor: entry.isCurrent ? "transparent" : AppTheme.border
                    backgroundColor: entry.isCurrent ? AppTheme.accent : AppTheme.surfaceRaised

                    Column {
                        spacing: AppTheme.spacingTiny
                        Text {
                            text: entry.step.stepText || ""
                            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                            color: entry.isCurrent ? AppTheme.background : AppTheme.textMuted
                        }
                        Text {
                            objectName: "replayTimelineLabel"
                            width: parent.width
                            text: entry.step.label || ""
                            font: PresentationFont.written(AppTheme.typeBody, PresentationFont.regular)
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            color: entry.isCurrent ? AppTheme.alpha(AppTheme.background, 0.85) : AppTheme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
