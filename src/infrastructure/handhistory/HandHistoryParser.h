#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "domain/hand/ParsedHand.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class Regex;

// What one hand-history file gave: the hands read and one error line per hand that failed,
// both in file order.
struct HandHistoryParseResult {
    std::vector<ParsedHand> hands;
    std::vector<std::string> errors;
};

// The contract of every site parser. Implementations are immutable and may be used from any
// number of threads at once.
class HandHistoryParser {
public:
    virtual ~HandHistoryParser() = default;

    // The site's display name, written into every hand's `site`.
    virtual const std::string& siteName() const = 0;
    // Whether the text starts with this site's hand start.
    virtual bool canParse(std::string_view text) const = 0;
    // The hands of the text but a last one still being written (no total pot yet).
    virtual CompleteHandText completeHands(std::string_view text) const = 0;
    std::string completeHandText(std::string_view text) const { return completeHands(text).text; }
    // Throws ParseError when the file holds no hand, no hole cards, or no hand that reads.
    virtual HandHistoryParseResult parse(std::string_view text) const = 0;

    // Reads one hand text; throws to reject the hand.
    using HandReader = std::function<ParsedHand(std::string_view handText, std::string_view siteName)>;

    // How strict the file's hole-card check is: PokerStars asks only for a line starting
    // "Dealt to "; GGPoker and CoinPoker also want a "[" on it.
    enum class HoleCardCheck { dealtToPrefix, dealtToPrefixWithBracket };

    // The per-file driver every site runs: cuts the text into hands at `handStart`, refuses a
    // file without hands or without hole cards, reads every hand with `readHand`, and turns
    // each failing hand into "Hand N (header): description". A hand without its total pot
    // after its summary fails as incomplete, one cut off by the next hand's start saying so; a
    // reader that refuses it first gives its own reason. A hand whose start line is damaged
    // stays inside the hand before it; its own summary gives it away, and it fails as a hand
    // that could not be read. A file in which no hand reads
    // throws invalidFormat with the first of those lines. `handStartMarker`: see
    // StarsStyleHandTextParser::splitHands.
    static HandHistoryParseResult parseFile(std::string_view text, const Regex& handStart, std::string_view siteName,
                                            HoleCardCheck holeCardCheck, const HandReader& readHand,
                                            std::string_view handStartMarker = {});
};

} // namespace oxa
