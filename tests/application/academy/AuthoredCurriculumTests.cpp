// The curriculum the local service publishes (tools/devservice/curriculum): it passes every
// authoring rule with the shipped leak catalogue, every implemented leak opens a lesson, its
// tables add up, the pots its words name are the pots its tables draw, its checks grade as its
// words say, and every preflop decision it grades is one the shipped strategy packs agree with.

#include "application/academy/AcademyCheckEvaluator.h"
#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/academy/ShippedLeakCatalog.h"
#include "application/strategy/HandEquity.h"
#include "application/strategy/PreflopChipModel.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace oxa::testing {
namespace {

TEST(AuthoredCurriculum, PassesEveryRuleAndTeachesEveryImplementedLeak) {
    const LeakSpecRegistry leaks = shippedLeakRegistry();
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), leaks);
    const AcademyCurriculum& curriculum = published.catalog.curriculum();

    std::vector<int64_t> thresholds;
    for (const auto& rank : curriculum.ranks) thresholds.push_back(rank.minimumCompletedLessons);
    EXPECT_EQ(thresholds, (std::vector<int64_t>{0, 3, 8, 15, 22}));

    size_t implemented = 0;
    for (const LeakSpec& leak : leaks.leaks()) {
        if (leak.status != LeakStatus::implemented) continue;
        ++implemented;
        const auto mapped = published.lessonIDByLeakID.find(leak.id);
        ASSERT_NE(mapped, published.lessonIDByLeakID.end()) << leak.id << " has no lesson";
        EXPECT_TRUE(curriculum.lesson(mapped->second)) << leak.id;
    }
    EXPECT_EQ(implemented, 33u);

    std::set<AcademyCheckKind> kinds;
    for (const auto& lesson : curriculum.lessons) {
        EXPECT_GE(lesson.steps.size(), 4u) << lesson.id;
        EXPECT_LE(lesson.steps.size(), 7u) << lesson.id;
        EXPECT_GE(lesson.checkStepCount(), 2) << lesson.id;
        for (const auto& step : lesson.steps)
            if (step.check) kinds.insert(step.check->kind);
    }
    EXPECT_EQ(kinds.size(), 5u) << "every check kind appears";
}

// A table's chips in big blinds: what each player put in this hand and how much is behind.
struct TableChips {
    double bigBlind = 1;
    double ante = 0; // the big blind's ante at a tournament table

    double committed(const Player& player) const {
        return player.currentBet.value_or(0) + (player.position == Position::bb ? ante : 0);
    }
    double start(const Player& player) const { return player.stack.value_or(0) + committed(player); }
};

TableChips chipsOf(const GameState& state) {
    TableChips chips;
    chips.bigBlind = state.blinds ? state.blinds->big : 1;
    // Our tournament tables play a big-blind ante of one big blind, as the lessons teach.
    chips.ante = state.isTournament ? chips.bigBlind : 0;
    return chips;
}

// The chips a seated player started the hand with, as the scenario states them: the player's
// own "startingStack", else the scenario's, else 100 big blinds. The app reads neither key.
double statedStartingStack(const Json& scenario, const Player& player, double bigBlind) {
    for (const Json& seated : scenario.at("state").at("players"))
        if (seated.at("seat") == player.seat && seated.contains("startingStack"))
            return seated.at("startingStack").get<double>();
    if (scenario.contains("startingStack")) return scenario.at("startingStack").get<double>();
    return 100 * bigBlind;
}

// Our tables follow one convention: every seated player starts the hand with the stack the
// scenario states, and his chips behind, his bet in front and what he put in the pot earlier in
// the hand add up to it; the pot holds exactly what the seated players put in, so a blind is in
// it only where a seat posted it (heads-up, the button posts the small blind). Before the flop
// every chip a player put in is still in front of him, but the big blind's ante; after it the
// players still in have put in the same (less the ante), unless one is all in for less, and
// nobody who folded put in more than they did. Every seat lies within the table's player count.
TEST(AuthoredCurriculum, TablesAddUp) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const Json structure = Json::parse(authoredCurriculumEnvelope()).at("structure");
    constexpr double cent = 1e-6;
    for (const Json& authored : structure.at("scenarios")) {
        const auto scenario = published.catalog.curriculum().scenario(authored.at("id").get<std::string>());
        ASSERT_TRUE(scenario) << authored.at("id");
        const GameState& state = scenario->state;
        const TableChips chips = chipsOf(state);
        const double smallBlind = state.blinds ? state.blinds->small : 0.5;
        const bool buttonPostsSmallBlind = std::ranges::none_of(state.players, [](const Player& player) {
            return player.position == Position::sb;
        });
        const std::string& id = scenario->id;

        double inThePot = 0;
        struct PutIn {
            double chips; // less the ante
            bool allIn;
        };
        std::vector<PutIn> byPlayersIn;
        std::vector<double> byFolded;
        for (const Player& player : state.players) {
            const std::string name = id + " seat " + std::to_string(player.seat);
            EXPECT_GE(player.seat, 1) << name;
            EXPECT_LE(player.seat, state.playerCount) << name;
            const double behind = player.stack.value_or(0);
            const double front = player.currentBet.value_or(0);
            const double ante = player.position == Position::bb ? chips.ante : 0;
            const double putIn = statedStartingStack(authored, player, chips.bigBlind) - behind - front;
            EXPECT_GE(behind, 0) << name;
            EXPECT_GE(front, 0) << name;
            inThePot += front + putIn;

            const bool postsSmallBlind =
                player.position == Position::sb || (buttonPostsSmallBlind && player.position == Position::btn);
            const double blind = postsSmallBlind ? smallBlind : player.position == Position::bb ? chips.bigBlind : 0;
            const bool allIn = behind < cent;
            if (state.street == Street::preflop) {
                EXPECT_NEAR(putIn, ante, cent) << name << ": chips put in before the flop that are not in front";
                if (!allIn) {
                    EXPECT_GE(front + cent, blind) << name << ": the blind is not in front";
                }
                continue;
            }
            EXPECT_GE(putIn + cent, blind + ante) << name << ": the blind was never posted";
            if (player.isFolded)
                byFolded.push_back(putIn - ante);
            else
                byPlayersIn.push_back({putIn - ante, allIn});
        }
        EXPECT_NEAR(state.pot, inThePot, cent) << id << ": the pot against what the seated players put in";
        if (state.street == Street::preflop) continue;

        double matched = 0;
        for (const PutIn& putIn : byPlayersIn) matched = std::max(matched, putIn.chips);
        for (const PutIn& putIn : byPlayersIn) {
            if (!putIn.allIn) {
                EXPECT_NEAR(putIn.chips, matched, cent) << id << ": the players still in put in different amounts";
            }
        }
        for (const double putIn : byFolded)
            EXPECT_LE(putIn, matched + cent) << id << ": a player who folded put in more than those still in";
    }
}

// The player who bet the most before the hero, when that is more than the big blind.
const Player* aggressorOf(const GameState& state) {
    const Player hero = *state.heroPlayer();
    const double bigBlind = state.blinds ? state.blinds->big : 1;
    const Player* aggressor = nullptr;
    for (const Player& player : state.players) {
        if (player.seat == hero.seat || player.isFolded) continue;
        if (player.currentBet.value_or(0) > bigBlind &&
            (!aggressor || player.currentBet.value_or(0) > aggressor->currentBet.value_or(0)))
            aggressor = &player;
    }
    return aggressor;
}

// The aggressor's own decision: first in, with the stack it started the hand with.
PreflopStrategySpot firstInSpotOf(const GameState& state, const Player& aggressor) {
    const TableChips chips = chipsOf(state);
    const Player hero = *state.heroPlayer();
    PreflopStrategySpot spot;
    spot.kind = DecisionOpportunityKind::unopenedEntry;
    spot.unopenedBeforeHero = true;
    spot.heroPosition = aggressor.position.value_or(Position::unknown);
    spot.players = gradingPlayers(state.playerCount);
    spot.hasAnte = state.isTournament;
    spot.heroStackBB = chips.start(aggressor) / chips.bigBlind;
    spot.effectiveStackBB = std::min(chips.start(aggressor), chips.start(hero)) / chips.bigBlind;
    return spot;
}

// A step's words a player reads: its facts, narration, prompt, hint and feedback, one a line.
std::string stepWords(const AcademyLessonStepCopy& copy) {
    std::string words;
    for (const auto& fact : copy.facts) words += fact + "\n";
    for (const auto& text :
         {copy.narration, copy.prompt, copy.hint, copy.correctFeedback, copy.incorrectFeedback, copy.answerFeedback})
        if (text) words += *text + "\n";
    return words;
}

// The equity figures a step's words give ("needs about 43%", "the 27% the call needs").
std::vector<double> statedPercentages(const AcademyLessonStepCopy& copy) {
    const std::string words = stepWords(copy);
    std::vector<double> found;
    const std::regex percent(R"((\d+(\.\d+)?)%)");
    for (auto match = std::sregex_iterator(words.begin(), words.end(), percent); match != std::sregex_iterator(); ++match)
        found.push_back(std::stod((*match)[1].str()));
    return found;
}

// Every preflop decision that faces an all-in, or a price the step puts in figures, is graded
// by chip expectation: a call when the hero's hand has the equity the pot odds of the table
// ask for against the range the packs play from the aggressor's seat, a fold when it has not.
// A big blind that is not all in keeps only the share of its equity the packs' chip model
// gives it out of position. A margin of one percent either way is left to the pack.
TEST(AuthoredCurriculum, EveryPreflopAnswerIsRightByEquity) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    const PolicyPackProvider packs = shippedPolicyPackProvider();
    constexpr double margin = 0.01;

    std::set<std::string> graded;
    for (const auto& lesson : curriculum.lessons) {
        const auto lessonCopy = curriculum.copyForLesson(lesson.id);
        for (const auto& step : lesson.steps) {
            if (!step.check || step.check->kind != AcademyCheckKind::pokerDecision) continue;
            const auto scenario = curriculum.scenario(step.scenarioID);
            const GameState& state = scenario->state;
            if (state.street != Street::preflop || !state.currentBetToCall) continue;
            const Player* aggressor = aggressorOf(state);
            if (!aggressor) continue;
            const std::string name = lesson.id + " " + step.id;
            const AcademyLessonStepCopy& copy = lessonCopy->steps.at(step.id);
            const bool allIn = aggressor->stack.value_or(0) == 0;
            const double need = potOdds(*state.currentBetToCall, state.pot);
            const std::vector<double> stated = statedPercentages(copy);
            if (!allIn && stated.empty()) continue; // a price the step does not put in figures
            if (!stated.empty()) {
                EXPECT_TRUE(std::ranges::any_of(stated, [need](double percent) { return std::abs(percent - 100 * need) < 1; }))
                    << name << ": the step names no price near the table's " << 100 * need << "%";
            }

            std::set<ActionType> correct;
            for (const auto& response : step.check->responses)
                if (std::ranges::find(step.check->correctResponseIDs, response.id) !=
                    step.check->correctResponseIDs.end())
                    correct.insert(*response.action);
            const Player hero = *state.heroPlayer();
            const GameFormat format = state.isTournament ? GameFormat::tournament : GameFormat::cash;
            const StrategyHandRange range = rangeThePacksPlay(packs, format, firstInSpotOf(state, *aggressor),
                                                              allIn ? ActionType::allIn : ActionType::raise);
            const HoleCards cards{(*hero.holeCards)[0], (*hero.holeCards)[1]};
            const auto handClass = StrategyHandClass::fromHoleCards(*hero.holeCards);
            ASSERT_TRUE(handClass) << name;
            const double kept = !allIn && hero.position == Position::bb
                                    ? bigBlindShareOutOfPosition * playability(*handClass)
                                    : 1.0;
            const double equity = kept * AllInEquity({cards}, range).aroundThreshold(need / kept).equity;
            if (correct.contains(ActionType::call) && !correct.contains(ActionType::fold))
                EXPECT_GE(equity, need - margin) << name << ": a call graded right with " << equity << " for " << need;
            else if (correct.contains(ActionType::fold) && !correct.contains(ActionType::call))
                EXPECT_LE(equity, need + margin) << name << ": a fold graded right with " << equity << " for " << need;
            else
                ADD_FAILURE() << name << ": a price answered by neither a call nor a fold";
            graded.insert(name);
        }
    }
    EXPECT_EQ(graded, (std::set<std::string>{"facing.bb_vs_button nine_six", "facing.bb_vs_button ten_two",
                                             "stacks.calling_all_ins a9o", "stacks.calling_all_ins kto",
                                             "stacks.three_bet_shove k9s"}));
}

// The blind a seated player posted: the small blind's half, the big blind's one, and heads-up the
// button's, which posts the small blind.
double blindOf(const GameState& state, const Player& player) {
    const double bigBlind = state.blinds ? state.blinds->big : 1;
    const double smallBlind = state.blinds ? state.blinds->small : bigBlind / 2;
    const bool buttonPostsSmallBlind = std::ranges::none_of(
        state.players, [](const Player& seated) { return seated.position == Position::sb; });
    if (player.position == Position::bb) return bigBlind;
    if (player.position == Position::sb || (buttonPostsSmallBlind && player.position == Position::btn))
        return smallBlind;
    return 0;
}

// The decision a preflop table puts the hero to, as a pack row reads it: first in, facing one open
// or one shove, or facing a three-bet of the hero's own open. None where a player before the hero
// limped or called, a spot no row is written for. Every chip in front of a seat beyond its blind
// was put in by choice; the depth is the hero's stack against the deepest player still to act
// first in, and against the raiser otherwise.
std::optional<PreflopStrategySpot> packSpotOf(const GameState& state) {
    const TableChips chips = chipsOf(state);
    const Player hero = *state.heroPlayer();
    const double heroBet = hero.currentBet.value_or(0);
    std::vector<const Player*> voluntary;
    double deepestStillIn = 0;
    for (const Player& player : state.players) {
        if (player.seat == hero.seat) continue;
        if (player.currentBet.value_or(0) > blindOf(state, player) + 1e-9) voluntary.push_back(&player);
        if (!player.isFolded) deepestStillIn = std::max(deepestStillIn, chips.start(player));
    }
    PreflopStrategySpot spot;
    spot.heroPosition = hero.position.value_or(Position::unknown);
    spot.players = gradingPlayers(state.playerCount);
    spot.hasAnte = state.isTournament;
    spot.heroStackBB = chips.start(hero) / chips.bigBlind;
    const bool heroOpened = heroBet > chips.bigBlind + 1e-9;
    if (voluntary.empty() && !heroOpened) {
        spot.kind = DecisionOpportunityKind::unopenedEntry;
        spot.unopenedBeforeHero = true;
        spot.contextBucket = PreflopDecisionContextBucket::unopened;
        spot.effectiveStackBB = std::min(chips.start(hero), deepestStillIn) / chips.bigBlind;
        return spot;
    }
    if (voluntary.size() != 1) return std::nullopt;
    const Player& raiser = *voluntary.front();
    const double raise = raiser.currentBet.value_or(0);
    if (raise <= std::max(heroBet, chips.bigBlind) + 1e-9) return std::nullopt; // a limp or a call
    const bool allIn = raiser.stack.value_or(0) < 1e-9;
    spot.kind = heroOpened ? DecisionOpportunityKind::facingThreeBetAfterOpen
                : allIn    ? DecisionOpportunityKind::facingAllIn
                           : DecisionOpportunityKind::facingOpen;
    spot.heroFacingOpen = true;
    spot.openRaiserName = raiser.username.value_or("Raiser");
    spot.openRaiserPosition = raiser.position;
    spot.openRaiseAmountBB = raise / chips.bigBlind;
    spot.contextBucket = PreflopDecisionContextBucket::facingRaise;
    spot.effectiveStackBB = std::min(chips.start(hero), chips.start(raiser)) / chips.bigBlind;
    if (heroOpened)
        spot.actionsBeforeDecision.push_back(
            {0, hero.username.value_or("Hero"), spot.heroPosition, ActionType::raise, heroBet / chips.bigBlind, true});
    spot.actionsBeforeDecision.push_back({1, *spot.openRaiserName, raiser.position.value_or(Position::unknown),
                                          allIn ? ActionType::allIn : ActionType::raise, *spot.openRaiseAmountBB,
                                          false});
    return spot;
}

std::string playsText(const std::set<ActionType>& plays) {
    std::string text;
    for (ActionType play : plays) text += (text.empty() ? "" : " or ") + std::string(rawValue(play));
    return text.empty() ? "nothing" : text;
}

// The hand a response label writes as two cards ("7♥ 7♠"); none for any other label.
std::optional<StrategyHandClass> handOfLabel(const std::string& label) {
    static const std::vector<std::pair<std::string, Suit>> suits{
        {"♠", Suit::spades}, {"♥", Suit::hearts}, {"♦", Suit::diamonds}, {"♣", Suit::clubs}};
    std::vector<Card> cards;
    std::istringstream words(label);
    for (std::string word; words >> word;) {
        const auto rank = rankFromRaw(word.substr(0, 1));
        const auto suit = std::ranges::find(suits, word.substr(1), &std::pair<std::string, Suit>::first);
        if (!rank || suit == suits.end()) return std::nullopt;
        cards.push_back(Card{*rank, suit->second});
    }
    if (cards.size() != 2) return std::nullopt;
    return StrategyHandClass::fromHoleCards(cards);
}

// Every preflop decision a lesson checks is answered as the shipped packs answer the spot: the
// plays graded right are the plays the pack's row accepts for the hand, of those the check offers,
// both of them for a hand the row names at its edge. A selection of hands for the seat ("which of
// these open", "continue", "re-shove") takes the hands the pack plays that way and no other; a
// hand at the edge of that play is no fair choice in it. A check no row answers (the pack leaves
// spots with a limper or a caller, and depths outside its windows, to no row) is named below and
// left to the lesson's own arithmetic.
TEST(AuthoredCurriculum, EveryPreflopAnswerIsThePacksAnswer) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    // What a selection of hands asks the hands to do.
    const std::map<std::string, std::set<ActionType>> selectionPlays{
        {"opening.ranges_by_position utg_opens", {ActionType::raise}},
        {"facing.three_bet_or_fold cutoff_calls", {ActionType::call}},
        {"facing.out_of_position continue_range", {ActionType::call, ActionType::raise}},
        {"stacks.three_bet_shove reshove_hands", {ActionType::allIn}},
    };
    std::set<std::string> answered;
    std::set<std::string> unanswered;
    for (const auto& lesson : curriculum.lessons) {
        const auto lessonCopy = curriculum.copyForLesson(lesson.id);
        for (const auto& step : lesson.steps) {
            if (!step.check) continue;
            const AcademyCheckDefinition& check = *step.check;
            const auto scenario = curriculum.scenario(step.scenarioID);
            ASSERT_TRUE(scenario) << step.scenarioID;
            const GameState& state = scenario->state;
            if (state.street != Street::preflop) continue;
            const std::string name = lesson.id + " " + step.id;
            const std::optional<PreflopStrategySpot> spot = packSpotOf(state);
            const GameFormat format = state.isTournament ? GameFormat::tournament : GameFormat::cash;
            const auto accepted = [&](const StrategyHandClass& hand) {
                const std::vector<ActionType> plays = spot ? acceptedPlays(format, *spot, hand) : std::vector<ActionType>{};
                return std::set<ActionType>(plays.begin(), plays.end());
            };
            const auto isRight = [&](const std::string& id) {
                return std::ranges::find(check.correctResponseIDs, id) != check.correctResponseIDs.end();
            };

            if (check.kind == AcademyCheckKind::multipleSelection) {
                const AcademyLessonStepCopy& copy = lessonCopy->steps.at(step.id);
                if (!handOfLabel(copy.responseLabels.at(check.responses.front().id))) continue;
                const auto asked = selectionPlays.find(name);
                ASSERT_NE(asked, selectionPlays.end()) << name << ": a selection of hands that names no play";
                bool everyHandAnswered = true;
                for (const auto& response : check.responses) {
                    const std::string& label = copy.responseLabels.at(response.id);
                    const auto hand = handOfLabel(label);
                    ASSERT_TRUE(hand) << name << ": " << label;
                    const std::set<ActionType> plays = accepted(*hand);
                    if (plays.empty()) {
                        everyHandAnswered = false;
                        continue;
                    }
                    const bool asPlayed = std::ranges::all_of(plays, [&](ActionType play) { return asked->second.contains(play); });
                    const bool never = std::ranges::none_of(plays, [&](ActionType play) { return asked->second.contains(play); });
                    EXPECT_TRUE(asPlayed || never) << name << ": " << label << " is at the edge, the pack playing it "
                                                   << playsText(plays);
                    EXPECT_EQ(isRight(response.id), asPlayed) << name << ": " << label << ", which the pack plays "
                                                              << playsText(plays);
                }
                (everyHandAnswered ? answered : unanswered).insert(name);
                continue;
            }
            if (check.kind != AcademyCheckKind::pokerDecision) continue;
            const Player hero = *state.heroPlayer();
            const auto handClass = StrategyHandClass::fromHoleCards(*hero.holeCards);
            ASSERT_TRUE(handClass) << name;
            const std::set<ActionType> plays = accepted(*handClass);
            if (plays.empty()) {
                unanswered.insert(name);
                continue;
            }
            std::set<ActionType> offered;
            std::set<ActionType> graded;
            for (const auto& response : check.responses) {
                ASSERT_TRUE(response.action) << name;
                offered.insert(*response.action);
                if (isRight(response.id)) graded.insert(*response.action);
            }
            std::set<ActionType> packs;
            for (ActionType play : plays)
                if (offered.contains(play)) packs.insert(play);
            EXPECT_FALSE(packs.empty()) << name << ": the check offers none of the plays the pack accepts, "
                                        << playsText(plays);
            EXPECT_EQ(graded, packs) << name << " (" << spot->summary() << ", " << handClass->description()
                                     << "): the lesson grades " << playsText(graded) << " right, the pack "
                                     << playsText(packs);
            answered.insert(name);
        }
    }
    // Today every preflop check of the curriculum is one a row answers.
    EXPECT_EQ(unanswered, (std::set<std::string>{})) << "checks no pack row answers";
    EXPECT_EQ(answered, (std::set<std::string>{
                            "facing.bb_vs_button nine_six",       "facing.bb_vs_button ten_two",
                            "facing.out_of_position continue_range", "facing.out_of_position qjo",
                            "facing.out_of_position nines",       "facing.small_blind ato",
                            "facing.small_blind k9o",             "facing.three_bet_or_fold ajo",
                            "facing.three_bet_or_fold ak",        "facing.three_bet_or_fold cutoff_calls",
                            "opening.button_steal k8o",           "opening.button_steal q6s",
                            "opening.raise_or_fold fold_72",      "opening.raise_or_fold open_ajs",
                            "opening.ranges_by_position k9o_utg", "opening.ranges_by_position utg_opens",
                            "stacks.calling_all_ins a9o",         "stacks.calling_all_ins kto",
                            "stacks.no_first_in_limps fives_utg", "stacks.no_first_in_limps j8s_btn",
                            "stacks.push_or_fold k9o_co",         "stacks.push_or_fold q7o_btn",
                            "stacks.steals_and_defence bb_shove", "stacks.steals_and_defence k7o",
                            "stacks.three_bet_shove ato",         "stacks.three_bet_shove k9s",
                            "stacks.three_bet_shove reshove_hands",
                        }))
        << "checks the packs answer";
}

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool mentions(const std::string& text, const std::string& words) {
    return lowered(text).find(lowered(words)) != std::string::npos;
}

// Whether the words name every one of `labels`, in that order.
bool namesInOrder(const std::string& text, const std::vector<std::string>& labels) {
    size_t from = 0;
    const std::string words = lowered(text);
    for (const std::string& label : labels) {
        const size_t at = words.find(lowered(label), from);
        if (at == std::string::npos) return false;
        from = at + label.size();
    }
    return true;
}

// The words a coach uses for a play: a first miss that says one of them for the right play
// has told the answer.
std::vector<std::string> wordsForAction(ActionType action) {
    switch (action) {
    case ActionType::fold: return {"fold"};
    case ActionType::check: return {"check"};
    case ActionType::call: return {"call", "flat", "defend"};
    case ActionType::bet: return {"bet", "barrel"};
    case ActionType::raise: return {"raise", "three-bet", "four-bet", "3-bet", "4-bet", "open"};
    case ActionType::allIn: return {"all in", "all-in", "shove", "jam"};
    default: return {};
    }
}

// The numbers of a label ("62.5% of the time" holds 62.5).
std::vector<std::string> numbersOf(const std::string& label) {
    std::vector<std::string> found;
    const std::regex number(R"(\d+(\.\d+)?)");
    for (auto match = std::sregex_iterator(label.begin(), label.end(), number); match != std::sregex_iterator(); ++match)
        found.push_back(match->str());
    return found;
}

// The pot a step's words name is the pot its table draws, bets in front of the seats counted in
// it: "the pot is 4", "a pot that is already 12", "2.5 big blinds in the pot" and "into a pot of
// N" name the pot as it stands; "bets X into Y" names the pot before a bet that is now on the
// table, so the table holds X + Y; "a call of X into Y" names the pot the call goes into. A
// figure is written in big blinds or, at a tournament table, in chips. A check that asks how big
// the pot is answers with the pot on its table.
TEST(AuthoredCurriculum, ThePotTheWordsNameIsThePotOnTheTable) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    const std::string number = R"((\d[\d,]*(?:\.\d+)?))";
    const std::regex standing("(?:[Tt]he pot (?:is now|is|holds|starts at)|pot that is already|into a pot of) " + number +
                              "|" + number + " big blinds (?:already in the pot|in the pot|in the middle)");
    const std::regex betInto("[Bb]ets? (?:of )?" + number + "(?: big blinds?)? into " + number);
    const std::regex callInto("[Cc]all(?:s|ing)? (?:of )?" + number + "(?: more)?(?: big blinds?)? into " + number);
    const auto figure = [](const std::string& written) {
        std::string digits;
        std::ranges::copy_if(written, std::back_inserter(digits), [](char c) { return c != ','; });
        return std::stod(digits);
    };

    std::set<std::string> held;
    for (const auto& lesson : curriculum.lessons) {
        const auto lessonCopy = curriculum.copyForLesson(lesson.id);
        for (const auto& step : lesson.steps) {
            const auto scenario = curriculum.scenario(step.scenarioID);
            ASSERT_TRUE(scenario) << step.scenarioID;
            const GameState& state = scenario->state;
            const double bigBlind = state.blinds ? state.blinds->big : 1;
            const auto onTheTable = [&](double pot) {
                return std::abs(pot - state.pot / bigBlind) < 1e-9 || std::abs(pot - state.pot) < 1e-9;
            };
            const std::string name = lesson.id + " " + step.id;
            const AcademyLessonStepCopy& copy = lessonCopy->steps.at(step.id);
            const std::string words = stepWords(copy);
            const auto each = [&](const std::regex& pattern, const auto& check) {
                for (auto match = std::sregex_iterator(words.begin(), words.end(), pattern);
                     match != std::sregex_iterator(); ++match) {
                    check(*match);
                    held.insert(name);
                }
            };
            each(standing, [&](const std::smatch& match) {
                const double pot = figure(match[1].matched ? match[1].str() : match[2].str());
                EXPECT_TRUE(onTheTable(pot)) << name << ": \"" << match.str() << "\" on a table with a pot of " << state.pot;
            });
            each(betInto, [&](const std::smatch& match) {
                EXPECT_TRUE(onTheTable(figure(match[1]) + figure(match[2])))
                    << name << ": \"" << match.str() << "\" on a table with a pot of " << state.pot;
            });
            each(callInto, [&](const std::smatch& match) {
                EXPECT_TRUE(onTheTable(figure(match[2])))
                    << name << ": \"" << match.str() << "\" on a table with a pot of " << state.pot;
            });
            if (step.check && mentions(copy.prompt.value_or(""), "how big is the pot")) {
                const std::string answer = copy.responseLabels.at(step.check->correctResponseIDs.front());
                const std::vector<std::string> figures = numbersOf(answer);
                EXPECT_TRUE(!figures.empty() && onTheTable(figure(figures.front())))
                    << name << ": the answer " << answer << " on a table with a pot of " << state.pot;
                held.insert(name);
            }
        }
    }
    EXPECT_EQ(held, (std::set<std::string>{
                        "basics.actions_and_pot pot_now",
                        "basics.seats_button_blinds blinds",
                        "defending.betting_strong_hands dont_fold",
                        "defending.defend_enough mdf",
                        "defending.defend_enough river_defence",
                        "defending.defend_enough sixes",
                        "defending.letting_go price_pot",
                        "defending.pot_odds half_pot",
                        "defending.pot_odds the_price",
                        "facing.bb_vs_button odds",
                        "facing.bb_vs_button price",
                        "facing.three_bet_or_fold the_spot",
                        "opening.button_steal only_blinds",
                        "stacks.calling_all_ins no_flat",
                        "stacks.push_or_fold fold_equity",
                        "stacks.steals_and_defence antes",
                        "stacks.steals_and_defence steal_price",
                        "stacks.three_bet_shove ato",
                        "stacks.three_bet_shove k9s",
                        "stacks.three_bet_shove reshove",
                    }));
}

// Our checks make the player think: an ordering check never lists its responses in the order
// it asks for (nor the reverse), a selection never lists its right answers first, and a single
// choice's answer is not habitually the first; a point-at check names its choices by the
// players seated at the table, never by the role its prompt asks for; a single choice's figure
// is not worked out by a teaching step before it on the same table; and the first miss's
// feedback leaves the answer to the player, while the answer feedback after a second miss or
// the hint gives it.
TEST(AuthoredCurriculum, ChecksMakeThePlayerThink) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    const std::vector<std::string> roles{"big blind", "small blind", "button", "dealer", "cutoff", "hijack",
                                         "under the gun"};
    int checks = 0;
    int singleChoices = 0;
    int answeredFirst = 0;
    for (const auto& lesson : curriculum.lessons) {
        const auto lessonCopy = curriculum.copyForLesson(lesson.id);
        std::vector<const AcademyLessonStepDefinition*> taught;
        for (const auto& step : lesson.steps) {
            if (!step.check) {
                taught.push_back(&step);
                continue;
            }
            ++checks;
            const AcademyCheckDefinition& check = *step.check;
            const AcademyLessonStepCopy& copy = lessonCopy->steps.at(step.id);
            const std::string name = lesson.id + " " + step.id;
            const std::string firstMiss = copy.incorrectFeedback.value_or("");
            std::vector<std::string> correctLabels;
            for (const std::string& id : check.correctResponseIDs) correctLabels.push_back(copy.responseLabels.at(id));
            EXPECT_TRUE(copy.answerFeedback && !copy.answerFeedback->empty()) << name << " gives the answer nowhere";

            switch (check.kind) {
            case AcademyCheckKind::sequence: {
                std::vector<std::string> shown;
                for (const auto& response : check.responses) shown.push_back(response.id);
                std::vector<std::string> reversed(check.correctResponseIDs.rbegin(), check.correctResponseIDs.rend());
                EXPECT_NE(shown, check.correctResponseIDs) << name << " lists its responses in the answer's order";
                EXPECT_NE(shown, reversed) << name << " lists its responses in the reverse of the answer's order";
                EXPECT_FALSE(namesInOrder(firstMiss, correctLabels)) << name << ": " << firstMiss;
                break;
            }
            case AcademyCheckKind::identifyAnchor: {
                const auto scenario = curriculum.scenario(step.scenarioID);
                ASSERT_TRUE(scenario) << name;
                const GameState& state = scenario->state;
                for (const auto& response : check.responses) {
                    const std::string label = copy.responseLabels.at(response.id);
                    for (const std::string& role : roles)
                        EXPECT_FALSE(mentions(copy.prompt.value_or(""), role) && mentions(label, role))
                            << name << ": the choice " << label << " names the role its prompt asks for";
                    const std::string anchor = response.anchorID.value_or("");
                    const auto dot = anchor.rfind('.');
                    std::string seated = "You";
                    if (anchor != "hero_seat") {
                        ASSERT_NE(dot, std::string::npos) << name << ": " << anchor;
                        const int seat = std::stoi(anchor.substr(dot + 1));
                        const auto player = std::ranges::find(state.players, seat, &Player::seat);
                        ASSERT_NE(player, state.players.end()) << name << ": " << anchor;
                        seated = player->username.value_or("");
                    }
                    EXPECT_EQ(label, seated) << name << ": a choice is named by the player it points at";
                    for (const std::string& role : roles)
                        EXPECT_FALSE(mentions(label, role)) << name << ": the player " << label << " is named by a role";
                }
                EXPECT_FALSE(mentions(firstMiss, correctLabels.front())) << name << ": " << firstMiss;
                break;
            }
            case AcademyCheckKind::singleChoice:
                ++singleChoices;
                answeredFirst += check.responses.front().id == check.correctResponseIDs.front();
                EXPECT_FALSE(mentions(firstMiss, correctLabels.front())) << name << ": " << firstMiss;
                for (const std::string& number : numbersOf(correctLabels.front())) {
                    const std::vector<std::string> said = numbersOf(firstMiss);
                    EXPECT_EQ(std::ranges::find(said, number), said.end()) << name << ": " << firstMiss;
                    // A teaching step on the same table that works out the figure leaves the
                    // check nothing to work out.
                    for (const AcademyLessonStepDefinition* before : taught) {
                        if (before->scenarioID != step.scenarioID) continue;
                        const AcademyLessonStepCopy& words = lessonCopy->steps.at(before->id);
                        std::string text = words.narration.value_or("");
                        for (const std::string& fact : words.facts) text += " " + fact;
                        const std::vector<std::string> taughtNumbers = numbersOf(text);
                        EXPECT_EQ(std::ranges::find(taughtNumbers, number), taughtNumbers.end())
                            << name << ": the step " << before->id << " already gives " << number;
                    }
                }
                break;
            case AcademyCheckKind::multipleSelection: {
                const std::set<std::string> right(check.correctResponseIDs.begin(), check.correctResponseIDs.end());
                std::set<std::string> leading;
                for (size_t i = 0; i < right.size(); ++i) leading.insert(check.responses[i].id);
                EXPECT_NE(leading, right) << name << " lists its right answers first";
                EXPECT_FALSE(std::ranges::all_of(correctLabels, [&](const std::string& label) {
                    return mentions(firstMiss, label);
                })) << name << ": " << firstMiss;
                break;
            }
            case AcademyCheckKind::pokerDecision:
                for (const auto& response : check.responses) {
                    if (std::ranges::find(check.correctResponseIDs, response.id) == check.correctResponseIDs.end())
                        continue;
                    for (const std::string& word : wordsForAction(*response.action))
                        EXPECT_FALSE(mentions(firstMiss, word)) << name << ": " << firstMiss;
                }
                break;
            }
        }
    }
    EXPECT_EQ(checks, 72);
    EXPECT_LT(2 * answeredFirst, singleChoices) << "the answer stands first in most single choices";
}

// The check of a lesson's step; none when the lesson, the step or its check is missing.
std::optional<AcademyCheckDefinition> checkOf(const AcademyCurriculum& curriculum, const std::string& lessonID,
                                              const std::string& stepID) {
    const auto lesson = curriculum.lesson(lessonID);
    if (!lesson) return std::nullopt;
    const auto step = std::ranges::find(lesson->steps, stepID, &AcademyLessonStepDefinition::id);
    if (step == lesson->steps.end()) return std::nullopt;
    return step->check;
}

// The hands a text writes in range notation: a pair ("33", "QQ+"), or two ranks high card first
// with at least one picture or ace among them ("KQ", "A9s+", "K9o"); a figure ("75%", "4.5") is
// none.
std::vector<std::string> handsWrittenAsRanges(const std::string& text) {
    static const std::regex hand(R"((^|[^\w.%])(([2-9TJQKA])([2-9TJQKA])([so])?\+?)(?=$|[^\w.%]))");
    const auto order = [](char rank) { return std::string("23456789TJQKA").find(rank); };
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), hand); match != std::sregex_iterator(); ++match) {
        const char high = (*match)[3].str()[0];
        const char low = (*match)[4].str()[0];
        const bool pair = high == low && !(*match)[5].matched;
        const bool pictured = !std::isdigit(static_cast<unsigned char>(high));
        if (pair || (pictured && order(high) > order(low))) found.push_back((*match)[2].str());
    }
    return found;
}

// Whether the text names a play by one of its words, as a word of its own ("calls" and "opening"
// name a play; "caller", "raiser" and "opener" name a player).
bool namesPlay(const std::string& text, const std::string& word) {
    const std::regex play("(^|[^a-z-])" + word + "(s|ing)?($|[^a-z-])", std::regex::icase);
    return std::regex_search(text, play);
}

// A first miss asks the question that leads to the answer and leaves the answer to the player:
// it never names what only the right play has (the one play that wins the pot at once, keeps the
// initiative or keeps fold equity), nor the order a sequence asks for. The words after a second
// miss give the answer. Each row is a check whose first miss once told it.
TEST(AuthoredCurriculum, AFirstMissAsksRatherThanAnswers) {
    const struct {
        const char* lesson;
        const char* step;
        std::vector<std::string> onlyTheAnswer; // what only the right answer has
    } checks[] = {
        {"opening.raise_or_fold", "open_ajs", {"win the pot before the flop", "wins the blinds", "strong enough"}},
        {"facing.three_bet_or_fold", "ak", {"top of your range", "makes the most of it", "pot bigger"}},
        {"facing.small_blind", "ato", {"initiative", "is strong against"}},
        {"stacks.three_bet_shove", "ato", {"fold equity", "no decision after the flop", "strong enough to play"}},
        {"stacks.steals_and_defence", "k7o", {"without risking the stack", "win the blinds", "never wins them"}},
        {"stacks.steals_and_defence", "bb_shove", {"fold equity", "little room after the flop"}},
        {"stacks.no_first_in_limps", "j8s_btn", {"win the blinds at once", "without risking the stack", "good enough"}},
        {"stacks.no_first_in_limps", "fives_utg", {"worth playing", "a limp only invites"}},
        {"basics.seats_button_blinds", "preflop_order", {"to the left", "act last", "put chips in", "blinds"}},
    };
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    for (const auto& row : checks) {
        const std::string name = std::string(row.lesson) + " " + row.step;
        const auto check = checkOf(curriculum, row.lesson, row.step);
        ASSERT_TRUE(check) << name;
        const auto lessonCopy = curriculum.copyForLesson(row.lesson);
        const AcademyLessonStepCopy& copy = lessonCopy->steps.at(row.step);
        const std::string firstMiss = copy.incorrectFeedback.value_or("");
        EXPECT_TRUE(mentions(firstMiss, "Ask ")) << name << " asks nothing: " << firstMiss;
        for (const std::string& words : row.onlyTheAnswer)
            EXPECT_FALSE(mentions(firstMiss, words)) << name << " says \"" << words << "\": " << firstMiss;

        const std::string answer = copy.answerFeedback.value_or("");
        if (check->kind == AcademyCheckKind::sequence) {
            std::vector<std::string> order;
            for (const std::string& id : check->correctResponseIDs) order.push_back(copy.responseLabels.at(id));
            EXPECT_TRUE(namesInOrder(answer, order)) << name << " never gives the order: " << answer;
            continue;
        }
        const auto right =
            std::ranges::find(check->responses, check->correctResponseIDs.front(), &AcademyCheckResponseDefinition::id);
        ASSERT_NE(right, check->responses.end()) << name;
        ASSERT_TRUE(right->action) << name;
        EXPECT_TRUE(std::ranges::any_of(wordsForAction(*right->action),
                                        [&](const std::string& word) { return mentions(answer, word); }))
            << name << " never names the play: " << answer;
    }

    // A hint, too, names what decides the answer (the price, the seat, the depth, the shape of a
    // range) and leaves the answer to the player. Each row is a check whose hint once told it.
    const struct {
        const char* lesson;
        const char* step;
        std::vector<std::string> told;
    } hints[] = {
        {"opening.button_steal", "q6s", {"Q5s", "every time"}},
        {"opening.ranges_by_position", "utg_opens", {"from 33", "from AJ", "KQ"}},
        {"facing.out_of_position", "continue_range", {"from 99", "best suited aces"}},
        {"stacks.three_bet_shove", "reshove_hands", {"from 55", "A9s+", "ATo+", "KQs"}},
        {"stacks.push_or_fold", "k9o_co", {"include K9o", "shoving ranges"}},
        {"stacks.no_first_in_limps", "j8s_btn", {"inside the button's opening range"}},
        {"stacks.no_first_in_limps", "fives_utg", {"fours up", "open here"}},
    };
    for (const auto& row : hints) {
        const std::string name = std::string(row.lesson) + " " + row.step;
        const auto lessonCopy = curriculum.copyForLesson(row.lesson);
        ASSERT_TRUE(lessonCopy) << name;
        const std::string hint = lessonCopy->steps.at(row.step).hint.value_or("");
        EXPECT_FALSE(hint.empty()) << name << " has no hint";
        for (const std::string& words : row.told)
            EXPECT_FALSE(mentions(hint, words)) << name << "'s hint says \"" << words << "\": " << hint;
    }

    // And every hint of every check: no hand written as a range but the hero's own, no right
    // answer's label, and no right play unless beside a wrong one it is weighed against.
    for (const auto& lesson : curriculum.lessons) {
        const auto lessonCopy = curriculum.copyForLesson(lesson.id);
        for (const auto& step : lesson.steps) {
            if (!step.check) continue;
            const AcademyCheckDefinition& check = *step.check;
            const AcademyLessonStepCopy& copy = lessonCopy->steps.at(step.id);
            const std::string name = lesson.id + " " + step.id;
            const std::string hint = copy.hint.value_or("");
            const auto scenario = curriculum.scenario(step.scenarioID);
            ASSERT_TRUE(scenario) << name;
            const auto hero = scenario->state.heroPlayer();
            const auto heroClass = hero && hero->holeCards ? StrategyHandClass::fromHoleCards(*hero->holeCards)
                                                           : std::nullopt;
            for (const std::string& hand : handsWrittenAsRanges(hint))
                EXPECT_TRUE(heroClass && hand.starts_with(heroClass->description()))
                    << name << "'s hint names " << hand << ": " << hint;
            if (check.kind == AcademyCheckKind::pokerDecision) {
                bool namesRight = false;
                bool namesWrong = false;
                for (const auto& response : check.responses) {
                    const bool right = std::ranges::find(check.correctResponseIDs, response.id) !=
                                       check.correctResponseIDs.end();
                    for (const std::string& word : wordsForAction(*response.action))
                        (right ? namesRight : namesWrong) |= namesPlay(hint, word);
                }
                EXPECT_FALSE(namesRight && !namesWrong) << name << "'s hint names the play: " << hint;
                continue;
            }
            if (check.kind == AcademyCheckKind::sequence) {
                std::vector<std::string> order;
                for (const std::string& id : check.correctResponseIDs) order.push_back(copy.responseLabels.at(id));
                EXPECT_FALSE(namesInOrder(hint, order)) << name << "'s hint gives the order: " << hint;
                continue;
            }
            for (const std::string& id : check.correctResponseIDs) {
                const std::string& label = copy.responseLabels.at(id);
                EXPECT_FALSE(mentions(hint, label)) << name << "'s hint names " << label << ": " << hint;
                if (check.kind != AcademyCheckKind::singleChoice) continue;
                const std::vector<std::string> said = numbersOf(hint);
                for (const std::string& number : numbersOf(label))
                    EXPECT_EQ(std::ranges::find(said, number), said.end()) << name << "'s hint gives " << number;
            }
        }
    }
}

// The words of a lesson a player reads: its title, objective, completion and recap, and every
// step's label and words.
std::string lessonWords(const AcademyCurriculum& curriculum, const std::string& lessonID) {
    const auto copy = curriculum.copyForLesson(lessonID);
    std::string words = copy->title + "\n" + copy->objective + "\n" + copy->completionBody + "\n";
    for (const std::string& line : copy->recap) words += line + "\n";
    for (const auto& [id, step] : copy->steps) words += step.label + "\n" + stepWords(step);
    return words;
}

// The claims a coach corrected, each with the words that now carry it and the answers its
// check grades right and wrong: the check grades as its lesson says.
TEST(AuthoredCurriculum, CorrectedClaimsGradeAsTheirWordsSay) {
    struct Claim {
        const char* lesson;
        const char* step;
        const char* words;
        std::vector<std::string> right;
        std::vector<std::vector<std::string>> wrong;
    };
    const std::vector<Claim> claims{
        // In the big blind a min-raise lays 1 into 4.5: many hands too weak to re-shove call.
        {"stacks.calling_all_ins", "no_flat", "a call of 1 big blind into 4.5 needs only about 18%",
         {"by_hand"}, {{"shove_or_fold"}, {"call_all"}}},
        // Re-shove or fold fits 15 big blinds and less; at 18, K9s calls in position.
        {"stacks.three_bet_shove", "k9s", "from 15 to 25, some hands call in position as well",
         {"call"}, {{"fold"}, {"allIn"}, {"raise"}}},
        // At 18 big blinds against a cutoff open only KQs of the kings re-shoves; KQo calls.
        {"stacks.three_bet_shove", "reshove_hands", "K9s and KQo call and Q9o folds",
         {"sixes", "ajo", "kqs"}, {{"sixes", "ajo", "kqs", "k9s"}, {"sixes", "ajo", "kqs", "kqo"}, {"sixes", "ajo"}}},
        // All in is the main first-in play to 15 big blinds, the only one below 10.
        {"stacks.depth_in_big_blinds", "push_fold_stacks", "Below about 10 big blinds, open by going all in or fold",
         {"eight", "twelve"}, {{"eight"}, {"eight", "twelve", "thirty_five"}}},
        // First in, a limp has no place: the button raises J8s.
        {"stacks.no_first_in_limps", "j8s_btn", "With only the blinds behind, the button opens wide",
         {"raise"}, {{"call"}, {"fold"}, {"allIn"}}},
        {"stacks.no_first_in_limps", "first_in_options", "from the seats before the small blind",
         {"raise", "shove", "fold"}, {{"raise", "shove", "fold", "limp"}}},
        // Against a button open the small blind three-bets or folds K9o, at the edge of its range.
        {"facing.small_blind", "k9o", "three-betting and folding are both fine", {"fold"}, {{"call"}}},
        {"facing.small_blind", "k9o", "three-betting and folding are both fine", {"raise"}, {{"call"}}},
        // After the flop the action starts left of the button whatever the order before it, and
        // heads-up the button posts the small blind and still acts last: with both blinds in
        // against the cutoff's open and the button's call, the small blind acts first.
        {"basics.position", "first_on_flop", "heads-up, as here, the button posts the small blind and still acts last",
         {"mia"}, {{"you"}, {"theo"}, {"omar"}}},
        // Ace-queen high on K-7-2 bets for folds: the pairs that call are ahead of it.
        {"cbet.heads_up_texture", "dry_cbet", "an ace or a queen can still give you the best hand", {"bet"}, {{"check"}}},
        // A raiser's check holds fewer strong hands, not none; top pair still bets.
        {"cbet.using_position", "value_bet", "though some check to trap", {"bet"}, {{"check"}}},
        // K9o, not KTo at the edge of the range, is the clear fold under the gun; the hands that
        // dominate it and continue against an early open: AK, KQ, KJ and KT.
        {"opening.ranges_by_position", "k9o_utg", "The hands that continue against an early open include AK, KQ, KJ and KT",
         {"fold"}, {{"raise"}, {"call"}}},
        {"opening.ranges_by_position", "utg_opens", "K9o and Q9o fold", {"sevens", "aqo", "kqo"},
         {{"sevens", "aqo", "kqo", "k9o"}}},
        // K8o is no cutoff open by the lesson's ranges; on the button it is at the edge, where
        // raising and folding are both fine and only a limp is wrong.
        {"opening.button_steal", "k8o", "too weak to open from the cutoff", {"raise"}, {{"call"}}},
        {"opening.button_steal", "k8o", "raising and folding are both fine", {"fold"}, {{"call"}}},
        // The lesson is about facing a three-bet, which ace-king four-bets or, as a standard mix,
        // calls; it never folds.
        {"facing.three_bet_or_fold", "ak", "ace-king may call as well, and both are standard", {"raise"}, {{"fold"}}},
        {"facing.three_bet_or_fold", "ak", "ace-king may call as well, and both are standard", {"call"}, {{"fold"}}},
        // Every answer is a hand the seven cards make; the flush is the best of them.
        {"basics.hand_rankings", "read_hand", "a stronger five-card hand is among your seven cards", {"flush"},
         {{"pair"}, {"high_card"}}},
        // The pot of 6 is what the two players put in before the flop; the bet of 4 makes it 10.
        {"basics.actions_and_pot", "pot_now", "The pot was 6 big blinds on the flop", {"ten"}, {{"six"}, {"fourteen"}}},
        // Minimum defence holds against a bettor who bluffs as often as his size allows; most
        // players bluff the river less, so the river is where folding more pays.
        {"defending.defend_enough", "river_defence", "the river fewest of all", {"less"}, {{"half"}, {"more"}}},
        // The table's pot holds the bet, so minimum defence divides the pot before it by the pot with it.
        {"defending.defend_enough", "mdf_half", "the pot before the bet ÷ the pot with it: 6 ÷ 9", {"sixty_seven"},
         {{"fifty"}, {"eighty"}}},
        // Multiway the card is free only if the player still to act checks too.
        {"cbet.multiway", "gutshot", "if the button checks too, your gutshot sees the turn for free", {"check"}, {{"bet"}}},
        // Recaps say what their steps and the packs say: against an early open the small blind goes
        // on with 77+, A9s+, KJs+ and AJo+ every time, and QTo and A7o fold; the cutoff calls a
        // three-bet with JJ-77 and the strong suited hands and AQo, and folds AJo; first in, raise or
        // fold holds for the seats before the small blind.
        {"facing.out_of_position", "continue_range", "pairs from 77, suited aces from A9s", {"jacks", "aqs", "ajs"},
         {{"jacks", "aqs", "ajs", "qto"}, {"jacks", "aqs", "ajs", "a7o"}}},
        {"facing.three_bet_or_fold", "ajo", "call JJ to 77, AQs to ATs, KQs, KJs, QJs, JTs, T9s and AQo", {"fold"},
         {{"call"}, {"raise"}}},
        {"opening.raise_or_fold", "fold_72", "First in before the small blind, raise or fold", {"fold"},
         {{"call"}, {"raise"}}},
    };
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    for (const Claim& claim : claims) {
        const std::string name = std::string(claim.lesson) + " " + claim.step;
        const auto check = checkOf(curriculum, claim.lesson, claim.step);
        ASSERT_TRUE(check) << name;
        EXPECT_NE(lessonWords(curriculum, claim.lesson).find(claim.words), std::string::npos)
            << name << " no longer says \"" << claim.words << "\"";
        const auto lessonCopy = curriculum.copyForLesson(claim.lesson);
        const AcademyLessonStepCopy& copy = lessonCopy->steps.at(claim.step);
        EXPECT_TRUE(AcademyCheckEvaluator::evaluate(*check, copy, claim.right, false).isCorrect) << name;
        for (const auto& answer : claim.wrong)
            EXPECT_FALSE(AcademyCheckEvaluator::evaluate(*check, copy, answer, false).isCorrect)
                << name << " grades " << answer.back() << " right";
    }
}

// The figures those claims rest on, from their tables: the price of a big blind's call of a
// min-raise at 12 big blinds, the price of calling a cutoff's open at 18 big blinds (K9s's equity
// against that open is the pack's, below), minimum defence against the river's pot-size bet, the pot of 5.5 the
// third-pot c-bet is priced on, and the hands the seven cards of the hand-reading check make.
TEST(AuthoredCurriculum, CorrectedClaimsHoldByArithmetic) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    const auto table = [&](const char* id) {
        const auto scenario = curriculum.scenario(id);
        if (!scenario) throw std::runtime_error(std::string("no scenario ") + id);
        return scenario->state;
    };

    const GameState minRaise = table("tournament.bb_faces_button_open_12bb.ad_9h");
    EXPECT_NEAR(potOdds(*minRaise.currentBetToCall, minRaise.pot), 0.18, 0.005);

    const GameState cutoffOpen = table("tournament.btn_faces_cutoff_open_18bb.ks_9s");
    EXPECT_NEAR(potOdds(*cutoffOpen.currentBetToCall, cutoffOpen.pot), 0.31, 0.005);

    const GameState riverBet = table("heads_up.river.facing_pot_bet.jd_9d");
    const double bet = *riverBet.currentBetToCall;
    EXPECT_DOUBLE_EQ((riverBet.pot - bet) / riverBet.pot, 0.5) << "minimum defence against the river bet";

    EXPECT_DOUBLE_EQ(table("heads_up.flop.k72_rainbow.ah_qh").pot, 5.5);

    const GameState river = table("heads_up.river.ace_flush");
    const Player hero = *river.heroPlayer();
    std::vector<Card> sevenCards = river.board;
    sevenCards.insert(sevenCards.end(), hero.holeCards->begin(), hero.holeCards->end());
    EXPECT_EQ(PokerHandEvaluator::describe(PokerHandEvaluator::bestHand(sevenCards)), "an ace-high flush");
    const auto made = [&](std::vector<Card> five) {
        for (const Card& card : five)
            EXPECT_NE(std::ranges::find(sevenCards, card), sevenCards.end()) << card.displayText();
        return PokerHandEvaluator::describe(PokerHandEvaluator::bestHand(five));
    };
    using enum Rank;
    EXPECT_EQ(made({{nine, Suit::hearts}, {nine, Suit::clubs}, {ace, Suit::hearts}, {king, Suit::hearts}, {five, Suit::hearts}}),
              "a pair of nines");
    EXPECT_EQ(made({{ace, Suit::hearts}, {king, Suit::hearts}, {five, Suit::hearts}, {four, Suit::hearts}, {two, Suit::spades}}),
              "ace high");
}

// A figure worked out from the shipped packs, in percent, with the error of its estimate.
struct PackFigure {
    double percent;
    double error = 0;
};

// The share of all 1,326 starting combinations whose plays the pack accepts in `spot` as `which`
// says, the plays of every class read from the pack's own rows.
PackFigure shareThePackPlays(GameFormat format, const PreflopStrategySpot& spot,
                             const std::function<bool(const std::set<ActionType>&)>& which) {
    int combinations = 0;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const std::vector<ActionType> plays = acceptedPlays(format, spot, hand);
        if (which(std::set<ActionType>(plays.begin(), plays.end()))) combinations += hand.combinationCount();
    }
    return {100.0 * combinations / 1326};
}

// Hands a row plays only `play`, the hands at its edge left out.
std::function<bool(const std::set<ActionType>&)> always(ActionType play) {
    return [play](const std::set<ActionType>& plays) { return plays == std::set<ActionType>{play}; };
}
// Hands for which a row accepts `play`, its edge counted.
std::function<bool(const std::set<ActionType>&)> atTimes(ActionType play) {
    return [play](const std::set<ActionType>& plays) { return plays.contains(play); };
}
// Hands a row never folds, and hands it plays at least at the edge.
bool defendsAlways(const std::set<ActionType>& plays) { return !plays.empty() && !plays.contains(ActionType::fold); }
bool defendsAtTimes(const std::set<ActionType>& plays) {
    return plays.contains(ActionType::call) || plays.contains(ActionType::raise);
}

// The all-in equity of `cards` against the hands the pack plays `action` with in `spot`, times
// `kept`: the big blind's share out of position times the hand's playability, or 1.
PackFigure equityAgainstThePack(const HoleCards& cards, GameFormat format, const PreflopStrategySpot& spot,
                                ActionType action, bool bigBlindOutOfPosition) {
    const StrategyHandRange range = rangeThePacksPlay(shippedPacks(), format, spot, action);
    const auto hand = StrategyHandClass::fromHoleCards({cards[0], cards[1]});
    const double kept = bigBlindOutOfPosition ? bigBlindShareOutOfPosition * playability(*hand) : 1.0;
    const EquityEstimate estimate = AllInEquity({cards}, range).run(200000);
    return {100 * kept * estimate.equity, 100 * kept * estimate.standardError};
}

// The last figure the words write in percent ("UTG about 22%" writes 22), and the precision it is
// written to (0.5 for a whole number, 0.05 for one decimal).
std::optional<std::pair<double, double>> lastPercentOf(const std::string& words) {
    std::optional<std::pair<double, double>> last;
    const std::regex percent(R"((\d+)(\.(\d+))?%)");
    for (auto match = std::sregex_iterator(words.begin(), words.end(), percent); match != std::sregex_iterator(); ++match)
        last = {std::stod((*match)[1].str() + (*match)[2].str()), 0.5 * std::pow(10.0, -(*match)[3].length())};
    return last;
}

// Every figure a lesson quotes from a pack is the pack's, rounded as the words round it: a seat's
// opening share is the combinations the pack's first-in row opens over all 1,326 (every time, or
// counting its edge), the big blind's defence and three-bet shares those its rows play against a
// 2.5 big blind button open, a shoving share those its all-in rows shove, and an equity the
// hand's against the range the pack opens or shoves with (the big blind's kept share of it, its
// share out of position times the hand's playability). A figure estimated by dealing may miss the
// written one by three of its standard errors more.
TEST(AuthoredCurriculum, TheFiguresALessonQuotesAreThePacks) {
    using enum Position;
    const GradingPlayers sixMax = gradingPlayers(6);
    const auto cash = [&](const PreflopStrategySpot& spot, auto which) {
        return [spot, which] { return shareThePackPlays(GameFormat::cash, spot, which); };
    };
    const auto tournament = [&](const PreflopStrategySpot& spot, auto which) {
        return [spot, which] { return shareThePackPlays(GameFormat::tournament, spot, which); };
    };
    const auto opens = [&](Position seat, bool withEdge) {
        return cash(firstIn(seat, sixMax, 100, false), withEdge ? atTimes(ActionType::raise) : always(ActionType::raise));
    };
    const PreflopStrategySpot buttonOpen = facing(bb, btn, 2.5, sixMax, 100, false);
    const PreflopStrategySpot buttonFirstIn = firstIn(btn, sixMax, 100, false);
    const auto card = [](Rank rank, Suit suit) { return Card{rank, suit}; };
    const HoleCards nineSix{card(Rank::nine, Suit::spades), card(Rank::six, Suit::spades)};
    const HoleCards tenTwo{card(Rank::ten, Suit::clubs), card(Rank::two, Suit::diamonds)};
    const HoleCards kingNine{card(Rank::king, Suit::spades), card(Rank::nine, Suit::spades)};
    const HoleCards kingTen{card(Rank::king, Suit::clubs), card(Rank::ten, Suit::diamonds)};
    const auto equity = [](HoleCards cards, GameFormat format, PreflopStrategySpot spot, ActionType action,
                           bool kept) { return [=] { return equityAgainstThePack(cards, format, spot, action, kept); }; };

    const struct {
        const char* lesson;
        const char* words; // the words that quote the figure, as the lesson writes them
        std::function<PackFigure()> figure;
    } quotes[] = {
        {"opening.raise_or_fold", "a standard range opens about 28% of hands every time", opens(co, false)},
        {"opening.raise_or_fold", "and up to 37% with the hands at its edge", opens(co, true)},
        {"opening.ranges_by_position", "at six-max opens about 17% of hands every time", opens(utg, false)},
        {"opening.ranges_by_position", "KJo+; up to 22%", opens(utg, true)},
        {"opening.ranges_by_position", "The button opens about 40%", opens(btn, false)},
        {"opening.ranges_by_position", "UTG about 22%", opens(utg, true)},
        {"opening.ranges_by_position", "hijack 26%", opens(hj, true)},
        {"opening.ranges_by_position", "cutoff 37%", opens(co, true)},
        {"opening.ranges_by_position", "button 53%", opens(btn, true)},
        {"opening.ranges_by_position", "under the gun opens about 22% at six-max", opens(utg, true)},
        {"opening.button_steal", "A standard button range opens about 40%", opens(btn, false)},
        {"opening.button_steal", "40% every time, up to 53%", opens(btn, true)},
        {"facing.bb_vs_button", "defends about 50% of its hands every time", cash(buttonOpen, defendsAlways)},
        {"facing.bb_vs_button", "and up to 90% counting the hands at the edge", cash(buttonOpen, defendsAtTimes)},
        {"facing.bb_vs_button", "every time, about 3.5%", cash(buttonOpen, always(ActionType::raise))},
        {"facing.bb_vs_button", "up to about 11.5%", cash(buttonOpen, atTimes(ActionType::raise))},
        {"facing.bb_vs_button", "Defend about 50%", cash(buttonOpen, defendsAlways)},
        {"facing.bb_vs_button", "every time and up to 90%", cash(buttonOpen, defendsAtTimes)},
        {"facing.bb_vs_button", "9♠ 6♠ has about 41%",
         equity(nineSix, GameFormat::cash, buttonFirstIn, ActionType::raise, false)},
        {"facing.bb_vs_button", "keeps about 32%", equity(nineSix, GameFormat::cash, buttonFirstIn, ActionType::raise, true)},
        {"facing.bb_vs_button", "T2o has about 35%", equity(tenTwo, GameFormat::cash, buttonFirstIn, ActionType::raise, false)},
        {"facing.bb_vs_button", "keeps only about 19%",
         equity(tenTwo, GameFormat::cash, buttonFirstIn, ActionType::raise, true)},
        {"stacks.push_or_fold", "shove about 30%", tournament(firstIn(co, sixMax, 12, true), atTimes(ActionType::allIn))},
        {"stacks.three_bet_shove", "KQs and ATo+: about 10%",
         tournament(facing(btn, co, 2, sixMax, 18, true), atTimes(ActionType::allIn))},
        {"stacks.three_bet_shove", "K♠ 9♠ has about 45%",
         equity(kingNine, GameFormat::tournament, firstIn(co, sixMax, 18, true), ActionType::raise, false)},
        {"stacks.calling_all_ins", "K♣ T♦ wins about 48%",
         equity(kingTen, GameFormat::tournament, firstIn(btn, sixMax, 12, true), ActionType::allIn, false)},
    };
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    for (const auto& quote : quotes) {
        const std::string name = std::string(quote.lesson) + " \"" + quote.words + "\"";
        EXPECT_NE(lessonWords(curriculum, quote.lesson).find(quote.words), std::string::npos)
            << quote.lesson << " no longer says \"" << quote.words << "\"";
        const auto stated = lastPercentOf(quote.words);
        ASSERT_TRUE(stated) << name << " writes no figure";
        const PackFigure figure = quote.figure();
        EXPECT_LE(std::abs(figure.percent - stated->first), stated->second + 3 * figure.error + 1e-9)
            << name << ": the pack gives " << figure.percent << "%";
    }
}

} // namespace
} // namespace oxa::testing
