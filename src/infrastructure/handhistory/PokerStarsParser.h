#pragma once

#include "infrastructure/handhistory/HandHistoryParser.h"
#include "infrastructure/handhistory/HandHistoryTimestamp.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"

#include <string>
#include <string_view>

namespace oxa {

// Reads PokerStars No Limit Hold'em hand histories, cash games and tournaments. Immutable;
// one instance may parse on any number of threads at once.
//
// Unlike the GGPoker and CoinPoker readers it runs none of the hand validation: a hand is
// accepted whenever its header, seats and hero line read, and the ledger serves only for the
// hero's result.
class PokerStarsParser final : public HandHistoryParser {
public:
    explicit PokerStarsParser(std::string siteName = "PokerStars") : siteName_(std::move(siteName)) {}

    const std::string& siteName() const override { return siteName_; }
    // True when the text begins, after optional white space, with a PokerStars hand start in
    // any letter case.
    bool canParse(std::string_view text) const override;
    CompleteHandText completeHands(std::string_view text) const override;
    HandHistoryParseResult parse(std::string_view text) const override;

    // Reads one hand; throws ParseError.
    ParsedHand parseHand(std::string_view handText, std::string_view siteName) const;
    // The hand's start time from its header line; throws ParseError.
    static PokerStarsParsedTimestamp parseTimestamp(std::string_view headerLine);

    StarsStyleHandTextParser text; // the shared grammar; it has no state

private:
    std::string siteName_;
};

} // namespace oxa
