import QtQuick
import OXAPoker

// A headline of runs, each in the colour of its tone, all in one font; the runs are joined
// as they are, so presenters put the spaces into them.
Text {
    id: root

    // [{id, text, tone}], tone one of neutral, positive, warning, negative, information.
    property var segments: []
    property font presentationFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)

    function toneColor(tone) {
        return ({
            neutral: AppTheme.textPrimary,
            positive: AppTheme.accent,
            warning: AppTheme.warning,
            negative: AppTheme.danger,
            information: AppTheme.info
        })[tone] || AppTheme.textPrimary
    }
    // Styled text folds runs of blanks into one; all but the last of a run become
    // non-breaking, so every blank shows and lines still break between words.
    function keepSpaces(text) { return text.replace(/ {2,}/g, m => "&nbsp;".repeat(m.length - 1) + " ") }
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }

    font: presentationFont
    wrapMode: Text.Wrap
    // Rich text only to colour the runs; every run's text is escaped, so it shows verbatim.
    textFormat: Text.StyledText
    text: (segments || []).map(s => "<font color=\"" + toneColor(s.tone) + "\">"
                                + keepSpaces(escaped(s.text)) + "</font>").join("")

    Accessible.role: Accessible.Heading
    Accessible.name: (segments || []).map(s => s.text).join("")
}
