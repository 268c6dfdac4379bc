import QtQuick
import QtTest
import OXAPoker

// The practice focus both ways: from one snapshot, the dashboard's Play card promises a focus
// exactly when the Play page offers one, and names the same leak.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: cardComponent
        DashboardPlayCard { width: 520 }
    }
    Component {
        id: tabComponent
        PlayTabView { width: 1100; height: 900 }
    }

    TestCase {
        name: "PracticeFocus"
        when: windowShown

        function test_theCardPromisesWhatThePlayPageOffers_data() {
            return [
                { tag: "a limping leak on enough spots", kind: "sound", badge: "Practices your top leak",
                  leak: "Name preflop.limping_preflop", note: "",
                  page: "Train My Biggest Leak: Name preflop.limping_preflop" },
                { tag: "the top leak awaits its retest: the next leak", kind: "retest",
                  badge: "Top leak you can practice", leak: "Name cbet.cbet_too_rarely",
                  note: "Your top leak is Name preflop.limping_preflop; no current opponent practices that spot.",
                  page: "Top Leak You Can Practice: Name cbet.cbet_too_rarely" },
                { tag: "too few spots: no focus on either", kind: "weak", badge: null, leak: null, note: "", page: null }
            ]
        }
        function test_theCardPromisesWhatThePlayPageOffers(data) {
            practiceFocusScript.use(data.kind)
            const card = createTemporaryObject(cardComponent, root, { model: practiceFocusScript.playCard })
            const tab = createTemporaryObject(tabComponent, root, { viewModel: practiceFocusScript.tab })
            frames.drawn(card)
            frames.drawn(tab)

            const badge = findChild(card, "playFocusBadge")
            const focus = findChild(card, "playFocus")
            const offered = findChild(tab, "play.focus.card")
            if (data.badge === null) {
                verify(!badge || !badge.visible, "no badge on the card")
                verify(!focus.visible, "no focus on the card")
                verify(!offered, "no focus card on the Play page")
                compare(findChild(tab, "playOpponentHeading").title, "Choose your opponent")
                return
            }
            verify(badge && badge.visible)
            compare(badge.text, data.badge)
            verify(focus.visible && focus.height > 0)
            compare(findChild(card, "playFocusLeak").text, data.leak)
            compare(findChild(card, "playFocusNote").text, data.note)
            verify(offered, "the Play page offers the focus the card promises")
            compare(offered.oxaLabel, data.page)
        }
    }
}
