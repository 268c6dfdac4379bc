// The curriculum the local service publishes (tools/devservice/curriculum): it passes every
// authoring rule with the shipped leak catalogue, every implemented leak opens a lesson, and
// every preflop decision it grades is one the shipped strategy packs agree with.

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/academy/ShippedLeakCatalog.h"
#include "application/strategy/HandEquity.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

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

// The equity figures a step's words give ("needs about 43%", "the 27% the call needs").
std::vector<double> statedPercentages(const AcademyLessonStepCopy& copy) {
    std::string words;
    for (const auto& fact : copy.facts) words += fact + " ";
    for (const auto& text :
         {copy.narration, copy.prompt, copy.hint, copy.correctFeedback, copy.incorrectFeedback, copy.answerFeedback})
        if (text) words += *text + " ";
    std::vector<double> found;
    const std::regex percent(R"((\d+(\.\d+)?)%)");
    for (auto match = std::sregex_iterator(words.begin(), words.end(), percent); match != std::sregex_iterator(); ++match)
        found.push_back(std::stod((*match)[1].str()));
    return found;
}

// Every preflop decision that faces an all-in, or a price the step puts in figures, is graded
// by chip expectation: a call when the hero's hand has the equity the pot odds of the table
// ask for against the range the packs play from the aggressor's seat, a fold when it has not.
// A margin of one percent either way is left to the pack.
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
            const double equity = AllInEquity({cards}, range).aroundThreshold(need).equity;
            if (correct.contains(ActionType::call) && !correct.contains(ActionType::fold))
                EXPECT_GE(equity, need - margin) << name << ": a call graded right with " << equity << " for " << need;
            else if (correct.contains(ActionType::fold) && !correct.contains(ActionType::call))
                EXPECT_LE(equity, need + margin) << name << ": a fold graded right with " << equity << " for " << need;
            else
                ADD_FAILURE() << name << ": a price answered by neither a call nor a fold";
            graded.insert(name);
        }
    }
    EXPECT_EQ(graded, (std::set<std::string>{"facing.bb_vs_button nine_six", "facing.bb_vs_button k_seven",
                                             "stacks.calling_all_ins a9o", "stacks.calling_all_ins kto"}));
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

// Our checks make the player think: an ordering check never lists its responses in the order
// it asks for (nor the reverse), a selection never lists its right answers first, and a single
// choice's answer is not habitually the first; a point-at check names its choices by the
// players seated at the table, never by the role its prompt asks for; and the first miss's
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
        for (const auto& step : lesson.steps) {
            if (!step.check) continue;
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
    EXPECT_EQ(checks, 70);
    EXPECT_LT(2 * answeredFirst, singleChoices) << "the answer stands first in most single choices";
}

} // namespace
} // namespace oxa::testing
