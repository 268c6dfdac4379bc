#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// How much markdown a text interprets: inline syntax only (emphasis, strong emphasis,
// strikethrough, code, links), white space and line breaks kept exactly as written; or block
// syntax too.
enum class OxaMarkdownScope { inline_, full };

// One stretch of text in one style, its markup removed. The link is the target as written.
struct OxaTextRun {
    std::string text;
    bool isBold = false;
    bool isItalic = false;
    bool isCode = false;
    bool isStrikethrough = false;
    std::optional<std::string> link;

    friend bool operator==(const OxaTextRun&, const OxaTextRun&) = default;
};

// {"text", "isBold", "isItalic", "isCode", "isStrikethrough"} and "link" when present; a null
// link reads as none.
void to_json(Json& json, const OxaTextRun& run);
void from_json(const Json& json, OxaTextRun& run);

// The coach's replies as styled runs and plain text: pure functions that never fail. The inline
// scope (the conversation's bubbles) is read by this renderer's own inline parser over
// user-perceived characters; the full scope goes through Qt's markdown reader on the view side
// (app/coach/OxaMarkdownFullScope.h). Neighbouring runs never share a style, and no run is empty
// except the one run of an empty text.
namespace OxaMarkdownRenderer {

// The own inline parser: escapes, code spans, links, and the emphasis delimiters "**", "__",
// "~~", "*", "_" (underscores only at word edges). An empty text gives one empty run.
std::vector<OxaTextRun> inlineRuns(std::string_view text);
// The runs' texts joined; in the full scope, paragraphs and bullet items (without their marks)
// each on a line of their own.
std::string flattenedText(std::string_view text, OxaMarkdownScope scope);
// One plain run of the whole text when markdown is not interpreted or the text is empty;
// otherwise the text's inline runs. Also the inline scope's styled text.
std::vector<OxaTextRun> runs(std::string_view text, bool interpretsMarkdown);
// The inline scope's characters, every markup character removed, link targets dropped.
std::string inlinePlainText(std::string_view text);
// What the coach's voice says for a piece of a reply: its inline plain text, without the
// emphasis and code marks left over when a piece ends inside a styled stretch (its partner
// mark lies in another piece) or a mark is never closed. Underscores inside words stay.
std::string speakableText(std::string_view text);
// Adds a run to a list: an empty run is dropped, one styled like the last run joins it.
void appendRun(std::vector<OxaTextRun>& runs, OxaTextRun run);

} // namespace OxaMarkdownRenderer

} // namespace oxa
