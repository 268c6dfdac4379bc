/*
 * Builds poker hands from a table description, cards and a sequence of actions, and writes them as
 * hand-history text in the style of one of three sites. The constructor seats the players and
 * posts antes and blinds; each action then moves chips within a seat and appends a line. Moving to
 * the next street returns an unmatched bet and sweeps the street's chips into what each seat has
 * invested. The text is assembled last, because the pot and the starting stacks are worked out
 * from the finished hand.
 */
#include "infrastructure/leakcorpus/CorpusHand.h"

#include "support/Date.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace oxa::corpus {
namespace {

// Handed out in seat order to everyone but the hero, so a nine-handed table with the hero seated
// uses eight. The names must differ from each other and from the hero's, as the action lines tell
// players apart by name alone.
constexpr const char* villainNames[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy"};

} // namespace

// Lists positions in seating order from the button. With three or more players, index 1 is the
// small blind and index 2 the big blind, and the CorpusHand constructor relies on those indexes
// for blinds and preflop order. Heads-up has no separate small blind, because the button posts it.
std::vector<Position> seatsFromButton(int players) {
    using P = Position;
    switch (players) {
    case 2: return {P::btn, P::bb};
    case 3: return {P::btn, P::sb, P::bb};
    case 4: return {P::btn, P::sb, P::bb, P::co};
    case 5: return {P::btn, P::sb, P::bb, P::hj, P::co};
    case 6: return {P::btn, P::sb, P::bb, P::utg, P::hj, P::co};
    case 7: return {P::btn, P::sb, P::bb, P::utg, P::mp1, P::hj, P::co};
    case 8: return {P::btn, P::sb, P::bb, P::utg, P::mp, P::mp1, P::hj, P::co};
    case 9: return {P::btn, P::sb, P::bb, P::utg, P::utg1, P::mp, P::mp1, P::hj, P::co};
    default: throw std::logic_error("the corpus seats 2 to 9 players");
    }
}

size_t CorpusRandom::below(size_t bound) { return static_cast<size_t>(uniformBelow(bound, generator_)); }

// Marks exactly count of total places and shuffles them: 10 and 3 give three true values at random
// places. A count above total marks everything, and a count of zero or less marks nothing. The
// shuffle works on char because vector<bool> hands out proxies instead of references to its
// elements.
std::vector<bool> spreadMarks(int total, int count, CorpusRandom& random) {
    std::vector<char> marks(static_cast<size_t>(total), 0);
    for (int i = 0; i < count && i < total; ++i) marks[static_cast<size_t>(i)] = 1;
    random.shuffle(marks);
    return std::vector<bool>(marks.begin(), marks.end());
}

// The order in which ranks and suits are built decides which card a drawn index means, so changing
// it changes the hands that the same random draws produce.
CorpusDeck::CorpusDeck(CorpusRandom& random) : random_(random) {
    for (const char rank : std::string("23456789TJQKA"))
        for (const char suit : std::string("shdc")) cards_.push_back(std::string{rank, suit});
}

// Removes a chosen card so that deal cannot hand it out again. Fixed cards have to be taken before
// random ones are dealt, or the card may already be gone and this throws; a card that is not
// spelled rank then suit, such as "Ah", throws as well.
std::string CorpusDeck::take(const std::string& card) {
    const auto found = std::find(cards_.begin(), cards_.end(), card);
    if (found == cards_.end()) throw std::logic_error("card dealt twice: " + card);
    cards_.erase(found);
    return card;
}

// Draws without replacement; the deck must still hold a card.
std::string CorpusDeck::deal() {
    const size_t index = random_.below(cards_.size());
    std::string card = cards_[index];
    cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(index));
    return card;
}

// Turns a class such as "TT", "AKs" or "AKo" into two concrete cards. It does not touch any deck,
// so the caller has to take the cards from one before dealing the rest.
std::vector<std::string> holeCardsOfClass(const std::string& handClass, CorpusRandom& random) {
    const std::string suits = "shdc";
    const char first = handClass.at(0);
    const char second = handClass.at(1);
    const size_t a = random.below(4);
    if (first == second) {
        // The offset of 1 to 3 can never come back to the first suit, so a pair never repeats a
        // card: with a = 2 and a draw of 2, (2 + 1 + 2) % 4 is 1.
        const size_t b = (a + 1 + random.below(3)) % 4;
        return {std::string{first, suits[a]}, std::string{second, suits[b]}};
    }
    // Without a trailing 's' the hand is offsuit, so "AK" and "AKo" mean the same.
    const bool suited = handClass.size() > 2 && handClass[2] == 's';
    const size_t b = suited ? a : (a + 1 + random.below(3)) % 4;
    return {std::string{first, suits[a]}, std::string{second, suits[b]}};
}

CorpusHand::CorpusHand(CorpusTable table, std::string handNumber, int64_t unixSeconds,
                       std::vector<std::string> heroCards, std::vector<std::string> board)
    : table_(std::move(table)), handNumber_(std::move(handNumber)), unixSeconds_(unixSeconds),
      heroCards_(std::move(heroCards)), board_(std::move(board)) {
    const std::vector<Position> positions = seatsFromButton(table_.players);
    size_t nextName = 0;
    for (size_t index = 0; index < positions.size(); ++index) {
        Seat seat;
        seat.position = positions[index];
        seat.name = seat.position == table_.hero ? table_.heroName : villainNames[nextName++];
        // Stacks are given in big blinds and in seat order from the button; seats beyond the end
        // of the list get 100.
        const double stackBB = index < table_.stacks.size() ? table_.stacks[index] : 100.0;
        seat.stack = chips(stackBB);
        seats_.push_back(seat);
    }
    // Heads-up the button acts first before the flop. Otherwise the seats after the big blind open
    // and button, small and big blind follow: six players act in the order 3, 4, 5, 0, 1, 2.
    if (table_.players == 2) {
        preflopOrder_ = {0, 1};
    } else {
        for (size_t index = 3; index < seats_.size(); ++index) preflopOrder_.push_back(index);
        preflopOrder_.insert(preflopOrder_.end(), {0, 1, 2});
    }

    if (table_.ante > 0) {
        // Starts left of the button and wraps round to it last. Antes go straight to invested and
        // not to the street total, so they swell the pot without counting towards what a player
        // has to call.
        for (size_t offset = 1; offset <= seats_.size(); ++offset) {
            Seat& seat = seats_[offset % seats_.size()];
            const double ante = std::min(table_.ante, seat.stack);
            seat.stack -= ante;
            seat.invested += ante;
            line(seat, "posts the ante " + amount(ante));
        }
    }
    Seat& small = seats_[table_.players == 2 ? 0 : 1];
    Seat& big = seats_[table_.players == 2 ? 1 : 2];
    putIn(small, table_.smallBlind);
    line(small, "posts small blind " + amount(table_.smallBlind));
    putIn(big, table_.bigBlind);
    line(big, "posts big blind " + amount(table_.bigBlind));
    lines_.push_back("*** HOLE CARDS ***");
    lines_.push_back("Dealt to " + table_.heroName + " [" + heroCards_.at(0) + " " + heroCards_.at(1) + "]");
}

size_t CorpusHand::seatOf(Position player) const {
    for (size_t index = 0; index < seats_.size(); ++index)
        if (seats_[index].position == player) return index;
    throw std::logic_error("no seat at that position");
}

// Rounds to the smallest unit of the table so that the text and the sums agree: 2.3 big blinds of
// $0.02 are $0.046, which becomes $0.05.
double CorpusHand::chips(double bigBlinds) const {
    // Tournament chips are whole; cash amounts are in cents.
    const double unit = table_.format == GameFormat::tournament ? 1.0 : 0.01;
    return std::round(bigBlinds * table_.bigBlind / unit) * unit;
}

std::string CorpusHand::amount(double chips) const {
    if (table_.format == GameFormat::tournament) return fmt::format("{}", std::llround(chips));
    const char* sign = table_.site == CorpusSite::coinPoker ? "₮" : "$";
    return fmt::format("{}{:.2f}", sign, chips);
}

void CorpusHand::line(const Seat& seat, const std::string& rest) { lines_.push_back(seat.name + ": " + rest); }

double CorpusHand::highest() const {
    double top = 0;
    for (const Seat& seat : seats_) top = std::max(top, seat.streetTotal);
    return top;
}

// Caps the payment at the stack, so a stack never goes below zero.
void CorpusHand::putIn(Seat& seat, double chips) {
    chips = std::min(chips, seat.stack);
    seat.stack -= chips;
    seat.streetTotal += chips;
}

// Runs first in every action. On a player's first preflop action it folds everyone earlier in the
// order who has not acted, so a script names only the players who matter: when the button opens
// six-handed, the folds of the three seats before it are written first. Later actions by the same
// player skip nobody.
void CorpusHand::act(Position player) {
    Seat& seat = seats_[seatOf(player)];
    if (seat.folded) throw std::logic_error("a folded player acts");
    if (street_ == 0 && !seat.actedPreflop) {
        for (const size_t index : preflopOrder_) {
            if (seats_[index].position == player) break;
            Seat& skipped = seats_[index];
            if (!skipped.actedPreflop && !skipped.folded) {
                skipped.folded = true;
                skipped.actedPreflop = true;
                line(skipped, "folds");
            }
        }
        seat.actedPreflop = true;
    }
}

void CorpusHand::fold(Position player) {
    act(player);
    Seat& seat = seats_[seatOf(player)];
    seat.folded = true;
    line(seat, "folds");
}

void CorpusHand::check(Position player) {
    act(player);
    line(seats_[seatOf(player)], "checks");
}

// Pays the gap to the highest street total, or the whole stack if that is smaller: a big blind
// that has posted $0.02 calls a raise to $0.05 with $0.03.
void CorpusHand::call(Position player) {
    act(player);
    Seat& seat = seats_[seatOf(player)];
    const double owed = std::min(highest() - seat.streetTotal, seat.stack);
    putIn(seat, owed);
    line(seat, "calls " + amount(owed) + (seat.stack <= 0 ? " and is all-in" : ""));
}

void CorpusHand::bet(Position player, double amountBB) {
    act(player);
    Seat& seat = seats_[seatOf(player)];
    const double put = std::min(chips(amountBB), seat.stack);
    putIn(seat, put);
    line(seat, "bets " + amount(put) + (seat.stack <= 0 ? " and is all-in" : ""));
}

void CorpusHand::raiseTo(Position player, double totalBB) {
    act(player);
    Seat& seat = seats_[seatOf(player)];
    const double before = highest();
    const double total = std::min(chips(totalBB), seat.streetTotal + seat.stack);
    putIn(seat, total - seat.streetTotal);
    line(seat, "raises " + amount(total - before) + " to " + amount(total) + (seat.stack <= 0 ? " and is all-in" : ""));
}

// Picks the wording the all-in needs: a call if the stack does not exceed the highest total, a bet
// if nobody has put chips in on this street, a raise otherwise. Amounts are divided by the big
// blind because bet and raiseTo multiply by it again.
void CorpusHand::shove(Position player) {
    const Seat& seat = seats_[seatOf(player)];
    const double total = seat.streetTotal + seat.stack;
    const double top = highest();
    if (total <= top) return call(player);
    if (top == 0) return bet(player, seat.stack / table_.bigBlind);
    raiseTo(player, total / table_.bigBlind);
}

void CorpusHand::closeStreet() {
    // A bet nobody matched goes back to whoever made it.
    size_t topIndex = 0;
    double top = -1;
    // Starts at zero because the first seat pushes the initial top of -1 through the max below.
    double second = 0;
    for (size_t index = 0; index < seats_.size(); ++index) {
        const double total = seats_[index].streetTotal;
        if (total > top) {
            second = std::max(second, top);
            top = total;
            topIndex = index;
        } else {
            second = std::max(second, total);
        }
    }
    // The margin absorbs floating-point dust, so matched bets return nothing. If the button opens
    // to $0.05 and both blinds fold, the second highest total is the big blind's $0.02 and $0.03
    // goes back.
    if (top > second + 1e-9) {
        Seat& seat = seats_[topIndex];
        const double back = top - second;
        seat.streetTotal -= back;
        seat.stack += back;
        lines_.push_back("Uncalled bet (" + amount(back) + ") returned to " + seat.name);
    }
    for (Seat& seat : seats_) {
        // Clearing the street totals lets the next street begin with nothing to call, while
        // invested keeps the whole hand's contribution.
        seat.invested += seat.streetTotal;
        seat.streetTotal = 0;
    }
}

std::string CorpusHand::boardText(size_t count) const {
    std::string text;
    for (size_t index = 0; index < count && index < board_.size(); ++index) {
        if (!text.empty()) text += " ";
        text += board_[index];
    }
    return text;
}

void CorpusHand::settlePreflop() {
    // Whoever has not acted yet folds to the last action; a big blind that owes nothing checks.
    for (const size_t index : preflopOrder_) {
        Seat& seat = seats_[index];
        if (seat.actedPreflop || seat.folded) continue;
        const auto live = std::count_if(seats_.begin(), seats_.end(), [](const Seat& s) { return !s.folded; });
        // Once a single player is left the hand is over, so a big blind everyone folded to gets
        // neither a check nor a fold.
        if (live <= 1) return;
        seat.actedPreflop = true;
        if (seat.streetTotal >= highest()) {
            line(seat, "checks");
        } else {
            seat.folded = true;
            line(seat, "folds");
        }
    }
}

void CorpusHand::nextStreet() {
    // Pending folds and checks must be written before the bets are closed, since they depend on
    // the current highest total.
    if (street_ == 0) settlePreflop();
    closeStreet();
    ++street_;
    if (street_ == 1) lines_.push_back("*** FLOP *** [" + boardText(3) + "]");
    // The turn and river read their card with at(), so a board that is too short throws here
    // instead of giving a street without a card.
    if (street_ == 2) lines_.push_back("*** TURN *** [" + boardText(3) + "] [" + board_.at(3) + "]");
    if (street_ == 3) lines_.push_back("*** RIVER *** [" + boardText(4) + "] [" + board_.at(4) + "]");
}

// Preflop a seat that has yet to act counts as in, because its fold is only recorded when a later
// player acts or the street is settled.
bool CorpusHand::isIn(Position player) const { return !seats_[seatOf(player)].folded; }

double CorpusHand::potBB() const {
    double pot = 0;
    for (const Seat& seat : seats_) pot += seat.invested + seat.streetTotal;
    return pot / table_.bigBlind;
}

double CorpusHand::stackBB(Position player) const { return seats_[seatOf(player)].stack / table_.bigBlind; }

const std::string& CorpusHand::name(Position player) const { return seats_[seatOf(player)].name; }

// Closes the hand on the first call and only rebuilds the text on later ones, so a winner passed
// to a later call has no effect. Without a given winner the hero takes the showdown.
std::string CorpusHand::text(std::optional<Position> showdownWinner) {
    if (!finished_) {
        finished_ = true;
        const auto live = [this] {
            return std::count_if(seats_.begin(), seats_.end(), [](const Seat& seat) { return !seat.folded; });
        };
        if (street_ == 0) settlePreflop();
        const bool showdown = live() > 1;
        // A hand that stops early with several players in, such as a preflop all-in, has its
        // remaining streets dealt without any actions, so every showdown needs five board cards.
        if (showdown) {
            while (street_ < 3) nextStreet();
        }
        closeStreet();
        double pot = 0;
        for (const Seat& seat : seats_) pot += seat.invested;
        const Seat* winner = nullptr;
        if (showdown) {
            lines_.push_back(table_.site == CorpusSite::ggPoker ? "*** SHOWDOWN ***" : "*** SHOW DOWN ***");
            const Position chosen = showdownWinner.value_or(table_.hero);
            winner = &seats_[seatOf(chosen)];
            if (winner->folded) throw std::logic_error("a folded player wins the showdown");
            lines_.push_back(table_.heroName + ": shows [" + heroCards_.at(0) + " " + heroCards_.at(1) + "]");
        } else {
            for (const Seat& seat : seats_)
                if (!seat.folded) winner = &seat;
        }
        lines_.push_back(winner->name + " collected " + amount(pot) + " from pot");
        lines_.push_back("*** SUMMARY ***");
        lines_.push_back("Total pot " + amount(pot) + " | Rake " + amount(0));
        // Streets 1, 2 and 3 show 3, 4 and 5 cards.
        const size_t shown = street_ == 0 ? 0 : static_cast<size_t>(street_ + 2);
        if (shown > 0) lines_.push_back("Board [" + boardText(shown) + "]");
    }

    const CivilDateTime civil = civilFromDate(Date::fromUnixSeconds(static_cast<double>(unixSeconds_)));
    const std::string when = fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", civil.year, civil.month, civil.day,
                                         civil.hour, civil.minute, civil.second);
    const bool cash = table_.format == GameFormat::cash;
    const std::string blinds = amount(table_.smallBlind) + "/" + amount(table_.bigBlind);
    std::string header;
    std::string tableLine;
    const std::string button = fmt::format("{}-max Seat #1 is the button", table_.maxSeats);
    switch (table_.site) {
    case CorpusSite::pokerStars:
        header = cash ? fmt::format("PokerStars Hand #{}: Hold'em No Limit ({} USD) - {} ET", handNumber_, blinds, when)
                      : fmt::format("PokerStars Hand #{}: Tournament #7700001, $10+$1 USD Hold'em No Limit - "
                                    "Level IV ({}) - {} ET",
                                    handNumber_, blinds, when);
        tableLine = cash ? "Table 'Alpha' " + button : "Table '7700001 1' " + button;
        break;
    case CorpusSite::ggPoker:
        header = cash ? fmt::format("Poker Hand #RC{}: Hold'em No Limit ({}) - {}", handNumber_, blinds, when)
                      : fmt::format("Poker Hand #TM{}: Tournament #7700002, Daily Deepstack $10 Hold'em No Limit - "
                                    "Level4({}{}) - {}",
                                    handNumber_, blinds, table_.ante > 0 ? "(" + amount(table_.ante) + ")" : "", when);
        tableLine = cash ? "Table 'RushAndCash7' " + button : "Table '3' " + button;
        break;
    case CorpusSite::coinPoker:
        header = fmt::format("CoinPoker Hand #{}: NLH ({}{}) {}", handNumber_, blinds,
                             !cash && table_.ante > 0 ? "/" + amount(table_.ante) : "", when);
        tableLine = cash ? "Table 'Lisbon' " + button : "Tournament 'Sunday Special' '7700003' " + button;
        break;
    }

    std::string text = header + "\n" + tableLine + "\n";
    for (size_t index = 0; index < seats_.size(); ++index) {
        const Seat& seat = seats_[index];
        // The closed street has moved all bets into invested and the winner's stack is never
        // credited with the pot, so this sum is the stack before antes and blinds: $1.98 left and
        // $0.02 posted give $2.00.
        const double start = seat.stack + seat.invested;
        text += fmt::format("Seat {}: {} ({} in chips)\n", index + 1, seat.name, amount(start));
    }
    for (const std::string& entry : lines_) text += entry + "\n";
    return text;
}

} // namespace oxa::corpus
