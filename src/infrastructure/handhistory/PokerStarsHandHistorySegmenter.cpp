/*
 * Compiles the hand-start pattern once, on first use, and returns that instance to later callers.
 */
#include "infrastructure/handhistory/PokerStarsHandHistorySegmenter.h"

#include "support/Regex.h"

namespace oxa {

const Regex& PokerStarsHandHistorySegmenter::handStartPattern() {
    static const Regex pattern(R"(^\s*PokerStars(?:\s+Zoom)?\s+Hand\s+#(\d+))", Regex::caseInsensitive);
    return pattern;
}

} // namespace oxa
