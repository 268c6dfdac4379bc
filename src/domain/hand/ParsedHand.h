#pragma once

#include "domain/hand/Card.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/HandPlayer.h"
#include "domain/hand/Position.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/TournamentContext.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// The canonical record of one played hand, seen from the hero. Every field is fixed when the
// parser builds it except `pokerIdentityID`, which the import stamps later. The hero
// properties are computed on demand (statistics evaluate them for every hand of a scope), each
// in a pass or two over `actions`. Amounts are in the hand's unit: money for cash hands, chips
// for tournaments.
struct ParsedHand {
    // How `timestamp` relates to the time the site wrote.
    struct Zoned {
        // `timestamp` is an absolute instant; the site's local time is it shifted by the offset.
        int offsetSeconds = 0;
        std::string abbreviation;
        friend bool operator==(const Zoned&, const Zoned&) = default;
    };
    struct WallClockOnly {
        // No zone is known: `timestamp` holds the site's wall-clock reading as if it were UTC.
        friend bool operator==(const WallClockOnly&, const WallClockOnly&) = default;
    };
    using SourceTimeReference = std::variant<Zoned, WallClockOnly>;

    Uuid id;
    std::optional<PokerIdentityID> pokerIdentityID;
    std::string site;
    std::string handNumber;
    Date timestamp;
    std::optional<int> sourceTimeZoneOffsetSeconds;
    std::optional<std::string> sourceTimeZoneAbbreviation;
    std::string tableName;
    int tableSize = 0;
    std::optional<std::string> currencyCode;
    GameFormat gameFormat = GameFormat::cash;
    std::optional<TournamentContext> tournamentContext;
    Blinds blinds;
    int buttonSeat = 0;
    std::string heroUsername;
    int heroSeat = 0;
    Position heroPosition = Position::unknown;
    std::optional<std::vector<Card>> heroHoleCards;
    std::vector<Card> board;
    Street finalStreet = Street::unknown;
    double pot = 0;
    double rake = 0;
    double heroResult = 0;
    std::vector<HandPlayer> players;
    std::vector<HandAction> actions;

    // Zoned only when both the offset and a non-empty abbreviation are known.
    SourceTimeReference sourceTimeReference() const;

    // Hero actions are those flagged `isHero`.
    // A call, raise or bet before the flop; posts and `allIn`-typed actions do not count.
    bool heroVPIP() const;
    // A raise or bet before the flop.
    bool heroPFR() const;
    // Any preflop action other than posts and `unknown`.
    bool heroHadPreflopDecision() const;
    // Any hero action on the flop (an all-in before the flop does not see it by this rule).
    bool heroSawFlop() const;
    // The index in `actions` of the hero's first flop action when it was a continuation-bet
    // chance: the hero was the last preflop aggressor, not all in, and faced no flop bet.
    std::optional<int> heroCBetOpportunity() const;
    // Whether the hero bet at that chance (false: checked); nullopt without a chance.
    std::optional<bool> heroCBet() const;
    bool heroWentToShowdown() const;
    // What the hero took from the pot, less the return of the hero's own uncalled chips.
    double heroShowdownWinnings() const;
    // Nullopt unless the hero went to showdown; then whether the winnings exceed 1e-6.
    std::optional<bool> heroWonAtShowdown() const;
    // A tournament ante above 0, or any ante post.
    bool hasAnte() const;

    // The smaller of the hero's starting stack and the opponent's (the named one when seated,
    // else the largest other stack), in big blinds; nullopt without a big blind or a seated hero.
    std::optional<double> effectiveStackInBigBlinds(std::optional<std::string_view> opponentName = std::nullopt) const;
    // The smaller of the hero's starting stack and the largest of the other players still in at
    // the action `actionIndex` (dealt in, none of their actions before it a fold), in big blinds;
    // nullopt without a big blind, a seated hero or another seated player still in.
    std::optional<double> effectiveStackInBigBlindsAgainstPlayersIn(int64_t actionIndex) const;

    // The same hand with every position recomputed from the seats and the button.
    ParsedHand withDerivedPositions() const;

    // A hand is its id: two values with the same id are the same hand whatever they hold.
    friend bool operator==(const ParsedHand& a, const ParsedHand& b) { return a.id == b.id; }
};

void to_json(Json& json, const ParsedHand& hand);
void from_json(const Json& json, ParsedHand& hand);

} // namespace oxa
