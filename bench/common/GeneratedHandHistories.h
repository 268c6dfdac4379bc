/*
 * Keeps one random generator, one hand counter and one clock running through all calls, so folders
 * written one after another by the same writer continue in number and time. writeFolder draws a
 * table per file through nextTable, then has writeHand play and print one hand after another. A
 * hand's seats, deck and pot live only inside writeHand, so stacks are not carried into the next
 * hand. Since the draws form a single sequence, adding, dropping or reordering one changes the
 * hands that follow. std::shuffle may also use the generator differently in another standard
 * library.
 */
#pragma once

// Generated PokerStars cash hand histories for the benchmarks that import through the real
// folder scan: one file per table session, tables of two, six or nine seats at six stakes in
// dollars or euros, and hands played out street by street with folds, limps, opens, three- and
// four-bets, continuation bets, raises, all-ins, uncalled bets and showdowns. Chips are
// followed in cents, so every pot, return and collection adds up. Deterministic from the seed.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace oxa::bench {

class HandHistoryWriter {
public:
    struct Table {
        std::string name;
        int maxSeats = 6;
        int64_t smallBlind = 5; // cents
        int64_t bigBlind = 10;
        const char* sign = "$";
        const char* code = "USD";
    };

    // Hands are numbered from `firstHandNumber`; the clock starts at `startSeconds` (seconds since
    // 2024-01-01 00:00 ET) and moves on 15 to 45 seconds a hand, with one hand in forty dealt in
    // the same second as the one before (two tables at once).
    HandHistoryWriter(uint32_t seed, int64_t firstHandNumber, int64_t startSeconds)
        : random_(seed), nextHandNumber_(firstHandNumber), clock_(startSeconds) {}

    // How often, in percent, the hero limps where nobody has raised yet (the others limp 15 in a
    // hundred there, as he does by default); what he no longer limps he raises instead. Hands
    // written after the change play the hero's leak that much better or worse.
    void setHeroLimpPercent(unsigned percent) { heroLimpPercent_ = std::min(percent, 45u); }
    // The seats of each file's table, in turn, instead of drawn (two, six or nine): files written
    // before and after a change of the hero's play then sit him at the same tables.
    void setTableSeats(std::vector<int> seats) { tableSeats_ = std::move(seats); }

    // One file per table session of `handsPerFile` hands, `fileCount` files, named from `prefix`.
    void writeFolder(const std::filesystem::path& folder, const std::string& prefix, int fileCount, int handsPerFile) {
        std::filesystem::create_directories(folder);
        for (int file = 0; file < fileCount; ++file) {
            const Table table = nextTable(prefix, file);
            // Binary mode keeps the line ends as written on every platform, and the five-digit
            // index makes the names sort in the order of play. A file of the same name is
            // overwritten.
            std::ofstream out(folder / fmt::format("HH {} {:05}.txt", prefix, file), std::ios::binary);
            std::string text;
            for (int hand = 0; hand < handsPerFile; ++hand) {
                text.clear();
                writeHand(table, text);
                out << text;
            }
            clock_ += 600; // a break between sessions
        }
    }

private:
    // A player's state for a single hand. The betting round compares `street` with the current
    // bet; `invested` outlives the street and only decides the "didn't bet" note in the summary.
    struct Seat {
        int number = 0;
        std::string name;
        int64_t stack = 0;
        int64_t street = 0;   // put in on this street
        int64_t invested = 0; // put in over the hand
        bool folded = false;
        bool allIn = false;
        bool acted = false;
        std::array<int, 2> cards{};
        std::string foldedOn;
    };

    Table nextTable(const std::string& prefix, int file) {
        static constexpr std::array<std::array<int64_t, 2>, 6> stakes{
            {{1, 2}, {2, 5}, {5, 10}, {10, 25}, {25, 50}, {50, 100}}};
        Table table;
        table.name = fmt::format("{} {}", prefix, file);
        // One draw in ten gives a two-seat table, six in ten a six-seat one and three in ten a
        // nine-seat one.
        const unsigned size = random_() % 10;
        table.maxSeats = size < 1 ? 2 : size < 7 ? 6 : 9;
        // The size is drawn above even when it is replaced here, so fixing the seats does not
        // shift the draws for stakes and currency. The file index restarts at zero with each
        // writeFolder call, and so does the turn through the seats.
        if (!tableSeats_.empty()) table.maxSeats = tableSeats_[static_cast<size_t>(file) % tableSeats_.size()];
        const auto& chosen = stakes[random_() % stakes.size()];
        table.smallBlind = chosen[0];
        table.bigBlind = chosen[1];
        if (random_() % 10 == 0) {
            table.sign = "\xE2\x82\xAC";
            table.code = "EUR";
        }
        return table;
    }

    // Expects cents of zero or more: 1234 becomes 12.34 and 105 becomes 1.05, the padding keeping
    // the zero.
    std::string amount(const Table& table, int64_t cents) const {
        return fmt::format("{}{}.{:02}", table.sign, cents / 100, cents % 100);
    }

    // Cards run from 0 to 51, thirteen ranks to a suit: 0 is 2c, 25 is Ad (rank 12, suit 1) and 51
    // is As.
    static std::string cardText(int card) {
        static constexpr const char* ranks = "23456789TJQKA";
        static constexpr const char* suits = "cdhs";
        return {ranks[card % 13], suits[card / 13]};
    }

    std::string stamp() const {
        const int64_t day = clock_ / 86'400;
        const int64_t second = clock_ % 86'400;
        // Days of 2024 from January 1st, in a leap year.
        static constexpr std::array<int, 12> monthDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // Takes whole months off the zero-based day until the rest fits the month. Day 69 leaves
        // 38 after January and 9 after February, so it prints as 03/10.
        int64_t rest = day % 366;
        int month = 0;
        while (rest >= monthDays[static_cast<size_t>(month)]) rest -= monthDays[static_cast<size_t>(month++)];
        return fmt::format("{}/{:02}/{:02} {:02}:{:02}:{:02} ET", 2024 + day / 366, month + 1, rest + 1, second / 3600,
                           second / 60 % 60, second % 60);
    }

    // Puts `total` (this street's total for the seat) in, capped at the seat's stack.
    static int64_t putTo(Seat& seat, int64_t total) {
        // `total` must not be below what the seat already has in, or chips would flow back to the
        // stack. With 50 in, 300 behind and a total of 500, the seat adds 300, stands at 350 and
        // is all-in.
        const int64_t added = std::min(total - seat.street, seat.stack);
        seat.stack -= added;
        seat.street += added;
        seat.invested += added;
        if (seat.stack == 0) seat.allIn = true;
        return added;
    }

    void writeHand(const Table& table, std::string& out) {
        // The clock moves before the header is printed, so a writer's first hand is usually dealt
        // later than its start time.
        if (random_() % 40 != 0) clock_ += 15 + random_() % 31;
        // 2024-03-10 02:00 to 03:00 ET does not exist (clocks went forward) and 2024-11-03 01:00
        // to 02:00 ET happened twice: no hand is dealt then.
        if (clock_ / 3600 == 69 * 24 + 2 || clock_ / 3600 == 307 * 24 + 1) clock_ += 3600;
        const int64_t bb = table.bigBlind;

        // Seats: the hero and others, a few seats empty at full-ring tables.
        const int players = table.maxSeats == 2 ? 2 : std::max(2, table.maxSeats - static_cast<int>(random_() % 3));
        // Shuffling the seat numbers and keeping the first few picks which seats are taken.
        // Sorting them afterwards matters, because from here on an index into `seats` stands for
        // the position around the table, and adding one modulo the count means the next player.
        std::vector<int> numbers(static_cast<size_t>(table.maxSeats));
        for (int n = 0; n < table.maxSeats; ++n) numbers[static_cast<size_t>(n)] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), random_);
        numbers.resize(static_cast<size_t>(players));
        std::sort(numbers.begin(), numbers.end());
        std::vector<Seat> seats(static_cast<size_t>(players));
        const size_t hero = random_() % seats.size();
        for (size_t s = 0; s < seats.size(); ++s) {
            seats[s].number = numbers[s];
            // The seat number in the name keeps two players apart who drew the same one, such as
            // Ann3 and Ann7.
            seats[s].name = s == hero ? "Hero" : fmt::format("{}{}", villainNames[random_() % villainNames.size()], numbers[s]);
            // Between 40 and 199 big blinds plus up to nine cents, so posting a blind never puts a
            // seat all-in.
            seats[s].stack = bb * (40 + static_cast<int64_t>(random_() % 160)) + static_cast<int64_t>(random_() % 10);
        }
        std::array<int, 52> deck{};
        for (int c = 0; c < 52; ++c) deck[static_cast<size_t>(c)] = c;
        std::shuffle(deck.begin(), deck.end(), random_);
        size_t dealt = 0;
        for (auto& seat : seats) seat.cards = {deck[dealt++], deck[dealt++]};
        // The whole board is fixed before any betting, from the cards right after the dealt ones;
        // the streets below only reveal it. Nine players use 18 cards, and the board the next
        // five.
        std::array<int, 5> board{deck[dealt], deck[dealt + 1], deck[dealt + 2], deck[dealt + 3], deck[dealt + 4]};

        const size_t button = random_() % seats.size();
        const size_t n = seats.size();
        // With two players the button posts the small blind himself. Otherwise the blinds sit one
        // and two places after him: with six players and the button at index 5, they are at 0 and
        // 1.
        const size_t sb = n == 2 ? button : (button + 1) % n;
        const size_t bbSeat = (sb + 1) % n;

        out += fmt::format("PokerStars Hand #{}: Hold'em No Limit ({}/{} {}) - {}\n", nextHandNumber_++,
                           amount(table, table.smallBlind), amount(table, bb), table.code, stamp());
        out += fmt::format("Table '{}' {}-max Seat #{} is the button\n", table.name, table.maxSeats,
                           seats[button].number);
        for (const auto& seat : seats)
            out += fmt::format("Seat {}: {} ({} in chips)\n", seat.number, seat.name, amount(table, seat.stack));
        putTo(seats[sb], table.smallBlind);
        out += fmt::format("{}: posts small blind {}\n", seats[sb].name, amount(table, seats[sb].street));
        putTo(seats[bbSeat], bb);
        out += fmt::format("{}: posts big blind {}\n", seats[bbSeat].name, amount(table, seats[bbSeat].street));
        out += "*** HOLE CARDS ***\n";
        out += fmt::format("Dealt to Hero [{} {}]\n", cardText(seats[hero].cards[0]), cardText(seats[hero].cards[1]));

        // Holds the money of closed streets only; chips put in during a round stay in each seat's
        // `street` until closeStreet moves them.
        int64_t pot = 0;
        const auto inHand = [&] {
            return std::count_if(seats.begin(), seats.end(), [](const Seat& seat) { return !seat.folded; });
        };
        // Differs from inHand by the all-in seats, which can still win the pot but take no more
        // decisions.
        const auto canAct = [&] {
            return std::count_if(seats.begin(), seats.end(), [](const Seat& seat) { return !seat.folded && !seat.allIn; });
        };

        // One betting round from seat `first`; preflop opens with the big blind as the bet.
        const auto bettingRound = [&](size_t first, bool preflop, const char* streetName) {
            int64_t currentBet = preflop ? bb : 0;
            // The big blind counts as the first raise, so an open makes it two, a three-bet three
            // and a four-bet four, where raising ends.
            int raises = preflop ? 1 : 0;
            for (auto& seat : seats) seat.acted = false;
            size_t at = first;
            while (true) {
                // Checked before every decision, so the last player left can never fold and the
                // hand keeps a winner.
                if (inHand() < 2) return;
                // The round ends when each seat that can still act has acted and matched the bet.
                // Posting a blind does not set `acted`, which is why the big blind gets his turn
                // after limps although he already matches.
                bool settled = true;
                for (const auto& seat : seats)
                    if (!seat.folded && !seat.allIn && (!seat.acted || seat.street < currentBet)) settled = false;
                if (settled) return;
                Seat& seat = seats[at];
                at = (at + 1) % n;
                if (seat.folded || seat.allIn || (seat.acted && seat.street == currentBet)) continue;
                seat.acted = true;
                const int64_t toCall = currentBet - seat.street;
                // One roll settles the whole decision: low values fold, the next band raises and
                // the rest call. Where there is nothing to call, low values bet instead.
                const unsigned roll = random_() % 100;
                // The only seat still able to act, with nothing to call, must check: nobody could
                // answer his bet.
                const bool lonely = canAct() == 1 && toCall == 0;
                if (toCall == 0) {
                    const bool bets = !lonely && roll < (preflop ? 25u : 40u);
                    if (!bets) {
                        out += fmt::format("{}: checks\n", seat.name);
                        continue;
                    }
                    // Before the flop only the big blind gets here, and his raise comes on top of
                    // his blind: with a blind of 10 he raises 30 to 40. Later streets bet 33 to 92
                    // percent of the pot plus one big blind, and at least a big blind. The pot is
                    // complete at that point, as nobody has bet on the street yet.
                    const int64_t size = preflop ? bb * 3 : std::max(bb, (pot + bb) * (33 + static_cast<int64_t>(random_() % 60)) / 100);
                    const int64_t before = seat.street;
                    putTo(seat, seat.street + size);
                    if (preflop) {
                        out += fmt::format("{}: raises {} to {}{}\n", seat.name, amount(table, seat.street - currentBet),
                                           amount(table, seat.street), seat.allIn ? " and is all-in" : "");
                        ++raises;
                    } else {
                        out += fmt::format("{}: bets {}{}\n", seat.name, amount(table, seat.street - before),
                                           seat.allIn ? " and is all-in" : "");
                        // The bet is the first raise of a later street, so two more raises can
                        // follow before the cap of three.
                        raises = 1;
                    }
                    currentBet = std::max(currentBet, seat.street);
                    for (auto& other : seats)
                        if (&other != &seat) other.acted = false;
                    continue;
                }
                // Facing an unraised pot, the other players fold on 0 to 54, raise on 55 to 84 and
                // limp on 85 to 99.
                const unsigned foldShare = preflop ? (raises <= 1 ? 55u : 60u) : 35u;
                const bool heroUnraised = preflop && raises <= 1 && &seat == &seats[hero];
                // The hero's limps come out of his raises, never his folds: at 5 percent he raises
                // on 55 to 94 and limps on 95 to 99. The setter's limit of 45 keeps this unsigned
                // subtraction from wrapping. The share of zero at the cap is what makes the round
                // end.
                const unsigned raiseShare = raises >= (preflop ? 4 : 3) ? 0u
                                            : heroUnraised            ? 45u - heroLimpPercent_
                                            : preflop                 ? (raises <= 1 ? 30u : 12u)
                                                                      : 12u;
                if (roll < foldShare) {
                    seat.folded = true;
                    seat.foldedOn = streetName;
                    out += fmt::format("{}: folds\n", seat.name);
                } else if (roll < foldShare + raiseShare && canAct() > 1) {
                    // An open goes to between 2 and 4.5 big blinds in half steps, rounded down to
                    // the cent; any later raise triples the bet.
                    const int64_t target = preflop && raises <= 1 ? bb * (2 + static_cast<int64_t>(random_() % 3)) +
                                                                        (random_() % 2 ? bb / 2 : 0)
                                                                  : currentBet * 3;
                    // The lower bound matters after a tiny all-in bet: with a big blind of 10 and
                    // a bet of 3, tripling gives only 9, so the raise goes to 13.
                    putTo(seat, std::max(target, currentBet + bb));
                    // The stack may not have reached beyond the bet, and then the raise is really
                    // a call. With 20 in, 50 behind and a bet of 100, the seat ends at 70 and
                    // "calls 50". Leaving here keeps the bet, the raise count and the others'
                    // `acted` flags as they were.
                    if (seat.street <= currentBet) {
                        out += fmt::format("{}: calls {} and is all-in\n", seat.name, amount(table, seat.street - (currentBet - toCall)));
                        continue;
                    }
                    // Printed before `currentBet` changes, because the raise is measured from the
                    // old bet.
                    out += fmt::format("{}: raises {} to {}{}\n", seat.name, amount(table, seat.street - currentBet),
                                       amount(table, seat.street), seat.allIn ? " and is all-in" : "");
                    currentBet = seat.street;
                    ++raises;
                    for (auto& other : seats)
                        if (&other != &seat) other.acted = false;
                } else {
                    const int64_t added = putTo(seat, currentBet);
                    out += fmt::format("{}: calls {}{}\n", seat.name, amount(table, added), seat.allIn ? " and is all-in" : "");
                }
            }
        };

        // Returns the part of the largest street total no one else matched, and moves the
        // street's money into the pot.
        const auto closeStreet = [&] {
            // Sorts pointers, since moving the seats themselves would break the order around the
            // table. Folded seats take part too, as their chips still match part of the bet.
            std::vector<Seat*> ordered;
            for (auto& seat : seats) ordered.push_back(&seat);
            std::sort(ordered.begin(), ordered.end(), [](const Seat* a, const Seat* b) { return a->street > b->street; });
            // If all fold to a big blind of 10 with a small blind of 5 posted, 5 goes back and the
            // pot becomes 10. A street that was checked through has equal totals of zero and
            // returns nothing.
            if (ordered.size() >= 2 && ordered[0]->street > ordered[1]->street) {
                const int64_t excess = ordered[0]->street - ordered[1]->street;
                ordered[0]->street -= excess;
                ordered[0]->invested -= excess;
                ordered[0]->stack += excess;
                // A seat that gets chips back can act again, so it must not stay all-in.
                if (ordered[0]->stack > 0) ordered[0]->allIn = false;
                out += fmt::format("Uncalled bet ({}) returned to {}\n", amount(table, excess), ordered[0]->name);
            }
            // Clearing the street totals is required before the next round, which starts from a
            // bet of zero.
            for (auto& seat : seats) {
                pot += seat.street;
                seat.street = 0;
            }
        };

        // Before the flop the player after the big blind opens, or the button when only two play.
        bettingRound(n == 2 ? button : (bbSeat + 1) % n, true, "before Flop");
        closeStreet();
        int shown = 0;
        static constexpr std::array<const char*, 3> streetNames{"FLOP", "TURN", "RIVER"};
        static constexpr std::array<const char*, 3> foldNames{"on the Flop", "on the Turn", "on the River"};
        // After the flop the small blind is first, or the big blind when two play. If that seat
        // has folded or is all-in, the round passes over it.
        const size_t firstPostflop = n == 2 ? bbSeat : sb;
        for (int street = 0; street < 3 && inHand() >= 2; ++street) {
            shown = street == 0 ? 3 : shown + 1;
            if (street == 0) {
                out += fmt::format("*** FLOP *** [{} {} {}]\n", cardText(board[0]), cardText(board[1]), cardText(board[2]));
            } else {
                std::string before;
                for (int c = 0; c < shown - 1; ++c) before += (c ? " " : "") + cardText(board[static_cast<size_t>(c)]);
                out += fmt::format("*** {} *** [{}] [{}]\n", streetNames[static_cast<size_t>(street)], before,
                                   cardText(board[static_cast<size_t>(shown - 1)]));
            }
            // With fewer than two seats able to act the betting is skipped, but the remaining
            // board cards still come, as in an all-in hand.
            if (canAct() >= 2) bettingRound(firstPostflop, false, foldNames[static_cast<size_t>(street)]);
            closeStreet();
        }

        const bool sawFlop = shown > 0;
        // Five percent of the pot rounded down, at most three big blinds, and nothing without a
        // flop. With a big blind of 10, a pot of 250 pays 12 and a pot of 1000 pays 30 instead of
        // 50.
        const int64_t rake = sawFlop ? std::min<int64_t>(pot * 5 / 100, bb * 3) : 0;
        const int64_t won = pot - rake;
        std::vector<Seat*> remaining;
        for (auto& seat : seats)
            if (!seat.folded) remaining.push_back(&seat);
        // The winner is drawn by chance among those who did not fold; the cards are not compared,
        // and he takes the whole pot less the rake.
        Seat* winner = remaining[random_() % remaining.size()];
        const bool showdown = remaining.size() >= 2;
        if (showdown) {
            out += "*** SHOW DOWN ***\n";
            for (Seat* seat : remaining)
                out += fmt::format("{}: shows [{} {}] (high card)\n", seat->name, cardText(seat->cards[0]),
                                   cardText(seat->cards[1]));
        }
        out += fmt::format("{} collected {} from pot\n", winner->name, amount(table, won));
        if (!showdown) out += fmt::format("{}: doesn't show hand\n", winner->name);
        out += "*** SUMMARY ***\n";
        out += fmt::format("Total pot {} | Rake {}\n", amount(table, pot), amount(table, rake));
        if (shown > 0) {
            std::string cards;
            for (int c = 0; c < shown; ++c) cards += (c ? " " : "") + cardText(board[static_cast<size_t>(c)]);
            out += fmt::format("Board [{}]\n", cards);
        }
        for (size_t s = 0; s < n; ++s) {
            const Seat& seat = seats[s];
            // The button is tested first, so with two players the one who is also the small blind
            // is marked only as the button.
            const char* role = s == button ? " (button)" : s == sb ? " (small blind)" : s == bbSeat ? " (big blind)" : "";
            if (&seat == winner) {
                out += showdown ? fmt::format("Seat {}: {}{} showed [{} {}] and won ({})\n", seat.number, seat.name,
                                              role, cardText(seat.cards[0]), cardText(seat.cards[1]), amount(table, won))
                                : fmt::format("Seat {}: {}{} collected ({})\n", seat.number, seat.name, role,
                                              amount(table, won));
            } else if (!seat.folded) {
                out += fmt::format("Seat {}: {}{} showed [{} {}] and lost\n", seat.number, seat.name, role,
                                   cardText(seat.cards[0]), cardText(seat.cards[1]));
            } else {
                // A blind has chips invested even if he folds at once, so the note goes only to
                // players who put nothing in.
                out += fmt::format("Seat {}: {}{} folded {}{}\n", seat.number, seat.name, role, seat.foldedOn,
                                   seat.invested == 0 ? " (didn't bet)" : "");
            }
        }
        out += "\n\n\n";
    }

    // Kept apart from "Hero", the name that marks the player whose cards are dealt face up in the
    // text.
    static constexpr std::array<const char*, 8> villainNames{"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};

    std::mt19937 random_;
    int64_t nextHandNumber_;
    int64_t clock_;
    // Equals what the others have left after folding 55 and raising 30 in a hundred.
    unsigned heroLimpPercent_ = 15;
    // Empty means the table sizes are drawn.
    std::vector<int> tableSeats_;
};

} // namespace oxa::bench
