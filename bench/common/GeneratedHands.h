/*
 * Builds a list of made-up hands from one random generator: the hero's seat, the stacks, one
 * preflop pass over the seats, then three more streets if at least two seats stayed in. The draws
 * come in a fixed order, so adding, removing or moving one changes what is generated after it.
 * Tournament hands take extra draws at their end, so the two formats share only the play of the
 * first hand.
 */
#pragma once

// Generated hands shared by the benchmarks: six-handed hands with varied preflop and postflop
// lines, deterministic from a fixed seed.

#include "domain/hand/ParsedHand.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace oxa::bench {

// Cash hands in currency units of a 0.5/1 game, or tournament hands in chips of the same blinds.
inline std::vector<ParsedHand> generateHands(int count, GameFormat format = GameFormat::cash) {
    std::mt19937 random(20261214);
    const std::array<Position, 6> positions{Position::utg, Position::hj, Position::co,
                                            Position::btn, Position::sb, Position::bb};
    const std::array<const char*, 6> names{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    std::vector<ParsedHand> hands;
    // The count must not be negative: the cast would turn it into a huge size and the reserve
    // would throw.
    hands.reserve(static_cast<size_t>(count));
    for (int h = 0; h < count; ++h) {
        ParsedHand hand;
        hand.id = Uuid::random();
        hand.timestamp = Date{static_cast<double>(h) * 60};
        hand.blinds = Blinds{0.5, 1};
        hand.gameFormat = format;
        const size_t heroSeat = random() % 6;
        hand.heroUsername = names[heroSeat];
        hand.heroPosition = positions[heroSeat];
        for (size_t s = 0; s < 6; ++s)
            hand.players.push_back(HandPlayer{names[s], static_cast<int>(s + 1), positions[s],
                                              static_cast<double>(40 + random() % 160), std::nullopt});
        auto act = [&](Street street, size_t seat, ActionType type, std::optional<double> amount) {
            hand.actions.push_back(HandAction{Uuid::random(), street, names[seat], positions[seat], type, amount,
                                              type == ActionType::allIn, seat == heroSeat});
        };
        act(Street::preflop, 4, ActionType::postSmallBlind, 0.5);
        act(Street::preflop, 5, ActionType::postBigBlind, 1);

        // Preflop: each seat folds, calls or raises; at most two raises.
        std::vector<size_t> inHand;
        double toCall = 1;
        int raises = 0;
        for (size_t seat = 0; seat < 6; ++seat) {
            const unsigned roll = random() % 10;
            // Half the rolls fold, but the big blind never folds an unraised pot: it checks on 0
            // to 7 and raises on 8 or 9.
            if (roll < 5 && !(seat == 5 && toCall == 1)) {
                act(Street::preflop, seat, ActionType::fold, std::nullopt);
            } else if (roll < 8 || raises == 2) {
                act(Street::preflop, seat, seat == 5 && toCall == 1 ? ActionType::check : ActionType::call, toCall);
                inHand.push_back(seat);
            } else {
                // The price goes from 1 to 3 to 9. After two raises, rolls of 8 and 9 only call; a
                // 9 on the second raise makes it an all-in.
                toCall *= 3;
                ++raises;
                act(Street::preflop, seat, roll == 9 && raises == 2 ? ActionType::allIn : ActionType::raise, toCall);
                inHand.push_back(seat);
            }
        }
        if (inHand.size() >= 2) {
            hand.board = {Card{Rank::king, Suit::hearts}, Card{Rank::seven, Suit::diamonds}, Card{Rank::two, Suit::clubs},
                          Card{Rank::nine, Suit::spades}, Card{Rank::three, Suit::hearts}};
            for (Street street : {Street::flop, Street::turn, Street::river}) {
                bool bet = false;
                for (size_t seat : inHand) {
                    const unsigned roll = random() % 6;
                    // Nobody folds on these streets, so each seat still in acts once a street.
                    // With no bet yet, 0 and 1 bet; behind a bet, 0 to 2 raise and 3 to 5 call.
                    if (!bet && roll < 2) {
                        act(street, seat, ActionType::bet, 3);
                        bet = true;
                    } else if (bet && roll < 3) {
                        act(street, seat, ActionType::raise, 9);
                    } else {
                        act(street, seat, bet ? ActionType::call : ActionType::check, bet ? std::optional<double>(3) : std::nullopt);
                    }
                }
            }
            hand.finalStreet = Street::showdown;
        } else {
            hand.finalStreet = Street::preflop;
        }
        // Results run from -10 to 10. The remainder is unsigned, so it becomes an int before the
        // subtraction; otherwise 4 - 10 would wrap to a huge number.
        hand.heroResult = static_cast<double>(static_cast<int>(random() % 21) - 10);
        if (format == GameFormat::tournament) {
            // Tournament hands: stacks from 5 to 100 big blinds, and hero cards (often a pair,
            // so that the board's king or seven makes sets).
            hand.tournamentContext = TournamentContext{"T" + std::to_string(h / 500), "1", std::nullopt, 10.0,
                                                       std::nullopt, std::nullopt, std::nullopt};
            for (auto& player : hand.players) player.startingStack = static_cast<double>(5 + random() % 96);
            const std::array<Rank, 4> ranks{Rank::king, Rank::seven, Rank::ace, Rank::queen};
            const Rank first = ranks[random() % ranks.size()];
            // Five hands in eight get a pair: half directly, and a quarter of the rest by drawing
            // the same rank again. The suits differ from each other and from those of the board's
            // king and seven, so no card appears twice.
            const Rank second = random() % 2 == 0 ? first : ranks[random() % ranks.size()];
            hand.heroHoleCards = std::vector<Card>{Card{first, Suit::spades}, Card{second, Suit::clubs}};
        }
        hands.push_back(std::move(hand));
    }
    return hands;
}

} // namespace oxa::bench
