import QtQuick
import OXAPoker

// The app model's active proactive moment as a card, or nothing. Each moment is a card of its
// own (a new one fades and slides in from the top; the old one fades out). Accepting hands the
// moment's command to the account; dismissing only clears the moment.
Item {
    id: root
    objectName: "oxaProactiveMomentBanner"

    // The account shell: `appModel.activeOxaProactiveMoment`, `acceptProactiveMoment()`,
    // `dismissProactiveMoment()`.
    required property QtObject account
    readonly property var moment: account && account.appModel ? account.appModel.activeOxaProactiveMoment : null
    readonly property string momentID: moment ? moment.id : ""

    implicitWidth: 420
    implicitHeight: current ? current.implicitHeight : 0

    property Item current: null

    onMomentIDChanged: {
        if (current) {
            const leaving = current
            current = null
            leaving.leave()
        }
        if (root.moment) current = cardComponent.createObject(root, { moment: root.moment })
    }
    Component.onCompleted: if (root.moment && !current) current = cardComponent.createObject(root, { moment: root.moment })

    Component {
        id: cardComponent
        OxaProactiveMomentCard {
            id: card
            width: root.width
            opacity: 0
            y: -12
            onAccept: root.account.acceptProactiveMoment()
            onDismiss: root.account.dismissProactiveMoment()
            function leave() { leaving.start() }
            Component.onCompleted: entering.start()

            ParallelAnimation {
                id: entering
                NumberAnimation { target: card; property: "opacity"; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                NumberAnimation { target: card; property: "y"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
            }
            SequentialAnimation {
                id: leaving
                NumberAnimation { target: card; property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
                ScriptAction { script: card.destroy() }
            }
        }
    }
}
