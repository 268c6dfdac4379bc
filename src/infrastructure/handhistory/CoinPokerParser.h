#pragma once

#include "domain/hand/Card.h"
#include "domain/hand/ParsedHand.h"
#include "infrastructure/handhistory/HandHistoryParser.h"
#include "infrastructure/handhistory/HandHistoryTimeZone.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Reads CoinPoker No Limit Hold'em hand histories: cash games in USDT and tournaments in
// chips. CoinPoker writes all-ins and returned bets as "ALLIN 5" and "RETURN 3"; those lines
// are rewritten into the Stars-style form, street by street, before the shared grammar and the
// checks of the GGPoker reader see the hand. Splash pots and straddles are refused. Immutable;
// one instance may parse on any number of threads at once.
class CoinPokerParser final : public HandHistoryParser {
public:
    // What a hand's header line says.
    struct Header {
        std::string handNumber;
        Blinds blinds;                          // both above 0
        std::optional<double> ante;             // a third blinds part
        std::optional<std::string> currencyCode; // absent when the blinds carry no sign
        Date timestamp;
        std::optional<std::string> zoneLabel;   // as written after the time
        std::optional<int> zoneOffsetSeconds;   // when the label resolved to a zone
    };

    // One piece of the header's blinds text.
    struct BlindPart {
        std::optional<std::string> currencySign;
        double amount = 0;
        friend bool operator==(const BlindPart&, const BlindPart&) = default;
    };

    explicit CoinPokerParser(std::string siteName = "CoinPoker") : siteName_(std::move(siteName)) {}

    const std::string& siteName() const override { return siteName_; }
    // True when the text begins, after optional white space, with a CoinPoker hand start in
    // any letter case.
    bool canParse(std::string_view text) const override;
    CompleteHandText completeHands(std::string_view text) const override;
    HandHistoryParseResult parse(std::string_view text) const override;

    // Reads one hand; throws ParseError.
    ParsedHand parseHand(std::string_view handText, std::string_view siteName) const;
    static Header parseHeader(std::string_view headerLine);
    static BlindPart parseBlindPart(std::string_view text);
    // The hand's lines with ALLIN, RETURN and "posts auto big blind" in the Stars-style form;
    // the summary is left as it is. Throws ParseError for an unreadable ALLIN or RETURN amount.
    static std::vector<std::string> normalizeActionLines(const StarsStyleHandLines& lines,
                                                         const StarsStyleSeatMap& seats);
    // Follows what one player has put in on the current street, and the most anyone has.
    static void trackStreetContribution(std::string_view actionText, const std::string& playerName,
                                        std::map<std::string, double, std::less<>>& contributions,
                                        double& highestContribution);

    // "^\s*CoinPoker\s+Hand\s+#(\d+):" in any letter case, anchored at the start of the text
    // searched.
    static const Regex& handStartPattern();
    // The header time as UTC, before any zone label is applied.
    static const HandHistoryTimestampFormatter& timestampFormatter();

    StarsStyleHandTextParser text; // the shared grammar; it has no state

private:
    std::string siteName_;
};

} // namespace oxa
