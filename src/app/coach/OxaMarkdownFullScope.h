#pragma once

#include "application/coach/channel/OxaMarkdownRenderer.h"

#include <string>
#include <string_view>
#include <vector>

// The renderer's two scope-taking operations. The inline scope goes through the renderer's own
// parser, since Qt's markdown reader cannot read inline syntax alone with white space kept; the
// full scope goes through Qt's reader (GitHub dialect), which recovers from malformed input.
namespace oxa::OxaMarkdownRenderer {

// The styled text of a message: the whole text unstyled when markdown is not interpreted. In the
// full scope, blocks are separated by a line feed.
std::vector<OxaTextRun> attributedText(std::string_view text, bool interpretsMarkdown, OxaMarkdownScope scope);
// The characters of the styled text: markup removed, link targets dropped, link texts kept.
std::string plainText(std::string_view text, OxaMarkdownScope scope);

} // namespace oxa::OxaMarkdownRenderer
