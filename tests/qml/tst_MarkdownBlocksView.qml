import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 600

    Component {
        id: viewComponent
        UXMarkdownBlocksView { width: 400; emphasisColor: "#87E9A9"; textColor: "#C8CDD0" }
    }

    TestCase {
        name: "UXMarkdownBlocksView"
        when: windowShown

        function shown(view, name) {
            const found = []
            const visit = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible) found.push(child)
                    visit(child)
                }
            }
            visit(view)
            return found.sort((a, b) => a.mapToItem(view, 0, 0).y - b.mapToItem(view, 0, 0).y)
        }
        function plain(textEdit) { return textEdit.getText(0, textEdit.length) }

        function test_paragraphsStackTwelveApart() {
            const view = createTemporaryObject(viewComponent, root, {
                blocks: [{ kind: "paragraph", text: "First." }, { kind: "paragraph", text: "Second." }] })
            tryVerify(() => shown(view, "markdownParagraph").length === 2)
            const texts = shown(view, "markdownParagraph")
            compare(plain(texts[0]), "First.")
            compare(plain(texts[1]), "Second.")
            compare(texts[1].mapToItem(view, 0, 0).y - (texts[0].mapToItem(view, 0, 0).y + texts[0].height), 12)
        }

        function test_inlineMarkdown_data() {
            return [
                { tag: "strong runs take the emphasis colour", text: "Fold **less** often", shows: "Fold less often",
                  emphasised: true },
                { tag: "simple emphasis keeps the text colour", text: "Fold *less* often", shows: "Fold less often",
                  emphasised: false },
                { tag: "unparsable markup is shown as written", text: "Fold **less often", shows: "Fold **less often",
                  emphasised: false },
                { tag: "markup of another kind stays text", text: "a <b>tag</b> & more", shows: "a <b>tag</b> & more",
                  emphasised: false },
            ]
        }
        function test_inlineMarkdown(data) {
            const view = createTemporaryObject(viewComponent, root, { blocks: [{ kind: "paragraph", text: data.text }] })
            tryVerify(() => shown(view, "markdownParagraph").length === 1)
            const text = shown(view, "markdownParagraph")[0]
            compare(plain(text), data.shows)
            compare(text.text.toLowerCase().indexOf("#87e9a9") >= 0, data.emphasised)
            verify(text.readOnly)
            text.selectAll()
            compare(text.selectedText, data.shows)
        }

        function test_bulletsAreInsetGreyAndSkippedByScreenReaders() {
            const view = createTemporaryObject(viewComponent, root, {
                blocks: [{ kind: "bullets", items: ["One", "Two", "Three"] }] })
            tryVerify(() => shown(view, "markdownItem").length === 3)
            const items = shown(view, "markdownItem")
            const bullets = shown(view, "markdownBullet")
            compare(bullets.length, 3)
            compare(items.map(plain), ["One", "Two", "Three"])
            for (let i = 0; i < 3; ++i) {
                compare(bullets[i].color, "#8e9599")
                verify(bullets[i].Accessible.ignored)
                compare(bullets[i].mapToItem(view, 0, 0).x, 4)
                // On the item's first baseline.
                compare(bullets[i].mapToItem(view, 0, bullets[i].baselineOffset).y,
                        items[i].mapToItem(view, 0, items[i].baselineOffset).y)
            }
            compare(items[1].mapToItem(view, 0, 0).y - (items[0].mapToItem(view, 0, 0).y + items[0].height), 6)
        }
    }
}
