#pragma once

#include "domain/hand/ParsedHand.h"
#include "infrastructure/handhistory/HandHistoryParser.h"
#include "infrastructure/handhistory/HandHistoryTimeZone.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Reads GGPoker No Limit Hold'em hand histories, cash games and tournaments, and accepts a
// hand only when its streets, seats, cards and chip accounting all check out. GGPoker headers
// carry no zone: the start time is taken as UTC and no zone is recorded. Immutable; one
// instance may parse on any number of threads at once.
class GGPokerParser final : public HandHistoryParser {
public:
    // What a tournament header's "Level5(100/200(30))" says.
    struct TournamentLevel {
        std::string level;
        double smallBlind = 0;
        double bigBlind = 0;
        std::optional<double> ante;
        friend bool operator==(const TournamentLevel&, const TournamentLevel&) = default;
    };

    // The part of a hand that the checked Stars-style body gives, for GGPoker and CoinPoker.
    struct ValidatedBody {
        int buttonSeat = 0;
        std::string heroUsername;
        int heroSeat = 0;
        Position heroPosition = Position::unknown;
        std::vector<Card> heroHoleCards;
        std::vector<HandPlayer> players;
        std::vector<HandAction> actions;
        std::vector<Card> board;
        Street finalStreet = Street::preflop;
        double pot = 0;
        double rake = 0;
        double heroResult = 0;
    };

    explicit GGPokerParser(std::string siteName = "GGPoker") : siteName_(std::move(siteName)) {}

    const std::string& siteName() const override { return siteName_; }
    // True when the text begins, after optional white space, with a GGPoker hand start in any
    // letter case.
    bool canParse(std::string_view text) const override;
    CompleteHandText completeHands(std::string_view text) const override;
    HandHistoryParseResult parse(std::string_view text) const override;

    // Reads one hand; throws ParseError.
    ParsedHand parseHand(std::string_view handText, std::string_view siteName) const;
    // The last "Level…(small/big(ante))" group of a tournament header; throws ParseError.
    static TournamentLevel parseTournamentLevel(std::string_view headerLine);
    // The currency code of a cash header's blinds; throws ParseError.
    static std::string parseCashCurrency(std::string_view headerLine);

    // The checked body of a hand from its seats on: button, hero, positions, players, actions,
    // board, pot and rake, with the card checks and the chip accounting. `seats` comes from
    // StarsStyleHandValidation::parseSeats. Throws ParseError.
    static ValidatedBody validatedBody(const StarsStyleHandLines& lines, const StarsStyleSeatMap& seats,
                                       int declaredButtonSeat, double bigBlind, bool isTournament,
                                       const std::vector<std::string>& allowedDeductionLabels);

    // "^\s*Poker\s+Hand\s+#([A-Za-z0-9]+):" in any letter case, anchored at the start of the
    // text searched; group 1 is the hand number.
    static const Regex& handStartPattern();
    // The header time as UTC, shared by every hand.
    static const HandHistoryTimestampFormatter& timestampFormatter();

    StarsStyleHandTextParser text; // the shared grammar; it has no state

private:
    std::string siteName_;
};

// A decimal integer of ASCII digits that fits an int; none otherwise.
std::optional<int> handHistoryDecimalInteger(std::string_view digits);

} // namespace oxa
