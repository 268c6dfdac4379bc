/*
 * Collects a hand through chained calls that edit one ParsedHand and return the same builder.
 * Order matters: players must be seated before blinds or actions are added, because both look
 * names and positions up in the seat list. Actions are stored in call order, and that order is
 * their index. No betting rules are applied, so a test may skip streets, leave out amounts or let
 * players stay silent. sixMax does the usual opening steps and hands back a builder ready for the
 * first voluntary action.
 */
#pragma once

// Builds small authored hands for the analysis tests: seat players, post blinds, then act
// street by street. The player named "Hero" is the hero.

#include "domain/hand/ParsedHand.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

class AnalysisHandBuilder {
public:
    // The small blind is half the big blind: 2 gives blinds of 1 and 2, and 0 makes both posts
    // zero.
    explicit AnalysisHandBuilder(double bigBlind = 1) {
        hand_.id = Uuid::random();
        hand_.blinds = Blinds{bigBlind / 2, bigBlind};
        hand_.heroUsername = "Hero";
        // Stays at river whatever actions or board are added; only finalStreet() changes it.
        hand_.finalStreet = Street::river;
    }

    AnalysisHandBuilder& seat(const std::string& name, Position position, double stack = 100) {
        HandPlayer player;
        player.username = name;
        // Seat numbers start at 1 and follow the order of the calls.
        player.seat = static_cast<int>(hand_.players.size()) + 1;
        player.position = position;
        player.startingStack = stack;
        hand_.players.push_back(player);
        // This is the only place the hero's position is set, so a hand needs a player seated under
        // the hero's name to have one.
        if (name == hand_.heroUsername) hand_.heroPosition = position;
        return *this;
    }

    // Posts the blinds of the players seated SB and BB.
    AnalysisHandBuilder& blinds() {
        // Two passes keep the small blind's post ahead of the big blind's, whatever order the
        // players were seated in. A position nobody holds posts nothing.
        for (const auto& player : hand_.players) {
            if (player.position == Position::sb) act(Street::preflop, player.username, ActionType::postSmallBlind, hand_.blinds.small);
        }
        for (const auto& player : hand_.players) {
            if (player.position == Position::bb) act(Street::preflop, player.username, ActionType::postBigBlind, hand_.blinds.big);
        }
        return *this;
    }

    AnalysisHandBuilder& act(Street street, const std::string& name, ActionType type,
                             std::optional<double> amount = std::nullopt, bool allIn = false) {
        HandAction action;
        action.id = Uuid::random();
        action.street = street;
        action.playerName = name;
        // A name that is not seated still gets its action, but the position keeps its default
        // value.
        for (const auto& player : hand_.players)
            if (player.username == name) action.position = player.position;
        action.type = type;
        action.amount = amount;
        // The all-in type sets the flag by itself; the argument is for a call, bet or raise that
        // takes the rest of the stack.
        action.isAllIn = allIn || type == ActionType::allIn;
        action.isHero = name == hand_.heroUsername;
        hand_.actions.push_back(action);
        return *this;
    }
    AnalysisHandBuilder& pre(const std::string& name, ActionType type, std::optional<double> amount = std::nullopt,
                             bool allIn = false) {
        return act(Street::preflop, name, type, amount, allIn);
    }
    AnalysisHandBuilder& flop(const std::string& name, ActionType type, std::optional<double> amount = std::nullopt,
                              bool allIn = false) {
        return act(Street::flop, name, type, amount, allIn);
    }
    AnalysisHandBuilder& turn(const std::string& name, ActionType type, std::optional<double> amount = std::nullopt,
                              bool allIn = false) {
        return act(Street::turn, name, type, amount, allIn);
    }
    AnalysisHandBuilder& river(const std::string& name, ActionType type, std::optional<double> amount = std::nullopt,
                               bool allIn = false) {
        return act(Street::river, name, type, amount, allIn);
    }

    // Cards as "Ah", "Td", ...
    AnalysisHandBuilder& board(std::initializer_list<const char*> texts) {
        hand_.board = cards(texts);
        return *this;
    }
    AnalysisHandBuilder& heroCards(std::initializer_list<const char*> texts) {
        hand_.heroHoleCards = cards(texts);
        return *this;
    }
    AnalysisHandBuilder& result(double heroResult) {
        hand_.heroResult = heroResult;
        return *this;
    }
    AnalysisHandBuilder& finalStreet(Street street) {
        hand_.finalStreet = street;
        return *this;
    }
    AnalysisHandBuilder& at(double secondsSinceReferenceDate) {
        hand_.timestamp = Date{secondsSinceReferenceDate};
        return *this;
    }

    // Index of the last action added.
    int64_t last() const { return static_cast<int64_t>(hand_.actions.size()) - 1; }
    // Refers to the builder's own hand, so it lasts only as long as the builder and shows actions
    // added later; build() gives an independent copy.
    const ParsedHand& hand() const { return hand_; }
    ParsedHand build() const { return hand_; }

    // Each text needs a rank character followed by a suit character, so ten is "T". A character
    // that is not recognised gives an unknown rank or suit instead of an error.
    static std::vector<Card> cards(std::initializer_list<const char*> texts) {
        std::vector<Card> out;
        for (const char* text : texts) {
            Card card;
            card.rank = rankFromRaw(std::string(1, text[0])).value_or(Rank::unknown);
            card.suit = suitFromRaw(std::string(1, text[1])).value_or(Suit::unknown);
            out.push_back(card);
        }
        return out;
    }

private:
    ParsedHand hand_;
};

// A six-handed table: UTG, HJ, CO, BTN, SB and BB, the hero at `heroPosition`.
inline AnalysisHandBuilder sixMax(Position heroPosition, double bigBlind = 1) {
    AnalysisHandBuilder builder(bigBlind);
    const std::pair<const char*, Position> seats[] = {{"Utg", Position::utg}, {"Hj", Position::hj},
                                                      {"Co", Position::co},   {"Btn", Position::btn},
                                                      {"Sb", Position::sb},   {"Bb", Position::bb}};
    // The hero takes over the seat's usual name: with the hero on the button there is no "Btn" to
    // act.
    for (const auto& [name, position] : seats) builder.seat(position == heroPosition ? "Hero" : name, position);
    // The posts take indices 0 and 1, so the first action a test adds has index 2.
    builder.blinds();
    return builder;
}

} // namespace oxa::testing
