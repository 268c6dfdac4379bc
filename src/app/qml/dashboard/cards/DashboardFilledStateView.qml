import QtQuick
import OXAPoker

// A presentation state view whose populated view is made as tall as the view itself, so a card
// that fills its cell can spread its content (a flexible space pushes its last row to the
// bottom). The populated view still reports its own implicit height, so the card never grows
// from the height it was given.
UXPresentationStateView {
    id: root

    Component.onCompleted: {
        for (let i = 0; i < children.length; ++i)
            if (children[i].objectName === "presentationStatePopulated")
                children[i].height = Qt.binding(() => root.height)
    }
}
