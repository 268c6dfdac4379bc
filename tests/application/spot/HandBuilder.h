/*
 * Assembles a ParsedHand through chained calls and derives evidence spots from its actions.
 * Players are added first, because act() looks up the acting player's position among those already
 * there; blinds() and act() then append actions in the order called, and spotAt() refers to them
 * by that index. Nothing is checked against poker rules and no stack is reduced, so a test can
 * build whatever sequence it needs.
 */
#pragma once

// A small builder of parsed hands for tests of decision tagging and strategy spots.

#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

// Takes the rank from the first character and the suit from the second, so "Kh" is the king of
// hearts. The text needs both characters; one that is not recognised becomes unknown instead of
// failing.
inline Card card(const char* text) {
    Card c;
    c.rank = rankFromRaw(std::string(1, text[0])).value_or(Rank::unknown);
    c.suit = suitFromRaw(std::string(1, text[1])).value_or(Suit::unknown);
    return c;
}

inline std::vector<Card> cards(std::initializer_list<const char*> texts) {
    std::vector<Card> out;
    for (const char* text : texts) out.push_back(card(text));
    return out;
}

class HandBuilder {
public:
    // The small blind is half the big one. With the default big blind of 1, amounts read directly
    // as big blinds.
    explicit HandBuilder(GameFormat format = GameFormat::cash, double bigBlind = 1) {
        hand_.id = Uuid::random();
        hand_.gameFormat = format;
        hand_.blinds = Blinds{bigBlind / 2, bigBlind};
        hand_.heroUsername = "Hero";
    }

    HandBuilder& player(const std::string& name, Position position, double stack) {
        HandPlayer player;
        player.username = name;
        // Seats are numbered from 1 in the order players are added.
        player.seat = static_cast<int>(hand_.players.size()) + 1;
        player.position = position;
        player.startingStack = stack;
        hand_.players.push_back(player);
        if (name == hand_.heroUsername) hand_.heroPosition = position;
        return *this;
    }

    HandBuilder& heroCards(std::vector<Card> holeCards) {
        hand_.heroHoleCards = std::move(holeCards);
        return *this;
    }

    HandBuilder& act(const std::string& name, ActionType type, std::optional<double> amount = std::nullopt,
                     Street street = Street::preflop) {
        HandAction action;
        action.id = Uuid::random();
        action.street = street;
        action.playerName = name;
        // A name that matches no player leaves the position at its default and raises no error.
        for (const auto& player : hand_.players)
            if (player.username == name) action.position = player.position;
        action.type = type;
        action.amount = amount;
        action.isHero = name == hand_.heroUsername;
        // The flag follows from the action type alone. A raise or bet that puts a player all in
        // needs it set through hand().
        action.isAllIn = type == ActionType::allIn;
        hand_.actions.push_back(action);
        return *this;
    }

    HandBuilder& blinds(const std::string& small, const std::string& big) {
        // Called first, the posts take indexes 0 and 1, so the first voluntary action is index 2.
        act(small, ActionType::postSmallBlind, hand_.blinds.small);
        return act(big, ActionType::postBigBlind, hand_.blinds.big);
    }

    ParsedHand& hand() { return hand_; }

    // The evidence spot of the action at `index`.
    LeakEvidenceSpot spotAt(size_t index, DecisionOpportunityKind kind = DecisionOpportunityKind::unopenedEntry) const {
        // An index past the end throws. The kind is taken as given, and board, pot and villain
        // pressure are left for the caller.
        const HandAction& action = hand_.actions.at(index);
        LeakEvidenceSpot spot;
        spot.handId = hand_.id;
        spot.heroActionId = action.id;
        spot.street = action.street;
        spot.kind = kind;
        spot.heroActionType = action.type;
        spot.heroPosition = hand_.heroPosition;
        if (hand_.heroHoleCards) spot.heroCards = *hand_.heroHoleCards;
        return spot;
    }

private:
    ParsedHand hand_;
};

} // namespace oxa::testing
