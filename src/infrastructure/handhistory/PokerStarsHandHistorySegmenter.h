#pragma once

namespace oxa {

class Regex;

// Where PokerStars hands start. One compiled pattern serves the hand splitting, the parser's
// canParse and its complete-hand text.
struct PokerStarsHandHistorySegmenter {
    // "^\s*PokerStars(?:\s+Zoom)?\s+Hand\s+#(\d+)", any letter case; "^" anchors at the start
    // of the text searched (a line, or a file's first line), not at every line.
    static const Regex& handStartPattern();
};

} // namespace oxa
