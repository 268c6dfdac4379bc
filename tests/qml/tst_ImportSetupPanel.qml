import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 1400

    readonly property var stars: ({ id: { rawValue: "0F8FAD5B-D9CB-469F-A165-70867728950E" }, site: "pokerstars",
                                     label: "NitKing", knownExportedNickname: null })
    readonly property var gg: ({ id: { rawValue: "7C9E6679-7425-40DE-944B-E07FC1F90AE7" }, site: "ggpoker",
                                 label: "Main GG", knownExportedNickname: null })
    readonly property var coin: ({ id: { rawValue: "16FD2706-8BAF-433B-82EB-8C7FADA847DA" }, site: "coinpoker",
                                   label: "Coins", knownExportedNickname: null })

    // Stands in for the import setup view model: its published values and its one operation.
    Component {
        id: fakeWorkflowComponent
        QtObject {
            property bool isScanning: false
            property var feedback: null
            property var scanSummary: null
            property var pendingHeroSwitch: null
            property var pendingImportDestinations: []
            property var pendingNewAccount: null
            property var workSource: null
            property var chosenHeroes: []
            function selectDetectedHero(name) {
                chosenHeroes = chosenHeroes.concat([name])
                const question = Object.assign({}, pendingHeroSwitch)
                question.detectedHero = name
                pendingHeroSwitch = question
            }
        }
    }
    Component {
        id: panelComponent
        ImportSetupPanelView { width: 700 }
    }

    SignalSpy { id: chooseDirectory; signalName: "chooseDirectory" }
    SignalSpy { id: destinations; signalName: "continuePendingDestination" }
    SignalSpy { id: heroContinue; signalName: "continuePendingHeroSwitch" }
    SignalSpy { id: heroCancel; signalName: "cancelPendingHeroSwitch" }
    SignalSpy { id: selections; signalName: "selectAccount" }
    SignalSpy { id: scans; signalName: "scanDirectory" }

    TestCase {
        name: "ImportSetupPanelView"
        when: windowShown

        function makePanel(properties, workflowValues) {
            const workflow = createTemporaryObject(fakeWorkflowComponent, root, workflowValues || {})
            const values = Object.assign({ workflow: workflow }, properties || {})
            const panel = createTemporaryObject(panelComponent, root, values)
            for (const spy of [chooseDirectory, destinations, heroContinue, heroCancel, selections, scans]) {
                spy.clear()
                spy.target = panel
            }
            return panel
        }
        function visibleChild(item, name) {
            const child = findChild(item, name)
            verify(child, name)
            return child.visible ? child : null
        }

        function test_onboardingFolderGroup_data() {
            return [
                { tag: "no folder", folder: null, title: "Choose folder…", style: "primary",
                  description: "The folder that holds your personal PokerStars, GGPoker, or CoinPoker hand histories." },
                { tag: "a folder", folder: "/home/player/PokerStars/HandHistory/NitKing", title: "Change folder…",
                  style: "ghost", description: "", name: "NitKing" }
            ]
        }
        function test_onboardingFolderGroup(data) {
            const panel = makePanel({ mode: "onboarding",
                                      draft: { heroUsername: "", handHistoryDirectory: data.folder, pokerIdentity: null,
                                               site: "pokerstars" } })
            compare(findChild(panel, "folderGroup").supportingText, data.description)
            const button = findChild(panel, "folderButton")
            compare(button.title, data.title)
            compare(button.style, data.style)
            verify(button.isEnabled)
            compare(!!visibleChild(panel, "folderName"), !!data.folder)
            if (data.folder) {
                compare(findChild(panel, "folderName").text, data.name)
                compare(findChild(panel, "folderPath").text, data.folder)
            }
            verify(!findChild(panel, "pokerAccountList").visible)
            mouseClick(button)
            compare(chooseDirectory.count, 1)
        }

        function test_scanningDisablesTheFolderButtonAndShowsProgress() {
            const panel = makePanel({ mode: "onboarding" }, { isScanning: true,
                feedback: { tone: "info", title: "Reading hand histories…",
                            message: "Detecting the poker site and the screen names in this folder.",
                            details: [], showsProgress: true } })
            const button = findChild(panel, "folderButton")
            verify(!button.isEnabled)
            verify(button.isLoading)
            verify(findChild(panel, "importFeedback").visible)
            compare(findChild(panel, "importFeedback").model.title, "Reading hand histories…")
        }

        function test_theGreetingNameFieldFollowsItsBinding() {
            let panel = makePanel({ mode: "onboarding" })
            verify(!findChild(panel, "displayNameGroup").visible)
            panel = makePanel({ mode: "onboarding", displayName: "" })
            verify(findChild(panel, "displayNameGroup").visible)
            const field = findChild(panel, "displayNameField")
            compare(field.text, "")
            compare(field.placeholderText, "Your name")
            verify(!field.activeFocus)
        }

        // The choice is the row's own account, also when the list leaves out an entry it cannot
        // show (here the first, which has no id).
        function test_theAccountQuestionListsTheAccountsAndReportsTheChoice() {
            const unshowable = { site: "pokerstars", label: "No id" }
            const panel = makePanel({ mode: "onboarding", draft: { handHistoryDirectory: "/hands", site: "ggpoker" } },
                                    { pendingImportDestinations: [unshowable, root.gg, root.coin] })
            verify(findChild(panel, "accountQuestion").visible)
            verify(!findChild(panel, "folderButton").isEnabled)
            const second = findChild(panel, "destination_16FD2706-8BAF-433B-82EB-8C7FADA847DA")
            verify(second)
            compare(second.title.label, "Coins")
            compare(second.title.siteName, "CoinPoker")
            mouseClick(second)
            compare(destinations.count, 1)
            compare(destinations.signalArguments[0][0], "16FD2706-8BAF-433B-82EB-8C7FADA847DA")
            mouseClick(findChild(panel, "accountQuestionCancel"))
            compare(heroCancel.count, 1)
        }

        // Onboarding asks the screen-name question in the panel.
        function test_theScreenNameQuestionAsksTheWorkflowAndTheHost() {
            const panel = makePanel({ mode: "onboarding" },
                                    { pendingHeroSwitch: { detectedHero: "NitKing", availableHeroes: ["NitKing", "FishFace"],
                                                           committedHero: "NitKing",
                                                           message: "These hands were played as NitKing." } })
            verify(findChild(panel, "screenNameQuestion").visible)
            compare(findChild(panel, "screenNameQuestionMessage").text, "These hands were played as NitKing.")
            const picker = findChild(panel, "screenNamePicker")
            compare(picker.currentText, "NitKing")
            picker.activated(1)
            compare(panel.workflow.chosenHeroes, ["FishFace"])
            compare(picker.currentText, "FishFace")
            verify(!findChild(panel, "folderButton").isEnabled, "busy while the question waits")
            mouseClick(findChild(panel, "importHandsButton"))
            compare(heroContinue.count, 1)
            mouseClick(findChild(panel, "screenNameQuestionCancel"))
            compare(heroCancel.count, 1)
        }

        // Settings asks it in a sheet over the tab: the panel shows no question of its own and
        // sends no one to "the import message below".
        function test_inSettingsTheQuestionIsNotAskedInThePanel() {
            const panel = makePanel({ mode: "settings", accounts: [{ identity: root.stars, folder: "/hands" }],
                                      selectedAccountID: root.stars.id.rawValue },
                                    { pendingHeroSwitch: { detectedHero: "NitKing", availableHeroes: ["NitKing"],
                                                           committedHero: "", message: "Only hands played by that name will be imported." } })
            verify(!findChild(panel, "screenNameQuestion").visible)
            verify(!findChild(panel, "settings.add_poker_account").isEnabled, "busy while the question waits")
            compare(findChild(panel, "accountFolderStatus").text, "Watching for new hands while OXAPoker is open.")
        }

        function test_aPendingNewAccountAloneLeavesEveryActionEnabled() {
            const panel = makePanel({ mode: "onboarding" },
                                    { pendingNewAccount: { site: "ggpoker", url: "/hands", isSingleFile: false } })
            verify(findChild(panel, "folderButton").isEnabled)
            verify(!findChild(panel, "accountQuestion").visible)
            verify(!findChild(panel, "screenNameQuestion").visible)
        }

        function test_feedbackHidesTheLastImportLineUntilItIsCleared() {
            const panel = makePanel({ mode: "settings" },
                                    { feedback: { tone: "success", title: "Hands imported", message: "1 new hand.",
                                                  details: [], showsProgress: false },
                                      scanSummary: { handsImported: 1 } })
            verify(findChild(panel, "importFeedback").visible)
            verify(!findChild(panel, "lastImportLine").visible)
            panel.workflow.feedback = null
            verify(findChild(panel, "lastImportLine").visible)
            compare(findChild(panel, "lastImportLine").text, "Last import: Added 1 hand.")
            panel.workflow.scanSummary = { handsImported: 0 }
            compare(findChild(panel, "lastImportLine").text, "Last import: No new hands were added.")
        }

        // The files that stand refused stay listed in Settings whatever card shows above them,
        // and are not listed twice where that card already lists every one.
        function test_settingsListsTheFilesThatStandRefused_data() {
            const older = "This PokerStars hand-history format (\"PokerStars Game #\u2026\") is older than OXAPoker reads."
            const lines = ["DateIssue1.txt: " + older, "DateIssue2.txt: " + older, "GeneralHand.txt: " + older]
            const card = (details) => ({ tone: "warning", title: "Folder scan complete", message: "Added 4 hands.",
                                         details: details, showsProgress: false })
            return [
                { tag: "after a restart, no card", refused: lines, feedback: null, shown: true,
                  message: "3 files could not be imported." },
                { tag: "one file", refused: lines.slice(0, 1), feedback: null, shown: true,
                  message: "1 file could not be imported." },
                { tag: "the next automatic scan's card, which lists none", refused: lines, feedback: card([]), shown: true,
                  message: "3 files could not be imported." },
                { tag: "the import's own card lists them all", refused: lines, feedback: card(lines), shown: false },
                { tag: "a card listing one of them", refused: lines, feedback: card(lines.slice(1, 2)), shown: true,
                  message: "3 files could not be imported." },
                { tag: "while a scan runs", refused: lines, feedback: null, scanning: true, shown: false },
                { tag: "nothing refused", refused: [], feedback: null, shown: false },
                { tag: "onboarding lists none", refused: lines, feedback: null, mode: "onboarding", shown: false }
            ]
        }
        function test_settingsListsTheFilesThatStandRefused(data) {
            const panel = makePanel({ mode: data.mode || "settings",
                                      draft: { site: "pokerstars", handHistoryDirectory: "/home/player/hands" },
                                      accounts: [{ identity: root.stars, folder: "/home/player/hands" }],
                                      selectedAccountID: root.stars.id.rawValue, refusedFiles: data.refused },
                                    { feedback: data.feedback, isScanning: data.scanning === true })
            frames.drawn(panel)
            const list = findChild(panel, "refusedFiles")
            compare(list.visible, data.shown)
            if (!data.shown) return
            verify(list.height > 0)
            compare(findChild(list, "inlineFeedbackMessage").text, data.message)
            const details = findChild(list, "inlineFeedbackDetails")
            verify(details.visible, "the files are listed without a press")
            const shownLines = []
            for (let index = 0; index < details.children.length; ++index) {
                const child = details.children[index]
                if (child.objectName === "inlineFeedbackDetailLine") shownLines.push(child.text)
            }
            compare(shownLines, data.refused.map(line => "- " + line))
        }

        function test_settingsFolderStatusByFeedbackAndSite_data() {
            return [
                { tag: "warning on PokerStars", tone: "warning", site: "pokerstars",
                  status: "Watching for new hands while OXAPoker is open." },
                { tag: "error", tone: "error", site: "pokerstars", status: "Review the import message below." },
                { tag: "nothing on GGPoker", tone: "", site: "ggpoker",
                  status: "Watching for newly downloaded exports while OXAPoker is open." },
                // A card speaks of its own folder only.
                { tag: "an error of this folder's scan", tone: "error", site: "pokerstars",
                  work: { url: "/home/player/hands", isSingleFile: false }, status: "Review the import message below." },
                { tag: "an error of a folder being added", tone: "error", site: "pokerstars",
                  work: { url: "/home/player/new-account", isSingleFile: false },
                  status: "Watching for new hands while OXAPoker is open." },
                { tag: "an error of a chosen file", tone: "error", site: "pokerstars",
                  work: { url: "/home/player/hands/one.txt", isSingleFile: true },
                  status: "Watching for new hands while OXAPoker is open." }
            ]
        }
        function test_settingsFolderStatusByFeedbackAndSite(data) {
            const feedback = data.tone ? { tone: data.tone, title: "t", message: "m", details: [], showsProgress: false } : null
            const panel = makePanel({ mode: "settings", draft: { site: data.site, handHistoryDirectory: "/home/player/hands" },
                                      accounts: [{ identity: root.stars, folder: "/home/player/hands" }],
                                      selectedAccountID: root.stars.id.rawValue },
                                    { feedback: feedback, workSource: data.work || null })
            compare(findChild(panel, "accountFolderStatus").text, data.status)
        }
    }
}
