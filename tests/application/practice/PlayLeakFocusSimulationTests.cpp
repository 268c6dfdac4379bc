// Which bot punishes which leak, played out: for every leak a focused session could practise, two
// scripted heroes play the same seeded hands through the practice engine and the session's bot
// run, identical except at the leak's decision. One plays the leak's way (its metric outside the
// catalogue's band), one the sound way (inside it). A bot punishes the leak when the leak's way
// loses chips per hand against the sound way by more than three standard errors of the paired
// difference. The focus policy offers a leak only with such a bot; this test plays the table and
// holds the policy to it, and prints the table.

#include "application/practice/HoldingStrength.h"
#include "application/practice/PlayLeakFocusPolicy.h"
#include "application/practice/PreflopEquity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <functional>
#include <random>
#include <tuple>

#include <fmt/format.h>

namespace oxa {
namespace {

constexpr int heroSeat = HUForwardPlayEngine::heroSeat;
constexpr int botSeat = HUForwardPlayEngine::botSeat;
constexpr int handCount = 10000;
constexpr uint64_t deckSeed = 20260139;
constexpr double standardErrorsRequired = 3.0;

// The hero's choice before it meets the options: fold (a free check instead), check or call,
// bet or raise (a call or check where neither is offered).
enum class Intent { fold, passive, aggressive };

HUActionOption optionFor(Intent intent, const std::vector<HUActionOption>& options) {
    const auto first = [&options](std::initializer_list<ActionType> types) -> std::optional<HUActionOption> {
        for (ActionType type : types)
            for (const auto& option : options)
                if (option.action == type) return option;
        return std::nullopt;
    };
    std::optional<HUActionOption> chosen;
    switch (intent) {
    case Intent::fold: chosen = first({ActionType::check, ActionType::fold}); break;
    case Intent::passive: chosen = first({ActionType::check, ActionType::call}); break;
    case Intent::aggressive:
        chosen = first({ActionType::raise, ActionType::bet, ActionType::call, ActionType::check});
        break;
    }
    return *chosen;
}

bool aggressive(ActionType type) { return type == ActionType::bet || type == ActionType::raise; }

// What the hero knows at one of its decisions.
struct HeroSpot {
    Street street = Street::preflop;
    bool button = false;
    double toCall = 0;
    double equity = 0; // before the flop, against the random hand every bot holds
    std::optional<HoldingStrength> strength;
    int preflopRaises = 0;     // bets and raises before the flop so far, by either seat
    int heroPreflopRaises = 0; // the hero's share of them
    bool heroActedPreflop = false;
    std::optional<int> preflopAggressor; // the seat of the last raise before the flop
    std::optional<int> lastAggressor;    // the seat of the hand's last bet or raise
    bool heroOpened = false;             // the hero's first preflop action raised an unraised pot
    bool betThisStreet = false;          // somebody bet or raised on this street already
    bool heroActedThisStreet = false;
    bool heroCheckedOnlyThisStreet = true; // the hero's actions on this street so far are checks
    bool heroBetFlopAndBotCalled = false;  // a flop bet of the hero's that the bot called

    bool raisingHand() const { return equity >= 0.55; }
    bool facingBet() const { return toCall > 0 && street != Street::preflop; }
    bool continuationBet() const {
        return street == Street::flop && toCall == 0 && preflopAggressor == heroSeat && !betThisStreet;
    }
    bool facingFlopContinuationBet() const {
        return street == Street::flop && toCall > 0 && preflopAggressor == botSeat && heroCheckedOnlyThisStreet;
    }
    bool turnAfterCalledContinuationBet() const {
        return street == Street::turn && toCall == 0 && heroBetFlopAndBotCalled && !heroActedThisStreet;
    }
    bool smallBlindFirstIn() const { return street == Street::preflop && button && !heroActedPreflop; }
    bool bigBlindAfterLimp() const {
        return street == Street::preflop && !button && !heroActedPreflop && preflopRaises == 0;
    }
    bool bigBlindFacingOpen() const {
        return street == Street::preflop && !button && !heroActedPreflop && preflopRaises > 0;
    }
    bool facingThreeBetAfterOpen() const {
        return street == Street::preflop && heroOpened && heroPreflopRaises == 1 && preflopRaises == 2;
    }
    bool firstPreflopDecision() const { return street == Street::preflop && !heroActedPreflop; }
};

HeroSpot readSpot(const HUForwardPlayEngine& engine) {
    HeroSpot spot;
    spot.street = engine.street;
    spot.button = engine.dealerSeat == heroSeat;
    const double heroBet = engine.streetBets.contains(heroSeat) ? engine.streetBets.at(heroSeat) : 0;
    spot.toCall = std::max(engine.currentBet - heroBet, 0.0);
    const std::vector<Card> hole = engine.heroHoleCards();
    spot.equity = PreflopEquity::againstRandomHand(hole).value_or(0);
    if (!engine.board.empty()) spot.strength = HoldingStrength::read(hole, engine.board);
    bool heroFlopBet = false;
    for (const HURecordedAction& entry : engine.actionHistory) {
        const bool hero = entry.seat == heroSeat;
        if (aggressive(entry.action)) spot.lastAggressor = entry.seat;
        if (entry.street == Street::preflop) {
            if (hero && !spot.heroActedPreflop) spot.heroOpened = aggressive(entry.action) && spot.preflopRaises == 0;
            if (hero) spot.heroActedPreflop = true;
            if (aggressive(entry.action)) {
                ++spot.preflopRaises;
                spot.heroPreflopRaises += hero ? 1 : 0;
                spot.preflopAggressor = entry.seat;
            }
        }
        if (entry.street == Street::flop) {
            if (hero && entry.action == ActionType::bet) heroFlopBet = true;
            else if (!hero && aggressive(entry.action)) heroFlopBet = false;
            else if (!hero && entry.action == ActionType::call && heroFlopBet) spot.heroBetFlopAndBotCalled = true;
        }
        if (entry.street == engine.street) {
            spot.betThisStreet = spot.betThisStreet || aggressive(entry.action);
            if (hero) {
                spot.heroActedThisStreet = true;
                spot.heroCheckedOnlyThisStreet = spot.heroCheckedOnlyThisStreet && entry.action == ActionType::check;
            }
        }
    }
    return spot;
}

// The play both heroes share away from the leak's decision: hands by their worth against a
// random hand before the flop, by what the hole cards make after it.
Intent soundPlay(const HeroSpot& spot) {
    if (spot.street == Street::preflop) {
        if (spot.smallBlindFirstIn()) return spot.raisingHand() ? Intent::aggressive : Intent::fold;
        if (spot.bigBlindAfterLimp()) return spot.raisingHand() ? Intent::aggressive : Intent::passive;
        if (spot.heroPreflopRaises == 0) { // facing the first raise, as the big blind or after a limp
            if (spot.raisingHand()) return Intent::aggressive;
            return spot.equity >= 0.42 ? Intent::passive : Intent::fold;
        }
        // Facing a three-bet: four-bet the best, call a narrow band, fold the rest; later raises
        // only with the four-bet hands.
        if (spot.equity >= 0.60) return Intent::aggressive;
        if (spot.heroPreflopRaises == 1 && spot.equity >= 0.58) return Intent::passive;
        return Intent::fold;
    }
    const HoldingStrength& hand = *spot.strength;
    // Out of position the raiser is left to bet; first to act otherwise, bet what the hand makes.
    if (spot.toCall == 0)
        return spot.lastAggressor != botSeat && (hand.madeHand || hand.goodDraw) ? Intent::aggressive
                                                                                 : Intent::passive;
    if (hand.strongMadeHand) return Intent::aggressive;
    // Any two cards bet: a pair is worth a call, and so is a good draw before the river, any draw
    // on the flop.
    const bool draw = spot.street == Street::flop ? hand.flushDraw || hand.straightDraw : hand.goodDraw;
    return hand.madeHand || (spot.street != Street::river && draw) ? Intent::passive : Intent::fold;
}

// Facing a bet, let go of what beats only a bluff: a weak pair, no good draw, on the river all but
// top pair.
Intent tightDefence(const HeroSpot& spot) {
    if (spot.street == Street::preflop || !spot.facingBet()) return soundPlay(spot);
    const HoldingStrength& hand = *spot.strength;
    if (hand.strongMadeHand) return Intent::aggressive;
    if (spot.street == Street::river) return hand.pair == HoldingStrength::Pair::top ? Intent::passive : Intent::fold;
    const bool topOrSecond = hand.pair == HoldingStrength::Pair::top || hand.pair == HoldingStrength::Pair::second;
    return topOrSecond || hand.goodDraw ? Intent::passive : Intent::fold;
}

// The leak's decision, where its way parts from the sound one, and what its metric counts.
struct LeakScript {
    std::string leakID;
    std::string leakWay;
    std::string soundWay;
    std::function<bool(const HeroSpot&)> isDecision;
    std::function<Intent(const HeroSpot&)> leakPlay;
    std::function<Intent(const HeroSpot&)> soundPlay;
    std::function<bool(ActionType)> countsInMetric;
    double bandMin;
    double bandMax;
    // The metric counts hands that never bet or raised at the decisions, not the decisions.
    bool countsPassiveHands = false;
    // The metric is the gap of the decisions' rate over the cutoff's. A heads-up table has no
    // cutoff, so both heroes' cutoff is taken to play as the leak's way plays the button: the
    // leak's gap is none, the sound way's gap is how much more it plays.
    bool gapOverTheLeaksWay = false;
};

// Folds where the sound play calls; raises stay.
Intent foldingPlay(const HeroSpot& spot) {
    return soundPlay(spot) == Intent::aggressive ? Intent::aggressive : Intent::fold;
}
// Calls where the sound play folds; raises stay.
Intent callingPlay(const HeroSpot& spot) {
    return soundPlay(spot) == Intent::aggressive ? Intent::aggressive : Intent::passive;
}
// Checks or calls where the sound play bets or raises.
Intent passivePlay(const HeroSpot& spot) {
    return soundPlay(spot) == Intent::aggressive ? Intent::passive : soundPlay(spot);
}
// Limps or flats a hand worth a raise.
Intent passiveWithARaisingHand(const HeroSpot& spot) {
    return spot.raisingHand() ? Intent::passive : soundPlay(spot);
}

bool isFold(ActionType type) { return type == ActionType::fold; }
bool entersThePot(ActionType type) { return type != ActionType::fold && type != ActionType::check; }
bool isCall(ActionType type) { return type == ActionType::call; }
bool isCheck(ActionType type) { return type == ActionType::check; }
bool isNever(const HeroSpot&) { return false; }

std::vector<LeakScript> leakScripts() {
    const auto facing = [](Street street) {
        return [street](const HeroSpot& spot) { return spot.facingBet() && spot.street == street; };
    };
    const auto facingAny = [](const HeroSpot& spot) { return spot.facingBet(); };
    const auto facingCBet = [](const HeroSpot& spot) { return spot.facingFlopContinuationBet(); };
    const auto cbet = [](const HeroSpot& spot) { return spot.continuationBet(); };
    const auto barrel = [](const HeroSpot& spot) { return spot.turnAfterCalledContinuationBet(); };
    const auto always = [](Intent intent) { return [intent](const HeroSpot&) { return intent; }; };
    const std::string foldAll = "fold every bet (a strong made hand still raises)";
    const std::string callAll = "call every bet (a strong made hand still raises)";
    const std::string defend = "continue a pair or a draw (on the turn a good draw, on the river a pair), raise a "
                               "strong made hand";
    const std::string defendTight = "continue top or second pair or a good draw (top pair on the river), raise a "
                                    "strong made hand";
    const std::string betMadeOrDraw = "bet a pair or better or a good draw, check the rest";
    const std::string limpWorthARaise = "limp a hand worth a raise (55 % against a random hand)";
    const auto opensFrom = [](double equity) {
        return [equity](const HeroSpot& spot) { return spot.equity >= equity ? Intent::aggressive : Intent::fold; };
    };
    const auto buttonFirstIn = [](const HeroSpot& spot) { return spot.smallBlindFirstIn(); };
    const std::string tightButton = "first in on the button (the small blind): open from 60 % against a random hand, "
                                    "fold the rest";
    const std::string wideButton = "first in on the button: open from 40 % against a random hand, fold the rest";
    return {
        {"postflop.overfolding_flop", "facing a flop c-bet: " + foldAll, "facing a flop c-bet: " + defend,
         facingCBet, foldingPlay, soundPlay, isFold, 0, 55},
        {"postflop.overfolding_turn", "facing a turn bet: " + foldAll, "facing a turn bet: " + defend,
         facing(Street::turn), foldingPlay, soundPlay, isFold, 0, 55},
        {"postflop.overfolding_river", "facing a river bet: " + foldAll, "facing a river bet: " + defend,
         facing(Street::river), foldingPlay, soundPlay, isFold, 0, 58},
        {"postflop.overcalling_turn", "facing a turn bet: " + callAll, "facing a turn bet: " + defendTight,
         facing(Street::turn), callingPlay, tightDefence, isCall, 0, 50},
        {"postflop.overcalling_river", "facing a river bet: " + callAll, "facing a river bet: " + defendTight,
         facing(Street::river), callingPlay, tightDefence, isCall, 0, 45},
        {"postflop.fold_to_aggression_too_much", "facing a bet after the flop: " + foldAll,
         "facing a bet after the flop: " + defend, facingAny, foldingPlay, soundPlay, isFold, 0, 60},
        {"postflop.fold_to_aggression_too_little", "facing a bet after the flop: " + callAll,
         "facing a bet after the flop: " + defendTight, facingAny, callingPlay, tightDefence, isFold, 30, 100},
        // The metric counts the small blind and the early seats of a full table; heads-up the
        // small blind is the button, so no practice hand has the spot.
        {"position.too_loose_oop", "no heads-up seat is one the metric counts", "the same", isNever, soundPlay,
         soundPlay, isCall, 0, 28},
        {"preflop.bb_defend_vs_btn_overfold", "big blind facing the open: fold all but a hand worth a raise",
         "big blind facing the open: three-bet a hand worth a raise, call from 42 % against a random hand",
         [](const HeroSpot& spot) { return spot.bigBlindFacingOpen(); }, foldingPlay, soundPlay, isFold, 0, 25},
        {"preflop.call_3bet_too_often", "facing a three-bet of its open: call",
         "facing a three-bet of its open: four-bet from 60 % against a random hand, call 58-60 %, fold the rest",
         [](const HeroSpot& spot) { return spot.facingThreeBetAfterOpen(); }, always(Intent::passive), soundPlay,
         isCall, 0, 40},
        {"cbet.cbet_too_often", "as the preflop raiser, first to bet on the flop: bet every flop",
         "as the preflop raiser, first to bet on the flop: " + betMadeOrDraw, cbet, always(Intent::aggressive),
         soundPlay, aggressive, 0, 72},
        {"preflop.passive_preflop_gap",
         "first preflop decision: " + limpWorthARaise + ", check it behind a limp, flat it against an open",
         "first preflop decision: raise a hand worth a raise", [](const HeroSpot& spot) {
             return spot.firstPreflopDecision();
         },
         passiveWithARaisingHand, soundPlay, isCall, 0, 8},
        {"preflop.limping_preflop", "first in on the button (the small blind): " + limpWorthARaise,
         "first in on the button: raise a hand worth a raise, fold the rest",
         [](const HeroSpot& spot) { return spot.smallBlindFirstIn(); }, passiveWithARaisingHand, soundPlay, isCall, 0,
         4},
        // The metric counts first-in limps at 25 big blinds or fewer; practice stacks are 100.
        {"mtt.first_in_limping", "no practice stack is short enough for the metric", "the same", isNever, soundPlay,
         soundPlay, isCall, 0, 8},
        {"cbet.cbet_too_rarely", "as the preflop raiser, first to bet on the flop: check every flop",
         "as the preflop raiser, first to bet on the flop: " + betMadeOrDraw, cbet, always(Intent::passive),
         soundPlay, aggressive, 45, 100},
        {"position.too_passive_ip", "on the button after the flop: never bet or raise (check or call instead)",
         "on the button after the flop: " + betMadeOrDraw + ", raise a strong made hand",
         [](const HeroSpot& spot) { return spot.button && spot.street != Street::preflop; }, passivePlay, soundPlay,
         aggressive, 0, 65, true},
        {"postflop.one_and_done_barrel", "turn after its called flop c-bet: check",
         "turn after its called flop c-bet: " + betMadeOrDraw, barrel, always(Intent::passive), soundPlay, isCheck, 0,
         70},
        {"cbet.turn_barrel_underuse", "turn after its called flop c-bet: check",
         "turn after its called flop c-bet: " + betMadeOrDraw, barrel, always(Intent::passive), soundPlay, isCheck, 0,
         60},
        {"preflop.btn_open_too_tight", tightButton, wideButton, buttonFirstIn, opensFrom(0.60), opensFrom(0.40),
         entersThePot, 35, 100},
        {"position.btn_underexploited", tightButton + ", as from the cutoff", wideButton, buttonFirstIn,
         opensFrom(0.60), opensFrom(0.40), entersThePot, 8, 100, false, true},
    };
}

// One scripted hero's hand: its chips won or lost and its count at the leak's decisions.
struct HeroTally {
    double net = 0;
    int decisions = 0;
    int counted = 0;
};

enum class Path { shared, leak, sound };

struct HandResult {
    HeroTally leak;
    HeroTally sound;
    bool parted = false;
};

void count(HeroTally& tally, ActionType chosen, const LeakScript& script) {
    ++tally.decisions;
    tally.counted += script.countsInMetric(chosen) ? 1 : 0;
}

// Plays the hand on from the engine's state, and parts it in two at the first decision where
// the leak's way and the sound way choose differently.
void playOn(HUForwardPlayEngine engine, Path path, const LeakScript& script, PlayPersona bot, HandResult& result) {
    while (!engine.isHandComplete()) {
        if (engine.isAwaitingNextStreet) {
            engine.dealNextStreet();
            engine.runBot(bot);
            continue;
        }
        const std::vector<HUActionOption> options = engine.legalActions(heroSeat);
        const HeroSpot spot = readSpot(engine);
        HUActionOption chosen = optionFor(soundPlay(spot), options);
        if (script.isDecision(spot)) {
            const HUActionOption leakOption = optionFor(script.leakPlay(spot), options);
            chosen = optionFor(script.soundPlay(spot), options);
            if (path == Path::shared && !(leakOption == chosen)) {
                result.parted = true;
                count(result.leak, leakOption.action, script);
                count(result.sound, chosen.action, script);
                HUForwardPlayEngine leakEngine = engine;
                leakEngine.applyHeroAction(leakOption.action, leakOption.amount);
                leakEngine.runBot(bot);
                playOn(std::move(leakEngine), Path::leak, script, bot, result);
                engine.applyHeroAction(chosen.action, chosen.amount);
                engine.runBot(bot);
                playOn(std::move(engine), Path::sound, script, bot, result);
                return;
            }
            if (path == Path::leak) chosen = leakOption;
            if (path != Path::sound) count(result.leak, chosen.action, script);
            if (path != Path::leak) count(result.sound, chosen.action, script);
        }
        engine.applyHeroAction(chosen.action, chosen.amount);
        engine.runBot(bot);
    }
    const double net = engine.stacks.at(heroSeat) - engine.startingStack;
    if (path != Path::sound) result.leak.net = net;
    if (path != Path::leak) result.sound.net = net;
}

// The 52 cards in a fixed order shuffled by a seeded generator whose output the standard fixes,
// so every platform deals the same hands.
std::vector<Card> seededDeck(std::mt19937_64& generator) {
    std::vector<Card> deck;
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks) deck.push_back(Card{rank, suit});
    for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[generator() % (i + 1)]);
    return deck;
}

struct PairingResult {
    std::string leakID;
    PlayPersona bot = PlayPersona::callingStation;
    int partedHands = 0;
    double leakChipsPerHand = 0;
    double soundChipsPerHand = 0;
    double meanDifference = 0; // the leak's way less the sound way, per hand
    double standardError = 0;
    std::optional<double> leakRate; // the metric over each hero's decisions, in percent
    std::optional<double> soundRate;

    bool punishes() const {
        return standardError > 0 && meanDifference < -standardErrorsRequired * standardError;
    }
};

std::optional<double> percent(int part, int whole) {
    return whole == 0 ? std::nullopt : std::optional(100.0 * part / whole);
}

PairingResult simulate(const LeakScript& script, PlayPersona bot) {
    std::mt19937_64 generator(deckSeed);
    HUForwardPlayEngine dealer([&generator] { return seededDeck(generator); }, DeterministicPlayPersonaPolicy{});
    PairingResult pairing{script.leakID, bot};
    double sum = 0, sumOfSquares = 0, leakChips = 0, soundChips = 0;
    HeroTally leakHands, soundHands; // hands, for a metric that counts hands
    HeroTally leakTotal, soundTotal;
    for (int hand = 0; hand < handCount; ++hand) {
        dealer.dealNextHand();
        HUForwardPlayEngine engine = dealer;
        engine.runBot(bot);
        HandResult result;
        playOn(std::move(engine), Path::shared, script, bot, result);
        const double difference = result.leak.net - result.sound.net;
        sum += difference;
        sumOfSquares += difference * difference;
        leakChips += result.leak.net;
        soundChips += result.sound.net;
        pairing.partedHands += result.parted ? 1 : 0;
        for (auto [total, perHand, tally] : {std::tuple{&leakTotal, &leakHands, result.leak},
                                             std::tuple{&soundTotal, &soundHands, result.sound}}) {
            total->decisions += tally.decisions;
            total->counted += tally.counted;
            if (tally.decisions > 0) {
                ++perHand->decisions;
                perHand->counted += tally.counted == 0 ? 1 : 0; // never bet or raised there
            }
        }
    }
    const double n = handCount;
    pairing.meanDifference = sum / n;
    const double variance = std::max(sumOfSquares / n - pairing.meanDifference * pairing.meanDifference, 0.0);
    pairing.standardError = std::sqrt(variance * n / (n - 1)) / std::sqrt(n);
    pairing.leakChipsPerHand = leakChips / n;
    pairing.soundChipsPerHand = soundChips / n;
    const HeroTally& leak = script.countsPassiveHands ? leakHands : leakTotal;
    const HeroTally& sound = script.countsPassiveHands ? soundHands : soundTotal;
    pairing.leakRate = percent(leak.counted, leak.decisions);
    pairing.soundRate = percent(sound.counted, sound.decisions);
    if (script.gapOverTheLeaksWay && pairing.leakRate && pairing.soundRate) {
        const double cutoff = *pairing.leakRate;
        *pairing.leakRate -= cutoff;
        *pairing.soundRate -= cutoff;
    }
    return pairing;
}

bool outside(std::optional<double> rate, const LeakScript& script) {
    return rate && (*rate < script.bandMin || *rate > script.bandMax);
}

std::string rateText(std::optional<double> rate) { return rate ? fmt::format("{:.1f} %", *rate) : "-"; }

// The bot the focus practises a leak against: of those that punish it, the one against which
// the leak's way loses the most per hand.
std::optional<PlayPersona> punishingBot(const std::vector<PairingResult>& results) {
    const PairingResult* best = nullptr;
    for (const auto& result : results)
        if (result.punishes() && (!best || result.meanDifference < best->meanDifference)) best = &result;
    return best ? std::optional(best->bot) : std::nullopt;
}

TEST(PlayLeakFocusSimulationTest, EachLeakIsOfferedOnlyWithTheBotThatPunishesItMost) {
    std::cout << "| leak | leak's way | sound way | metric band |\n|---|---|---|---|\n";
    for (const auto& script : leakScripts())
        std::cout << fmt::format("| {} | {} | {} | {:g}-{:g} % |\n", script.leakID, script.leakWay, script.soundWay,
                                 script.bandMin, script.bandMax);
    std::cout << fmt::format("\n{} seeded hands per pairing (seed {}), chips per hand (1 = one big blind)\n\n",
                             handCount, deckSeed);
    std::cout << "| leak | bot | hands the ways part | leak's way | sound way | difference ± SE | "
                 "leak's metric | sound metric | punishes |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& script : leakScripts()) {
        std::vector<PairingResult> results;
        for (PlayPersona bot : allPlayPersonas) {
            const PairingResult result = simulate(script, bot);
            results.push_back(result);
            std::cout << fmt::format("| {} | {} | {} | {:+.3f} | {:+.3f} | {:+.3f} ± {:.3f} | {} | {} | {} |\n",
                                     script.leakID, rawValue(bot), result.partedHands, result.leakChipsPerHand,
                                     result.soundChipsPerHand, result.meanDifference, result.standardError,
                                     rateText(result.leakRate), rateText(result.soundRate),
                                     result.punishes() ? "yes" : "no");
        }
        const auto bot = punishingBot(results);
        EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak(script.leakID), bot) << script.leakID;
        if (!bot) continue;
        const auto& offered = *std::find_if(results.begin(), results.end(),
                                            [&](const PairingResult& result) { return result.bot == *bot; });
        EXPECT_TRUE(outside(offered.leakRate, script)) << script.leakID << ": the leak's way is no leak";
        EXPECT_FALSE(outside(offered.soundRate, script)) << script.leakID << ": the sound way is a leak";
    }
}

} // namespace
} // namespace oxa
