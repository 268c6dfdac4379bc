// Parsing throughput per site over generated hand histories: thousands of hands at tables of
// two to nine players, cash games and tournaments, every street, uncalled bets and showdowns,
// each hand balanced so that the checking parsers accept it. The baseline only decodes the
// same text and splits it into lines.

#include "infrastructure/handhistory/CoinPokerParser.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/handhistory/PokerStarsParser.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Generates reproducible hand histories in the text formats of three sites and measures how fast
// the parsers turn them back into hands. A writer per site and game kind deals, bets and settles
// one hand at a time into text, and the hands are joined into corpora that are built once and then
// shared by the benchmarks. Each parsing benchmark hands a whole corpus to a parser, and a common
// reporting step turns text size and hand count into rates. The expected hand count travels with
// the text, so an incomplete parse can be told from a fast one.
enum class Site { pokerStars, ggPoker, coinPoker };

struct Corpus {
    std::string text;
    // The number of hands written into the text, which the single-parser benchmarks require the
    // parser to return.
    size_t hands = 0;
};

// Amounts are kept in whole units of the smallest denomination (cents or chips) so that every
// hand balances exactly.
class HandWriter {
public:
    // The generator is seeded once and carries on from hand to hand, so a hand depends on the
    // calls to write before it, and an added or removed draw changes all the text that follows.
    HandWriter(Site site, bool tournament, uint32_t seed) : site_(site), tournament_(tournament), random_(seed) {}

    // Plays one hand from seating to summary and returns its text. Each line is appended as its
    // action happens, so the order of statements here is the order of the lines the parsers read.
    // The hand number also selects the time, the opponents' names and a CoinPoker blind variant.
    std::string write(int handNumber) {
        out_.clear();
        const int players = std::uniform_int_distribution<int>(2, 9)(random_);
        // The table never has fewer seats than players: with 8 players and a draw of 6 it becomes
        // an 8-max table.
        const int tableSize = std::max(players, std::uniform_int_distribution<int>(0, 1)(random_) ? 9 : 6);
        std::vector<int> seats;
        for (int seat = 1; seat <= tableSize; ++seat) seats.push_back(seat);
        // Shuffling, cutting and sorting picks a random set of seats yet keeps them in table
        // order. The rest of the hand works on indexes into this list and finds the next player by
        // adding one modulo its size, which needs that order.
        std::shuffle(seats.begin(), seats.end(), random_);
        seats.resize(static_cast<size_t>(players));
        std::sort(seats.begin(), seats.end());

        // These amounts must agree with the blinds and ante spelled out as fixed text in header:
        // 50 and 25 are the cents of $0.50/$0.25, and 200, 100 and 30 are tournament chips.
        const long bigBlind = tournament_ ? 200 : 50;
        const long smallBlind = bigBlind / 2;
        const long ante = tournament_ ? 30 : 0;
        names_.clear();
        stacks_.clear();
        for (size_t i = 0; i < seats.size(); ++i) {
            // Hero holds the lowest occupied seat. The others are named by seat and hand number,
            // so seat 3 in hand 9 is Player3x2; names cannot clash within a hand, and at most 56
            // different opponents appear in a corpus.
            names_.push_back(i == 0 ? "Hero" : fmt::format("Player{}x{}", seats[i], handNumber % 7));
            stacks_.push_back(bigBlind * std::uniform_int_distribution<long>(40, 250)(random_));
        }
        const size_t buttonIndex = std::uniform_int_distribution<size_t>(0, seats.size() - 1)(random_);
        // Has to come before any line that shows cards; it also clears the board count left by the
        // previous hand.
        deal();

        header(handNumber);
        tableLine(tableSize, seats[buttonIndex]);
        for (size_t i = 0; i < seats.size(); ++i) {
            line(fmt::format("Seat {}: {} ({} in chips)", seats[i], names_[i], money(stacks_[i])));
        }

        const size_t n = seats.size();
        // Heads-up, the button posts the small blind.
        const size_t sbIndex = n == 2 ? buttonIndex : (buttonIndex + 1) % n;
        const size_t bbIndex = (sbIndex + 1) % n;
        // Three parallel records by player index: invested is the total put in over closed
        // streets, street is the amount on the current one, and live tells who has not folded.
        // Street money reaches invested only through closeStreet.
        std::vector<long> invested(n, 0);
        std::vector<long> street(n, 0);
        std::vector<bool> live(n, true);
        long antes = 0;
        if (ante > 0) {
            for (size_t i = 0; i < n; ++i) {
                line(fmt::format("{}: posts {} {}", names_[i], site_ == Site::coinPoker ? "ante" : "the ante", money(ante)));
                // Antes go straight to invested, past street; otherwise they would count towards
                // the price of a call and could come back as part of an uncalled bet.
                invested[i] += ante;
                antes += ante;
            }
        }
        line(fmt::format("{}: posts small blind {}", names_[sbIndex], money(smallBlind)));
        street[sbIndex] = smallBlind;
        // Every fifth CoinPoker hand words the big blind differently, so that both wordings are
        // parsed; the amount is the same.
        const bool autoBlind = site_ == Site::coinPoker && handNumber % 5 == 0;
        line(fmt::format("{}: posts {} {}", names_[bbIndex], autoBlind ? "auto big blind" : "big blind", money(bigBlind)));
        street[bbIndex] = bigBlind;
        line("*** HOLE CARDS ***");
        line(fmt::format("Dealt to Hero [{} {}]", cards_[0], cards_[1]));
        if (site_ == Site::ggPoker) {
            for (size_t i = 1; i < n; ++i) line("Dealt to " + names_[i] + " ");
        }

        // Preflop: one opener raises to three big blinds, later players call or fold, the
        // earlier ones call or fold once more.
        const size_t first = (bbIndex + 1) % n;
        // The offset counts from the first player to act, and -1 means that nobody opens. With n
        // players each of the n + 1 outcomes is equally likely.
        const int openerOffset = std::uniform_int_distribution<int>(-1, static_cast<int>(n) - 1)(random_);
        long highest = bigBlind;
        // The big blind counts as the aggressor until someone raises. If all fold in a cash game,
        // closeStreet then returns 25 of its 50, the part above the small blind, and the pot is
        // 50.
        size_t lastAggressor = bbIndex;
        if (openerOffset < 0) {
            // Stops one short of n: the player left out is the big blind, who stays live and wins
            // the hand.
            for (size_t k = 0; k + 1 < n; ++k) {
                const size_t i = (first + k) % n;
                line(names_[i] + ": folds");
                live[i] = false;
            }
        } else {
            const long raiseTo = 3 * bigBlind;
            for (size_t k = 0; k < n; ++k) {
                const size_t i = (first + k) % n;
                if (static_cast<int>(k) < openerOffset) {
                    line(names_[i] + ": folds");
                    live[i] = false;
                } else if (static_cast<int>(k) == openerOffset) {
                    // The line gives both the increase and the new total: over a big blind of 50
                    // it reads "raises $1.00 to $1.50".
                    line(fmt::format("{}: raises {} to {}", names_[i], money(raiseTo - highest), money(raiseTo)));
                    street[i] = raiseTo;
                    highest = raiseTo;
                    lastAggressor = i;
                } else if (chance(45)) {
                    // Blinds already posted count towards the call: facing 150, the small blind
                    // adds 125, the big blind 100 and anyone else 150.
                    line(fmt::format("{}: calls {}", names_[i], money(raiseTo - street[i])));
                    street[i] = raiseTo;
                } else {
                    line(names_[i] + ": folds");
                    live[i] = false;
                }
            }
        }
        // Must run before the pot is read, since bets still in street are not part of invested.
        closeStreet(invested, street, live, lastAggressor);

        long pot = 0;
        static constexpr std::array<const char*, 3> streets{"FLOP", "TURN", "RIVER"};
        // Ends as soon as one player is left, so a hand won by a bet gets no further board lines.
        for (size_t s = 0; s < streets.size() && liveCount(live) > 1; ++s) {
            boardLine(s, streets[s]);
            long currentPot = antes;
            for (long value : invested) currentPot += value;
            currentPot -= antes;
            // The first live player after the button opens every later street. Heads-up that is
            // the big blind while it is live.
            const size_t bettor = firstLive(live, (buttonIndex + 1) % n);
            if (chance(50)) {
                for (size_t k = 0; k < n; ++k) {
                    const size_t i = (bettor + k) % n;
                    if (live[i]) line(names_[i] + ": checks");
                }
                // Nothing was bet, so street is still all zero and there is nothing to close.
                continue;
            }
            // About half the pot, rounded down to whole big blinds and at least one. With 150 from
            // each of two players and 25 from a folded small blind, 325 / 2 gives 162, and 162 /
            // 50 * 50 gives a bet of 150.
            const long bet = std::max(bigBlind, (currentPot / 2) / bigBlind * bigBlind);
            line(fmt::format("{}: bets {}", names_[bettor], money(bet)));
            street[bettor] = bet;
            lastAggressor = bettor;
            // Starts after the bettor, who therefore never folds; at least one player is live at
            // the end of each street.
            for (size_t k = 1; k < n; ++k) {
                const size_t i = (bettor + k) % n;
                if (!live[i]) continue;
                if (chance(55)) {
                    // Only on the river, where no later street could ask an all-in player to act
                    // again. The amount stays the full bet, so the wording changes but the balance
                    // does not.
                    const bool allIn = s == 2 && chance(20);
                    if (allIn && site_ == Site::coinPoker) {
                        line(fmt::format("{}: ALLIN {}", names_[i], plain(bet)));
                    } else {
                        line(fmt::format("{}: calls {}{}", names_[i], money(bet), allIn ? " and is all-in" : ""));
                    }
                    street[i] = bet;
                } else {
                    line(names_[i] + ": folds");
                    live[i] = false;
                }
            }
            closeStreet(invested, street, live, lastAggressor);
        }
        for (long value : invested) pot += value;

        // A cash pot pays one twentieth, rounded down, up to 300 cents: a pot of 325 pays 16 and
        // leaves 309 to collect, and the cap is reached at 6000. Rake and collected amount always
        // add up to the pot.
        const long rake = tournament_ ? 0 : std::min<long>(pot / 20, 300);
        const long collected = pot - rake;
        std::vector<size_t> shown;
        for (size_t i = 0; i < n; ++i) {
            if (live[i]) shown.push_back(i);
        }
        // Never empty, since the big blind or the last aggressor is still live. With a single
        // player left this is the winner, and no showdown is written.
        size_t winner = shown.front();
        if (shown.size() > 1) {
            line(site_ == Site::coinPoker ? "*** SHOW DOWN ***" : "*** SHOWDOWN ***");
            // The winner is drawn at random and not by the strength of the cards, so these hands
            // suit parsing but say nothing about hand ranking.
            winner = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(random_)];
            for (size_t i : shown) {
                // The winner always shows; each of the others mucks in 30 of 100 cases.
                if (i != winner && chance(30)) {
                    line(names_[i] + ": mucks hand");
                } else {
                    line(fmt::format("{}: shows [{} {}]", names_[i], cards_[2 * i], cards_[2 * i + 1]));
                }
            }
        }
        line(fmt::format("{} collected {} from pot", names_[winner], money(collected)));
        line("*** SUMMARY ***");
        if (tournament_) {
            line(fmt::format("Total pot {}", money(pot)));
        } else if (site_ == Site::ggPoker) {
            line(fmt::format("Total pot {} | Rake {} | Jackpot {} | Bingo {}", money(pot), money(rake), money(0), money(0)));
        } else {
            line(fmt::format("Total pot {} | Rake {}", money(pot), money(rake)));
        }
        // A hand that ended before the flop has no board line. Otherwise exactly the cards that
        // boardLine revealed are repeated.
        if (boardCards_ > 0) {
            std::string board = "Board [";
            for (size_t c = 0; c < boardCards_; ++c) board += (c ? " " : "") + cards_[18 + c];
            line(board + "]");
        }
        line(fmt::format("Seat {}: {} won ({})", seats[winner], names_[winner], money(collected)));
        return out_;
    }

private:
    // Writes the site's opening line. Hand numbers become minutes: hand 3999 is dated 2024/03/03
    // 18:39:00, and times repeat only after 28 days, or 40,320 hands. The hour has no leading
    // zero, so hand 61 is at 1:01:00.
    void header(int handNumber) {
        const int minute = handNumber % 60;
        const int hour = (handNumber / 60) % 24;
        const int day = 1 + (handNumber / 1440) % 28;
        const std::string time = fmt::format("2024/03/{:02d} {}:{:02d}:00", day, hour, minute);
        switch (site_) {
        case Site::pokerStars:
            if (tournament_) {
                line(fmt::format("PokerStars Hand #{}: Tournament #3000, $0.98+$0.12 USD Hold'em No Limit - Level IV "
                                 "(100/200) - {} UTC [{} UTC]",
                                 200000 + handNumber, time, time));
            } else {
                line(fmt::format("PokerStars Hand #{}: Hold'em No Limit ($0.25/$0.50 USD) - {} CET [{} CET]",
                                 200000 + handNumber, time, time));
            }
            break;
        case Site::ggPoker:
            if (tournament_) {
                line(fmt::format("Poker Hand #TM{}: Tournament #4000, Bounty Hunters $10 Hold'em No Limit - "
                                 "Level5(100/200(30)) - {}",
                                 handNumber, time));
            } else {
                line(fmt::format("Poker Hand #RC{}: Hold'em No Limit ($0.25/$0.50) - {}", handNumber, time));
            }
            break;
        case Site::coinPoker:
            if (tournament_) {
                line(fmt::format("CoinPoker Hand #{}: NLH (100/200/30) {}", handNumber, time));
            } else {
                line(fmt::format("CoinPoker Hand #{}: NLH (\u20AE0.25/\u20AE0.50) {} ET", handNumber, time));
            }
            break;
        }
    }

    void tableLine(int tableSize, int buttonSeat) {
        if (site_ == Site::coinPoker && tournament_) {
            line(fmt::format("Tournament 'Sunday Special' '777' {}-max Seat #{} is the button", tableSize, buttonSeat));
        } else {
            line(fmt::format("Table 'Table {}' {}-max Seat #{} is the button", tableSize * 7, tableSize, buttonSeat));
        }
    }

    // Reveals the cards of one street and records how many are now open, for the summary. From the
    // turn on, the earlier cards stand in one bracket and the new card in its own. Streets must be
    // written in order, as each call sets the count outright.
    void boardLine(size_t street, const char* name) {
        const auto card = [&](size_t c) { return cards_[18 + c]; };
        if (street == 0) {
            boardCards_ = 3;
            line(fmt::format("*** FLOP *** [{} {} {}]", card(0), card(1), card(2)));
        } else if (street == 1) {
            boardCards_ = 4;
            line(fmt::format("*** {} *** [{} {} {}] [{}]", name, card(0), card(1), card(2), card(3)));
        } else {
            boardCards_ = 5;
            line(fmt::format("*** {} *** [{} {} {} {}] [{}]", name, card(0), card(1), card(2), card(3), card(4)));
        }
    }

    // Moves the street into the players' totals; a lone bettor gets the uncalled part back.
    void closeStreet(std::vector<long>& invested, std::vector<long>& street, const std::vector<bool>& live,
                     size_t lastAggressor) {
        // The highest amount anyone else put in, folded players included, since their chips stay
        // in the pot and match that part of the bet. If a bet of 150 finds no caller, this is 0
        // and all 150 go back.
        long secondHighest = 0;
        for (size_t i = 0; i < street.size(); ++i) {
            if (i != lastAggressor) secondHighest = std::max(secondHighest, street[i]);
        }
        if (street[lastAggressor] > secondHighest) {
            const long uncalled = street[lastAggressor] - secondHighest;
            if (site_ == Site::coinPoker) {
                line(fmt::format("{}: RETURN {}", names_[lastAggressor], plain(uncalled)));
            } else {
                line(fmt::format("Uncalled bet ({}) returned to {}", money(uncalled), names_[lastAggressor]));
            }
            // The returned part must be taken off before the street is added up, or the pot would
            // exceed what the lines of the hand account for.
            street[lastAggressor] = secondHighest;
        }
        (void)live;
        for (size_t i = 0; i < street.size(); ++i) {
            invested[i] += street[i];
            street[i] = 0;
        }
    }

    void deal() {
        static constexpr std::string_view ranks = "23456789TJQKA";
        static constexpr std::string_view suits = "shdc";
        std::vector<std::string> deck;
        for (char r : ranks) {
            for (char s : suits) deck.push_back(std::string{r, s});
        }
        std::shuffle(deck.begin(), deck.end(), random_);
        // Player i holds cards 2i and 2i + 1, and the board starts at 18 whatever the number of
        // players, so 23 distinct cards cover the fullest table.
        cards_.assign(deck.begin(), deck.begin() + 23); // 2 per seat (9 seats), then the board
        boardCards_ = 0;
    }

    // Whole units are split only here, when printed: 1250 becomes $12.50 in a cash game and stays
    // 1250 in a tournament.
    std::string money(long units) const {
        if (tournament_) return fmt::format("{}", units);
        const std::string number = fmt::format("{}.{:02d}", units / 100, units % 100);
        switch (site_) {
        case Site::coinPoker:
            return "\u20AE" + number;
        default:
            return "$" + number;
        }
    }

    // The same number without a currency sign, as used in the CoinPoker RETURN and ALLIN lines.
    std::string plain(long units) const {
        return tournament_ ? fmt::format("{}", units) : fmt::format("{}.{:02d}", units / 100, units % 100);
    }

    static size_t liveCount(const std::vector<bool>& live) {
        return static_cast<size_t>(std::count(live.begin(), live.end(), true));
    }
    // Searches round the table from the given index, that index included, and falls back to it
    // when nobody is live; write asks only while at least two players are.
    static size_t firstLive(const std::vector<bool>& live, size_t from) {
        for (size_t k = 0; k < live.size(); ++k) {
            if (live[(from + k) % live.size()]) return (from + k) % live.size();
        }
        return from;
    }
    // True for draws from 0 to percent - 1, so chance(45) holds for 45 of the 100 values.
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
    void line(const std::string& text) {
        out_ += text;
        out_ += '\n';
    }

    Site site_;
    bool tournament_;
    std::mt19937 random_;
    std::string out_;
    std::vector<std::string> names_;
    std::vector<long> stacks_;
    std::vector<std::string> cards_;
    size_t boardCards_ = 0;
};

// Fixed seeds, different for each site and game kind, give the same text on every run of a build,
// so timings can be compared. Both writers take their numbers from the one loop counter, which
// keeps hand numbers unique within the corpus.
Corpus makeCorpus(Site site, size_t hands, int tournamentPercent) {
    Corpus corpus;
    HandWriter cash(site, false, 7 + static_cast<uint32_t>(site));
    HandWriter tournament(site, true, 11 + static_cast<uint32_t>(site));
    for (size_t i = 0; i < hands; ++i) {
        // The tournaments come first in each hundred: at 30 percent, hands 0 to 29 of every
        // hundred, or 1,200 of 4,000.
        const bool isTournament = static_cast<int>(i % 100) < tournamentPercent;
        corpus.text += (isTournament ? tournament : cash).write(static_cast<int>(i));
        // A hand already ends with a line break, so this leaves two blank lines between hands.
        corpus.text += "\n\n";
    }
    corpus.hands = hands;
    return corpus;
}

// The first call builds all three corpora, whichever site it asks for. They live until the process
// ends, so the references stay valid, and a benchmark function that the library calls several
// times reuses them.
const Corpus& corpus(Site site) {
    static const Corpus pokerStars = makeCorpus(Site::pokerStars, 4000, 30);
    static const Corpus ggPoker = makeCorpus(Site::ggPoker, 4000, 30);
    static const Corpus coinPoker = makeCorpus(Site::coinPoker, 4000, 30);
    return site == Site::pokerStars ? pokerStars : site == Site::ggPoker ? ggPoker : coinPoker;
}

// Cash hands only, shared by BM_PokerStarsCash and the baseline so that the two can be set against
// each other on identical text.
const Corpus& pokerStarsCashCorpus() {
    static const Corpus cash = makeCorpus(Site::pokerStars, 4000, 0);
    return cash;
}

// Must be called after the timing loop, when the iteration count is final: bytes and hands of one
// pass are multiplied by it. The hands read are those of a single pass.
void report(benchmark::State& state, const Corpus& corpus, size_t handsRead) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size()));
    state.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * corpus.hands), benchmark::Counter::kIsRate);
    state.counters["hands_read"] = static_cast<double>(handsRead);
    state.counters["corpus_MB"] = static_cast<double>(corpus.text.size()) / 1e6;
}

template <typename Parser>
void parseCorpus(benchmark::State& state, const Corpus& input) {
    const Parser parser;
    size_t handsRead = 0;
    for (auto _ : state) {
        // The result is created and destroyed inside the loop, so freeing the parsed hands is part
        // of the measured time.
        const oxa::HandHistoryParseResult result = parser.parse(input.text);
        handsRead = result.hands.size();
        benchmark::DoNotOptimize(result.hands.data());
    }
    // A parser that drops hands does less work and would look faster, so any difference in count
    // marks the run as failed.
    if (handsRead != input.hands) state.SkipWithError("the generated corpus did not parse completely");
    report(state, input, handsRead);
}

void BM_PokerStarsCash(benchmark::State& state) { parseCorpus<oxa::PokerStarsParser>(state, pokerStarsCashCorpus()); }
void BM_PokerStars(benchmark::State& state) { parseCorpus<oxa::PokerStarsParser>(state, corpus(Site::pokerStars)); }
void BM_GGPoker(benchmark::State& state) { parseCorpus<oxa::GGPokerParser>(state, corpus(Site::ggPoker)); }
void BM_CoinPoker(benchmark::State& state) { parseCorpus<oxa::CoinPokerParser>(state, corpus(Site::coinPoker)); }

// The whole way a file's text goes on import: classification, parser choice and parsing.
void BM_SourceAdapterAllSites(benchmark::State& state) {
    const oxa::HandHistorySourceAdapter adapter(std::make_shared<oxa::DefaultHandHistoryFileClassifier>());
    size_t handsRead = 0;
    for (auto _ : state) {
        // Reset for each pass, so the reported count covers the three corpora once and can be
        // compared with their 12,000 hands.
        handsRead = 0;
        for (Site site : {Site::pokerStars, Site::ggPoker, Site::coinPoker}) {
            handsRead += adapter.makeBundle(corpus(site).text, std::nullopt).hands.size();
        }
    }
    Corpus all;
    for (Site site : {Site::pokerStars, Site::ggPoker, Site::coinPoker}) {
        all.hands += corpus(site).hands;
        // Only the size of this text matters to report, so it is grown to the summed length
        // without copying the corpora.
        all.text.resize(all.text.size() + corpus(site).text.size());
    }
    report(state, all, handsRead);
}

// What reading costs without parsing: decoding the bytes and cutting them into lines.
void BM_BaselineDecodeAndSplitLines(benchmark::State& state) {
    const Corpus& input = pokerStarsCashCorpus();
    size_t lines = 0;
    for (auto _ : state) {
        const std::optional<std::string> text = oxa::DefaultHandHistoryTextLoader::decode(input.text);
        // The pieces are views into text, which outlives them within the pass; no line is copied.
        std::vector<std::string_view> split;
        std::string_view rest = *text;
        while (!rest.empty()) {
            // A last line without a line break makes find return npos, which the minimum turns
            // into the rest of the text. Blank lines are kept: "a\n\nb" gives "a", an empty line
            // and "b".
            const size_t end = std::min(rest.find('\n'), rest.size());
            split.push_back(rest.substr(0, end));
            rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
        }
        lines = split.size();
        benchmark::DoNotOptimize(split.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    // Nothing is parsed here, so the corpus's own hand count stands in for hands read, which gives
    // a rate in the same unit as the parsers'.
    report(state, input, input.hands);
}

} // namespace

// No iteration count is set, so the library repeats each benchmark until its timing is steady
// enough.
BENCHMARK(BM_BaselineDecodeAndSplitLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PokerStarsCash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PokerStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GGPoker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinPoker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceAdapterAllSites)->Unit(benchmark::kMillisecond);
