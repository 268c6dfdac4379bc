import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    // Stands in for the account shell and its app model.
    Component {
        id: accountComponent
        QtObject {
            property QtObject appModel: QtObject { property var activeOxaProactiveMoment: null }
            property int accepts: 0
            property int dismissals: 0
            function acceptProactiveMoment() { accepts += 1; appModel.activeOxaProactiveMoment = null }
            function dismissProactiveMoment() { dismissals += 1; appModel.activeOxaProactiveMoment = null }
        }
    }
    Component {
        id: bannerComponent
        OxaProactiveMomentBanner { width: 420 }
    }

    function moment(id, title) {
        return { id: id, title: title, message: "You imported 12 new hands. Want a quick read on them?",
                 primaryActionTitle: "Open dashboard" }
    }

    TestCase {
        name: "ProactiveMomentBanner"
        when: windowShown

        function cardsOf(banner) {
            const cards = []
            for (let i = 0; i < banner.children.length; ++i)
                if (banner.children[i].objectName === "oxaProactiveMomentCard") cards.push(banner.children[i])
            return cards
        }

        function test_withoutAMomentNothingShows() {
            const account = createTemporaryObject(accountComponent, root)
            const banner = createTemporaryObject(bannerComponent, root, { account: account })
            compare(cardsOf(banner).length, 0)
            compare(banner.implicitHeight, 0)
        }

        function test_theCardShowsTheMoment() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.activeOxaProactiveMoment = moment("A", "Fresh hands are in")
            const banner = createTemporaryObject(bannerComponent, root, { account: account })
            compare(findChild(banner, "oxaProactiveMomentTitle").text, "Fresh hands are in")
            compare(findChild(banner, "oxaProactiveMomentMessage").text,
                    "You imported 12 new hands. Want a quick read on them?")
            compare(findChild(banner, "oxaProactiveMomentAccept").title, "Open dashboard")
            compare(findChild(banner, "oxaProactiveMomentNotNow").title, "Not now")
            compare(findChild(banner, "oxaProactiveMomentClose").accessibilityLabel, "Dismiss OXA suggestion")
        }

        function test_bothWaysOfDismissingOnlyDismiss_data() {
            return [ { tag: "close button", button: "oxaProactiveMomentClose" },
                     { tag: "not now", button: "oxaProactiveMomentNotNow" } ]
        }
        function test_bothWaysOfDismissingOnlyDismiss(data) {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.activeOxaProactiveMoment = moment("A", "Fresh hands are in")
            const banner = createTemporaryObject(bannerComponent, root, { account: account })
            mouseClick(findChild(banner, data.button))
            compare(account.dismissals, 1)
            compare(account.accepts, 0)
            tryCompare(banner, "implicitHeight", 0)
        }

        function test_acceptingHandsTheMomentToTheAccount() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.activeOxaProactiveMoment = moment("A", "Fresh hands are in")
            const banner = createTemporaryObject(bannerComponent, root, { account: account })
            mouseClick(findChild(banner, "oxaProactiveMomentAccept"))
            compare(account.accepts, 1)
            compare(account.dismissals, 0)
        }

        function test_aNewMomentReplacesTheShownCard() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.activeOxaProactiveMoment = moment("A", "First")
            const banner = createTemporaryObject(bannerComponent, root, { account: account })
            const first = banner.current
            account.appModel.activeOxaProactiveMoment = moment("B", "Second")
            verify(banner.current !== first)
            compare(banner.current.moment.title, "Second")
            // The old card fades out and goes; the new one fades in.
            tryCompare(banner.current, "opacity", 1)
            tryVerify(() => cardsOf(banner).length === 1)
        }

        function test_theActionsStackWhenTheCardIsNarrow_data() {
            return [ { tag: "wide", width: 420, stacked: false }, { tag: "narrow", width: 200, stacked: true } ]
        }
        function test_theActionsStackWhenTheCardIsNarrow(data) {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.activeOxaProactiveMoment = moment("A", "Fresh hands are in")
            const banner = createTemporaryObject(bannerComponent, root, { account: account, width: data.width })
            compare(banner.current.actionsStacked, data.stacked)
            const accept = findChild(banner, "oxaProactiveMomentAccept")
            const notNow = findChild(banner, "oxaProactiveMomentNotNow")
            if (data.stacked) verify(notNow.y > accept.y)
            else compare(notNow.y, accept.y)
        }
    }
}
