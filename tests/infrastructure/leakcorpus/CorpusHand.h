#pragma once

// One generated hand of the leak corpus: a table whose seats are named by position, a script
// of actions that keeps the chips straight (blinds, antes, calls short of a bet, uncalled bets,
// the pot and who collects it) and the hand history text that PokerStars, GGPoker or CoinPoker
// would write for it. Test code: the text goes through the real import path.

#include "application/leakanalysis/LeakValueBeliefSampling.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/Position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa::corpus {

enum class CorpusSite { pokerStars, ggPoker, coinPoker };

// A reproducible random source: the analysis's own SplitMix64, so the corpus is the same on
// every standard library.
class CorpusRandom {
public:
    explicit CorpusRandom(uint64_t seed) : generator_{seed} {}
    // Uniform in 0..<bound (bound >= 1).
    size_t below(size_t bound);
    template <typename T>
    const T& pick(const std::vector<T>& values) {
        return values[below(values.size())];
    }
    template <typename T>
    void shuffle(std::vector<T>& values) {
        oxa::shuffle(values, generator_);
    }

private:
    SplitMix64Generator generator_;
};

// Exactly `count` of `total` slots set, at seeded places.
std::vector<bool> spreadMarks(int total, int count, CorpusRandom& random);

// The 52 cards as hand-history text ("Ah", "Td"): hands out named cards and deals the rest.
class CorpusDeck {
public:
    explicit CorpusDeck(CorpusRandom& random);
    // The named card, taken out of the deck; a card already out is a mistake of the generator.
    std::string take(const std::string& card);
    std::string deal();

private:
    CorpusRandom& random_;
    std::vector<std::string> cards_;
};

// A hand of one of the hand classes ("AKs", "T9o", "77"), suits chosen at random.
std::vector<std::string> holeCardsOfClass(const std::string& handClass, CorpusRandom& random);

// The positions of a table of 2 to 9 players from the button round the table, as the sites'
// seat numbering names them: button, small blind, big blind, then the early seats. Heads-up
// the button posts the small blind.
std::vector<Position> seatsFromButton(int players);

struct CorpusTable {
    CorpusSite site = CorpusSite::pokerStars;
    GameFormat format = GameFormat::cash;
    double smallBlind = 0.5;
    double bigBlind = 1;
    double ante = 0; // per player; 0 for none
    int maxSeats = 6;
    int players = 6;
    std::vector<double> stacks; // in big blinds, in the order of seatsFromButton; 100 when left out
    Position hero = Position::btn;
    std::string heroName = "Hero";
};

class CorpusHand {
public:
    // `heroCards` two cards; `board` up to five, dealt as far as the hand goes.
    CorpusHand(CorpusTable table, std::string handNumber, int64_t unixSeconds, std::vector<std::string> heroCards,
               std::vector<std::string> board);

    // Preflop, a player's first action folds every player before it who has not acted yet.
    void fold(Position player);
    void check(Position player);
    void call(Position player);
    void bet(Position player, double amountBB);
    void raiseTo(Position player, double totalBB);
    // All the player's chips: a bet, a raise or a call, whichever they make.
    void shove(Position player);
    // The next street; players who have not acted preflop fold first.
    void nextStreet();

    // The finished hand's text: remaining streets dealt, showdown won by `showdownWinner`
    // (the hero when absent) among those still in.
    std::string text(std::optional<Position> showdownWinner = std::nullopt);

    bool isIn(Position player) const;
    // Everything put in so far, current street included, in big blinds.
    double potBB() const;
    double stackBB(Position player) const;
    const std::string& name(Position player) const;

private:
    struct Seat {
        std::string name;
        Position position = Position::unknown;
        double stack = 0;     // chips behind
        double streetTotal = 0;
        double invested = 0;  // on earlier streets, antes included
        bool folded = false;
        bool actedPreflop = false;
    };

    size_t seatOf(Position player) const;
    double chips(double bigBlinds) const;
    std::string amount(double chips) const;
    void line(const Seat& seat, const std::string& rest);
    void act(Position player);
    double highest() const;
    void closeStreet();
    void settlePreflop();
    void putIn(Seat& seat, double chips);
    std::string boardText(size_t count) const;

    CorpusTable table_;
    std::string handNumber_;
    int64_t unixSeconds_;
    std::vector<std::string> heroCards_;
    std::vector<std::string> board_;
    std::vector<Seat> seats_;
    std::vector<size_t> preflopOrder_;
    std::vector<std::string> lines_;
    int street_ = 0; // 0 preflop … 3 river
    bool finished_ = false;
};

} // namespace oxa::corpus
