import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: sheetComponent
        AddPokerAccountSheet {}
    }
    SignalSpy { id: adds; signalName: "add" }
    SignalSpy { id: cancels; signalName: "cancel" }

    TestCase {
        name: "AddPokerAccountSheet"
        when: windowShown

        // Consecutive clicks land apart, so two rows never make a double click.
        property int clickOffset: 0

        function makeSheet(properties) {
            const sheet = createTemporaryObject(sheetComponent, root, Object.assign({
                site: "ggpoker", source: { url: "/home/player/GGPoker/Exports", isSingleFile: false },
                existingLabels: ["Main GG", " Spaced "] }, properties || {}))
            adds.clear()
            adds.target = sheet
            cancels.clear()
            cancels.target = sheet
            return sheet
        }
        function type(sheet, text) {
            const field = findChild(sheet, "accountNameField")
            field.forceActiveFocus()
            field.selectAll()
            if (text.length === 0) field.remove(0, field.length)
            else field.text = text
        }

        function test_opensWithTheFocusInAnEmptyName() {
            const sheet = makeSheet()
            const field = findChild(sheet, "accountNameField")
            tryVerify(() => field.activeFocus)
            compare(field.text, "")
            verify(!findChild(sheet, "addAccountSubmit").isEnabled)
            verify(!findChild(sheet, "accountNameValidation").visible)
            compare(sheet.width, 460)
            compare(sheet.title, "Add GGPoker account")
        }

        function test_namesAndWhatTheyAllow_data() {
            return [
                { tag: "blank", name: "   \n ", enabled: false, message: "" },
                { tag: "a new name, trimmed", name: "  Second GG  ", enabled: true, message: "", added: "Second GG" },
                { tag: "a case-only duplicate", name: "  main gg ", enabled: false,
                  message: "You already have a GGPoker account named main gg. Select it in the list to change its folder." },
                { tag: "a stored label with blanks is compared untrimmed", name: "Spaced", enabled: true, message: "",
                  added: "Spaced" }
            ]
        }
        function test_namesAndWhatTheyAllow(data) {
            const sheet = makeSheet()
            type(sheet, data.name)
            const button = findChild(sheet, "addAccountSubmit")
            compare(button.isEnabled, data.enabled)
            const validation = findChild(sheet, "accountNameValidation")
            compare(validation.visible, data.message.length > 0)
            if (data.message.length > 0) compare(validation.text, data.message)

            // Return in the field submits exactly what the button would.
            keyClick(Qt.Key_Return)
            if (data.added) {
                compare(adds.count, 1)
                compare(adds.signalArguments[0][0], data.added)
                clickOffset = (clickOffset + 9) % 36
                // The click goes where the button is drawn: until the sheet's layout has run,
                // its items still stand on top of each other and the field would take it.
                frames.drawn(sheet)
                mouseClick(button, 6 + clickOffset, button.height / 2)
                compare(adds.count, 2)
            } else {
                compare(adds.count, 0)
            }
        }

        function test_anEmptyLabelListAcceptsEveryName() {
            const sheet = makeSheet({ existingLabels: [] })
            type(sheet, "Main GG")
            verify(findChild(sheet, "addAccountSubmit").isEnabled)
        }

        function test_escapeAndCancelOnlyCancel() {
            const sheet = makeSheet()
            type(sheet, "Fresh")
            keyClick(Qt.Key_Escape)
            compare(cancels.count, 1)
            mouseClick(findChild(sheet, "modalCloseButton"))
            compare(cancels.count, 2)
            compare(findChild(sheet, "modalCloseButton").title, "Cancel")
            compare(adds.count, 0)
        }

        function test_theSourceAndTheSitesTexts_data() {
            return [
                { tag: "a folder on GGPoker", site: "ggpoker", isSingleFile: false, url: "/home/player/GGPoker/Exports",
                  icon: "folder", name: "Exports", placeholder: "Your GGPoker nickname",
                  explanation: "GGPoker exports call you Hero, so OXAPoker cannot read your nickname from the files. This name only tells your accounts apart in OXAPoker." },
                { tag: "a file on CoinPoker", site: "coinpoker", isSingleFile: true, url: "/home/player/coin/hh-2024.txt",
                  icon: "file-text", name: "hh-2024.txt", placeholder: "Your CoinPoker nickname",
                  explanation: "CoinPoker exports call you Hero, so OXAPoker cannot read your nickname from the files. This name only tells your accounts apart in OXAPoker." },
                { tag: "a folder on PokerStars", site: "pokerstars", isSingleFile: false, url: "/home/player/Stars/",
                  icon: "folder", name: "Stars", placeholder: "Your PokerStars screen name",
                  explanation: "Enter the screen name exactly as it appears in your hand histories." }
            ]
        }
        function test_theSourceAndTheSitesTexts(data) {
            const sheet = makeSheet({ site: data.site, source: { url: data.url, isSingleFile: data.isSingleFile } })
            const source = findChild(sheet, "sheetSourceName")
            compare(source.icon, data.icon)
            compare(source.text, data.name)
            compare(findChild(sheet, "sheetSourcePath").text, data.url)
            compare(findChild(sheet, "accountNameField").placeholderText, data.placeholder)
            compare(sheet.presentation.explanation, data.explanation)
        }
    }
}
