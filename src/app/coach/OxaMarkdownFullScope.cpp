/*
 * Turns message markdown into styled runs or plain characters, picking the parser by scope. In the
 * full scope both operations load the text into a temporary QTextDocument through one shared
 * reader, so they interpret the same markup alike.
 */
#include "app/coach/OxaMarkdownFullScope.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace oxa::OxaMarkdownRenderer {

namespace {

void readFullScopeMarkdown(QTextDocument& document, std::string_view text) {
    // The size is passed along because a string_view need not end in a null character.
    document.setMarkdown(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                         QTextDocument::MarkdownDialectGitHub);
}

std::vector<OxaTextRun> fullScopeRuns(std::string_view text) {
    QTextDocument document;
    readFullScopeMarkdown(document, text);
    std::vector<OxaTextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The line feed goes before each block but the first, so paragraphs "a" and "b" give
        // "a\nb" with none trailing.
        if (block != document.begin()) appendRun(runs, OxaTextRun{"\n", false, false, false, false, std::nullopt});
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (!part.isValid()) continue;
            const QTextCharFormat format = part.charFormat();
            OxaTextRun run{part.text().toStdString(), format.fontWeight() >= QFont::Bold, format.fontItalic(),
                           format.fontFixedPitch(), format.fontStrikeOut(), std::nullopt};
            if (format.isAnchor()) run.link = format.anchorHref().toStdString();
            appendRun(runs, std::move(run));
        }
    }
    // If parsing leaves no runs, the source text is returned unstyled, so the message does not
    // vanish.
    if (runs.empty()) runs.push_back(OxaTextRun{std::string(text), false, false, false, false, std::nullopt});
    return runs;
}

} // namespace

std::vector<OxaTextRun> attributedText(std::string_view text, bool interpretsMarkdown, OxaMarkdownScope scope) {
    // Text that is not to be interpreted goes to `runs` in either scope and never reaches Qt's
    // reader.
    if (scope == OxaMarkdownScope::inline_ || !interpretsMarkdown) return runs(text, interpretsMarkdown);
    return fullScopeRuns(text);
}

std::string plainText(std::string_view text, OxaMarkdownScope scope) {
    if (scope == OxaMarkdownScope::inline_) return inlinePlainText(text);
    QTextDocument document;
    readFullScopeMarkdown(document, text);
    return document.toPlainText().toStdString();
}

} // namespace oxa::OxaMarkdownRenderer
