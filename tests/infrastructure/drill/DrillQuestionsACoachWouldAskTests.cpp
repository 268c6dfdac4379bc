// The questions of leaks whose good answers are fixed in the catalogue, judged as a cash-game
// coach judges them: for the hand, the players still in, the seat and the price. Each row is one
// hand a player meets, written as the table saw it, with whether the leak's drill asks it and,
// when it does, the answers graded good.

#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/drill/DrillDecisionSituation.h"
#include "application/leakdeepdive/LeakDeepDiveService.h"
#include "infrastructure/drill/DrillServiceFixture.h"
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace oxa {
namespace {

Card cardOf(const std::string& text) {
    return Card{rankFromRaw(text.substr(0, 1)).value_or(Rank::unknown),
                suitFromRaw(text.substr(1, 1)).value_or(Suit::unknown)};
}

std::vector<Card> cardsOf(const std::string& text) {
    std::vector<Card> cards;
    std::istringstream words(text);
    for (std::string word; words >> word;) cards.push_back(cardOf(word));
    return cards;
}

// The fixture's hero.
constexpr const char* heroName = "Nick";

ActionType actionOfMove(const std::string& move) {
    if (move == "f") return ActionType::fold;
    if (move == "x") return ActionType::check;
    if (move == "c") return ActionType::call;
    if (move == "r") return ActionType::raise;
    return ActionType::bet;
}

// A cash hand at blinds of 0.5 and 1, amounts in big blinds. `seats` lists the players in seat
// order by position, the hero's with a star, a stack after a colon where it is not 100 ("SB:41");
// the button is the seat marked BTN, and heads-up it posts the small blind. `play` gives the
// streets apart with " / ": the preflop actions, then for each later street its new board cards
// in brackets and its actions. An action is a position (or "Hero", the fixture's hero) and a move: "f" folds, "x"
// checks, "c 2" calls 2 more, "b 3" bets 3, "r 9" raises to 9 on the street, "a 20" goes all in
// with 20 more.
ParsedHand tableHand(const std::string& seats, const std::string& holeCards, const std::string& play) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.site = "PokerStars";
    static int handNumber = 0;
    hand.handNumber = std::to_string(++handNumber);
    hand.gameFormat = GameFormat::cash;
    hand.blinds = Blinds{0.5, 1};
    hand.heroUsername = heroName;
    hand.heroHoleCards = cardsOf(holeCards);
    std::istringstream seatWords(seats);
    std::string heroLabel;
    for (std::string word; seatWords >> word;) {
        HandPlayer player;
        const bool hero = word.find('*') != std::string::npos;
        std::erase(word, '*');
        const auto colon = word.find(':');
        const std::string label = word.substr(0, colon);
        player.startingStack = colon == std::string::npos ? 100 : std::stod(word.substr(colon + 1));
        player.seat = static_cast<int>(hand.players.size()) + 1;
        player.position = positionFromRaw(label).value_or(Position::unknown);
        player.username = hero ? heroName : label;
        if (hero) {
            heroLabel = label;
            hand.heroSeat = player.seat;
            hand.heroPosition = player.position;
        }
        if (player.position == Position::btn) hand.buttonSeat = player.seat;
        hand.players.push_back(player);
    }
    hand.tableSize = static_cast<int>(hand.players.size());
    const auto add = [&](Street street, const std::string& label, ActionType type, std::optional<double> amount,
                         bool allIn) {
        HandAction action;
        action.id = Uuid::random();
        action.street = street;
        action.playerName = label == "Hero" || label == heroLabel ? heroName : label;
        action.isHero = action.playerName == heroName;
        for (const HandPlayer& player : hand.players)
            if (player.username == action.playerName) action.position = player.position;
        action.type = type;
        action.amount = amount;
        action.isAllIn = allIn;
        hand.actions.push_back(action);
    };
    add(Street::preflop, hand.players.size() == 2 ? "BTN" : "SB", ActionType::postSmallBlind, 0.5, false);
    add(Street::preflop, "BB", ActionType::postBigBlind, 1, false);

    constexpr std::array<Street, 4> streets{Street::preflop, Street::flop, Street::turn, Street::river};
    size_t streetIndex = 0;
    for (size_t from = 0; from <= play.size() && streetIndex < streets.size(); ++streetIndex) {
        const size_t to = std::min(play.find(" / ", from), play.size());
        std::string segment = play.substr(from, to - from);
        from = to + 3;
        const Street street = streets[streetIndex];
        if (street != Street::preflop) {
            const auto open = segment.find('[');
            const auto close = segment.find(']');
            for (const Card& card : cardsOf(segment.substr(open + 1, close - open - 1))) hand.board.push_back(card);
            segment = segment.substr(close + 1);
        }
        std::istringstream moves(segment);
        for (std::string who, move; moves >> who >> move;) {
            std::erase(move, ',');
            std::optional<double> amount;
            if (move != "f" && move != "x") {
                std::string number;
                moves >> number;
                std::erase(number, ',');
                amount = std::stod(number);
            }
            add(street, who, actionOfMove(move), amount, move == "a");
        }
        hand.finalStreet = street;
    }
    return hand;
}

std::string labels(const std::vector<ActionType>& actions) {
    std::string text;
    for (ActionType action : actions) text += (text.empty() ? "" : " ") + std::string(displayLabel(action));
    return text;
}

// The question a leak's drill makes of the hand's decisions: the first one it asks. The position
// leak's evidence holds only decisions of play in position, which no other leak's does.
std::optional<DrillScenario> questionOf(const DrillService& drills, const ParsedHand& hand, const char* leakId,
                                        bool* decided = nullptr) {
    const std::vector<ParsedHand> one{hand};
    std::optional<DrillScenario> question;
    LeakOpportunityBuilder{}.analyze(one)->forEachOpportunityOfHand(0, [&](const LeakOpportunity& opportunity) {
        if (!opportunity.decision) return;
        const bool inPosition = opportunity.decision->evidenceSpot.kind == DecisionOpportunityKind::passiveInPosition;
        if (inPosition != (std::string_view(leakId) == "position.too_passive_ip")) return;
        if (decided) *decided = true;
        if (!question) question = drills.makeScenario(hand, opportunity.decision->evidenceSpot, leakId);
    });
    return question;
}

struct Row {
    const char* why;
    const char* leakId;
    const char* seats;
    const char* holeCards;
    std::string play;
    // The good answers of the question, or "" when the spot is not asked.
    const char* good;
};

constexpr const char* cbetTooRarely = "cbet.cbet_too_rarely";
constexpr const char* cbetTooOften = "cbet.cbet_too_often";
constexpr const char* passiveInPosition = "position.too_passive_ip";
constexpr const char* turnGiveUp = "cbet.turn_barrel_underuse";
constexpr const char* overcallingTurn = "postflop.overcalling_turn";
constexpr const char* overcallingRiver = "postflop.overcalling_river";
constexpr const char* overfoldingFlop = "postflop.overfolding_flop";
constexpr const char* foldingTooLittle = "postflop.fold_to_aggression_too_little";

// Six-handed seats in seat order; the button's seat acts last after the flop.
constexpr const char* buttonHero = "UTG HJ CO BTN* SB BB";
constexpr const char* bigBlindHero = "UTG HJ CO BTN SB BB*";
// The button opens and the big blind calls: 5.5 in the pot on the flop.
const std::string buttonOpens = "UTG f, HJ f, CO f, Hero r 2.5, SB f, BB c 1.5 / ";
const std::string heroDefends = "UTG f, HJ f, CO f, BTN r 2.5, SB f, Hero c 1.5 / ";

const Row rows[] = {
    // Checked to, or first to act: a bet is asked only where a coach bets that hand.
    {"air six-way with the button still to act", cbetTooRarely, "UTG HJ CO* BTN SB BB", "5h 2c",
     "UTG c 1, HJ c 1, Hero r 4, BTN c 4, SB c 3.5, BB c 3, UTG c 3, HJ c 3 / [Td Qd Ah] SB x, BB x, UTG x, HJ x, "
     "Hero x, BTN x",
     ""},
    {"king high four-way under the gun", cbetTooRarely, "UTG* HJ CO BTN SB BB", "Kd 6d",
     "Hero r 3, HJ c 3, CO c 3, BTN f, SB f, BB c 2 / [8d 5c 8s] BB x, Hero x, HJ x, CO x", ""},
    {"air three-way and first to act", cbetTooRarely, "UTG HJ* CO BTN SB BB", "Ks 8h",
     "UTG f, Hero r 3, CO c 3, BTN c 3, SB f, BB f / [9d Jc 2h] Hero x, CO x, BTN x", ""},
    {"bottom pair three-way on the button", passiveInPosition, buttonHero, "2h 3c",
     "UTG f, HJ f, CO c 1, Hero c 1, SB c 0.5, BB x / [2s 7d 9c] SB x, BB x, CO x, Hero x", ""},
    {"king high into two callers", cbetTooRarely, "UTG* HJ CO BTN SB BB", "Tc Kd",
     "Hero r 3, HJ f, CO c 3, BTN f, SB f, BB c 2 / [9h 6d Ac] BB x, Hero x, CO x", ""},
    {"top pair three-way is bet", cbetTooRarely, buttonHero, "As Kd",
     "UTG f, HJ f, CO c 1, Hero r 4, SB f, BB c 3, CO c 3 / [Kc 7s 2h] BB x, CO x, Hero x", "BET"},
    {"top pair is bet out of position too", cbetTooRarely, "UTG HJ CO* BTN SB BB", "Ah Ks",
     "UTG f, HJ f, Hero r 2.5, BTN c 2.5, SB f, BB f / [Kd 8c 3h] Hero x, BTN x", "BET"},
    {"one pair on a board of three hearts may check", cbetTooRarely, buttonHero, "As Kd",
     buttonOpens + "[Kh 7h 2h] BB x, Hero x", ""},
    {"a good draw heads-up is bet", cbetTooRarely, buttonHero, "8s 7s", buttonOpens + "[9s 6d 2s] BB x, Hero x",
     "BET"},
    {"a good draw three-way may check", cbetTooRarely, buttonHero, "8s 7s",
     "UTG f, HJ f, CO c 1, Hero r 4, SB f, BB c 3, CO c 3 / [9s 6d 2s] BB x, CO x, Hero x", ""},
    {"the raiser's stab on a king-high rainbow flop", cbetTooRarely, buttonHero, "5c 4d",
     buttonOpens + "[Ks 7d 2h] BB x, Hero x", "BET"},
    {"the raiser's stab on a paired flop", cbetTooRarely, buttonHero, "5c 4d", buttonOpens + "[7s 7d 2h] BB x, Hero x",
     "BET"},
    {"no stab asked on a connected flop", cbetTooRarely, buttonHero, "Ac 4d", buttonOpens + "[9s 8d 7h] BB x, Hero x",
     ""},
    {"no stab asked on a two-tone flop", cbetTooRarely, buttonHero, "5c 4d", buttonOpens + "[Ks 7s 2h] BB x, Hero x",
     ""},
    {"no stab asked on a low flop", cbetTooRarely, buttonHero, "Kc 4d", buttonOpens + "[8s 5d 2h] BB x, Hero x", ""},
    {"no stab asked out of position", cbetTooRarely, "UTG HJ CO* BTN SB BB", "5c 4d",
     "UTG f, HJ f, Hero r 2.5, BTN c 2.5, SB f, BB f / [Ks 7d 2h] Hero x, BTN x", ""},
    {"second pair heads-up may check back", cbetTooRarely, buttonHero, "Jh 7d",
     buttonOpens + "[Kc 7s 2h] BB x, Hero x", ""},
    {"no stab asked on the turn", turnGiveUp, buttonHero, "5c 4d",
     buttonOpens + "[Ks 7d 2h] BB x, Hero b 2, BB c 2 / [9c] BB x, Hero x", ""},
    {"a set on the turn is bet", turnGiveUp, buttonHero, "7c 7h",
     buttonOpens + "[Ks 7d 2h] BB x, Hero b 2, BB c 2 / [9c] BB x, Hero x", "BET"},

    // A leak of play in position is asked only where the hero acts last.
    {"top pair with two players still to act", passiveInPosition, "UTG HJ* CO BTN SB BB", "As Kd",
     "UTG f, Hero r 2.5, CO c 2.5, BTN c 2.5, SB f, BB c 1.5 / [Kc 7s 2h] BB x, Hero x, CO x, BTN x", ""},
    {"the raiser checks first with the button behind", passiveInPosition, "UTG HJ CO* BTN SB BB", "As Kd",
     "UTG f, HJ f, Hero r 2.5, BTN c 2.5, SB f, BB f / [Kc 7s 2h] Hero x, BTN x", ""},
    {"top pair checked behind on the button", passiveInPosition, buttonHero, "As Kd",
     buttonOpens + "[Kc 7s 2h] BB x, Hero x", "BET"},

    // Facing a bet with a strong hand or a good draw, calling and raising are both good.
    {"an overpair calls a lead", passiveInPosition, buttonHero, "Kd Kc", buttonOpens + "[7d Ts 8h] BB b 3, Hero c 3",
     ""},
    {"an overpair folded to a lead", passiveInPosition, buttonHero, "Kd Kc",
     buttonOpens + "[7d Ts 8h] BB b 3, Hero f", "CALL RAISE"},
    {"trips call", passiveInPosition, buttonHero, "Tc 5c", buttonOpens + "[5d 5s Js] BB b 3, Hero c 3", ""},
    {"second pair and a gutshot call", passiveInPosition, buttonHero, "Js 9d",
     buttonOpens + "[8d 9s Qh] BB b 3, Hero c 3", ""},
    {"a weak pair and a gutshot is no raise", passiveInPosition, buttonHero, "4c 2s",
     buttonOpens + "[6h 4h 5d] BB b 3, Hero c 3", ""},
    {"a weak pair and a gutshot may fold", passiveInPosition, buttonHero, "Ac 3s",
     buttonOpens + "[5s 3d 4d] BB b 3, Hero f", ""},
    {"a set folded to a flop bet", overfoldingFlop, buttonHero, "7c 7h", buttonOpens + "[Ks 7d 2h] BB b 3, Hero f",
     "CALL RAISE"},
    {"a weak pair folded to a flop bet", overfoldingFlop, buttonHero, "3c 4h",
     buttonOpens + "[Ks 7d 4s] BB b 3, Hero f", ""},
    // Four to a flush with one hole card draws well from the jack up; a lower one, beside a weak
    // pair and a gutshot here, is no draw to put chips in with into two players.
    {"a four-high flush draw, a weak pair and a gutshot folded into two players", overfoldingFlop, bigBlindHero,
     "4s 3d", "UTG f, HJ f, CO r 2.5, BTN c 2.5, SB f, Hero c 1.5 / [7s 3s 5s] Hero x, CO b 4, BTN c 4, Hero f", ""},
    {"a jack-high flush draw and a gutshot folded into two players", overfoldingFlop, bigBlindHero, "Js 4d",
     "UTG f, HJ f, CO r 2.5, BTN c 2.5, SB f, Hero c 1.5 / [7s 3s 5s] Hero x, CO b 4, BTN c 4, Hero f",
     "CALL RAISE"},

    // Folding on the turn and river fits only a hand that cannot call the price.
    {"top pair calls a turn bet", overcallingTurn, bigBlindHero, "Kh 9c",
     heroDefends + "[5s Kc Th] Hero x, BTN b 2, Hero c 2 / [6d] Hero x, BTN b 5, Hero c 5", ""},
    {"top pair on a paired board calls a small river bet", overcallingRiver, bigBlindHero, "Ah 4s",
     heroDefends + "[7h 2s As] Hero x, BTN b 3, Hero c 3 / [2d] Hero x, BTN b 5, Hero c 5 / [Qh] Hero x, BTN b 6, "
                   "Hero c 6",
     ""},
    {"second pair calls the river", overcallingRiver, bigBlindHero, "Ks 7d",
     heroDefends + "[8s Jd Ac] Hero x, BTN x / [3h] Hero x, BTN x / [Kh] Hero x, BTN b 4, Hero c 4", ""},
    {"top two pair on a paired board calls", overcallingTurn, bigBlindHero, "Js 9d",
     heroDefends + "[Jc 3c 3s] Hero x, BTN b 2, Hero c 2 / [9s] Hero x, BTN b 7, Hero c 7", ""},
    {"two pair of both hole cards beside a board pair calls", overcallingTurn, bigBlindHero, "9h 8h",
     heroDefends + "[9c 8d 3s] Hero x, BTN b 2, Hero c 2 / [3c] Hero x, BTN b 7, Hero c 7", ""},
    {"a weak pair lets a pot-size turn bet go", overcallingTurn, bigBlindHero, "4h 3h",
     heroDefends + "[Kc 9d 3s] Hero x, BTN b 2, Hero c 2 / [Jc] Hero x, BTN b 9, Hero c 9", "FOLD"},
    {"a weak pair calls a third of the pot on the turn", overcallingTurn, bigBlindHero, "4h 3h",
     heroDefends + "[Kc 9d 3s] Hero x, BTN b 2, Hero c 2 / [Jc] Hero x, BTN b 3, Hero c 3", ""},
    {"a flush of the four of hearts calls a quarter of the pot on the river", overcallingRiver, bigBlindHero, "Jd 4h",
     heroDefends + "[7s Ah 6h] Hero x, BTN x / [Kh] Hero x, BTN x / [5h] Hero x, BTN b 3, Hero c 3", ""},
    {"jack high without the heart lets the same bet go", overcallingRiver, bigBlindHero, "Jd 4c",
     heroDefends + "[7s Ah 6h] Hero x, BTN x / [Kh] Hero x, BTN x / [5h] Hero x, BTN b 3, Hero c 3", "FOLD"},
    {"a heart above the board's flush calls", overcallingRiver, bigBlindHero, "9h 3c",
     heroDefends + "[Ah Kh 7h] Hero x, BTN x / [4h] Hero x, BTN x / [2h] Hero x, BTN b 3, Hero c 3", ""},
    // A hole card that makes a straight above the one a card gives the board is an out: on
    // 6-2-5-4 a three makes the board 2-6 but the seven 3-7, and an eight makes 4-8.
    {"a seven above the board's straight draws to eight outs", overcallingTurn, bigBlindHero, "7h Ad",
     heroDefends + "[6s 2s 5d] Hero x, BTN x / [4d] Hero x, BTN b 2.75, Hero c 2.75", ""},
    {"ace-nine plays the board's straight only", overcallingTurn, bigBlindHero, "Ac 9h",
     heroDefends + "[6s 2s 5d] Hero x, BTN x / [4d] Hero x, BTN b 2.75, Hero c 2.75", "FOLD"},
    // After a street everyone checked, a stab of half the pot or less is no reason to give up a
    // pair of the hole cards, a weak one included; after a called bet, a weak pair lets it go.
    {"tens under the board's queens call a half-pot river lead after a checked turn", overcallingRiver, buttonHero,
     "Ts Th", buttonOpens + "[Qc Kd 3s] BB x, Hero b 2, BB c 2 / [2h] BB x, Hero x / [Qh] BB b 4.75, Hero c 4.75",
     ""},
    {"jacks call a half-pot turn stab after a checked flop", overcallingTurn, bigBlindHero, "Jc Jd",
     heroDefends + "[Qc 5d Kh] Hero x, BTN x / [8s] Hero x, BTN b 2.75, Hero c 2.75", ""},
    {"a pair of eights calls a half-pot turn lead after a checked flop", overcallingTurn, buttonHero, "As 8d",
     buttonOpens + "[8c Td Kh] BB x, Hero x / [4s] BB b 2.75, Hero c 2.75", ""},
    {"the same pair lets a pot-size turn bet go after a checked flop", overcallingTurn, buttonHero, "As 8d",
     buttonOpens + "[8c Td Kh] BB x, Hero x / [4s] BB b 5.5, Hero c 5.5", "FOLD"},
    {"a weak pair lets a half-pot turn bet go after a called flop bet", overcallingTurn, bigBlindHero, "4h 3h",
     heroDefends + "[Kc 9d 3s] Hero x, BTN b 2, Hero c 2 / [Jc] Hero x, BTN b 4.75, Hero c 4.75", "FOLD"},
    {"a jack-high flush draw calls a quarter of the pot on the turn", overcallingTurn, bigBlindHero, "Jd 7c",
     heroDefends + "[5s 4d Kd] Hero x, BTN x / [2d] Hero x, BTN b 3, Hero c 3", ""},
    {"a ten-high flush draw lets a pot-size turn bet go", overcallingTurn, bigBlindHero, "Td 7c",
     heroDefends + "[5s 4d Kd] Hero x, BTN x / [2d] Hero x, BTN b 5.5, Hero c 5.5", "FOLD"},
    // A low flush draw is no good draw, but with a dozen outs beside a gutshot or a pair it can
    // call a half-pot turn bet, and with two cards to come it calls on the flop.
    {"a seven-high flush draw and a gutshot call a turn bet", overcallingTurn, bigBlindHero, "Ad 7c",
     heroDefends + "[8c 6c Qd] Hero x, BTN x / [Tc] Hero x, BTN b 4, Hero c 4", ""},
    {"a weak pair and a six-high flush draw call a turn bet", overcallingTurn, bigBlindHero, "6d 5c",
     heroDefends + "[5d 8d Jd] Hero x, BTN b 2, Hero c 2 / [2h] Hero x, BTN b 6, Hero c 6", ""},
    {"a six-high flush draw calls a flop bet", foldingTooLittle, buttonHero, "6s 5d",
     buttonOpens + "[Ks 7s 2s] BB b 3, Hero c 3", ""},
    {"air lets the same flop bet go", foldingTooLittle, buttonHero, "6c 5d", buttonOpens + "[Ks 7s 2s] BB b 3, Hero c 3",
     "FOLD"},
    {"kings the board counterfeits call a river bet", overcallingRiver, bigBlindHero, "Ks Kh",
     heroDefends + "[8h Ad Ah] Hero x, BTN x / [Ts] Hero x, BTN b 3, Hero c 3 / [8s] Hero x, BTN b 8, Hero c 8", ""},
    {"ace high lets a half-pot river bet go", overcallingRiver, bigBlindHero, "Ah 5h",
     heroDefends + "[Kc 9d 3s] Hero x, BTN x / [Jc] Hero x, BTN x / [2d] Hero x, BTN b 3, Hero c 3", "FOLD"},
    {"air lets a half-pot flop bet go", foldingTooLittle, buttonHero, "6c 5d",
     buttonOpens + "[Ks Qd 2h] BB b 3, Hero c 3", "FOLD"},
    {"air lets a third-pot flop bet go", foldingTooLittle, buttonHero, "6c 5d",
     buttonOpens + "[Ks Qd 2h] BB b 2, Hero c 2", "FOLD"},
    {"air calls a tiny flop bet", foldingTooLittle, buttonHero, "6c 5d", buttonOpens + "[Ks Qd 2h] BB b 1, Hero c 1",
     ""},
    {"a pair is not let go to a flop bet", foldingTooLittle, buttonHero, "6c 2d",
     buttonOpens + "[Ks Qd 2h] BB b 3, Hero c 3", ""},

    // A hand at the edge between two standard plays: either is a good answer.
    {"an edge hand answered with both plays", "preflop.bb_defend_vs_btn_overfold", bigBlindHero, "Ac 2c",
     "UTG f, HJ f, CO f, BTN r 2.5, SB f, Hero f", "CALL RAISE"},

    // Checking is asked only where the hero's bet was not about as good.
    {"air bet into two players", cbetTooOften, buttonHero, "6c 5d",
     "UTG f, HJ f, CO c 1, Hero r 4, SB f, BB c 3, CO c 3 / [Ks Qd 2h] BB x, CO x, Hero b 5", "CHECK"},
    {"second pair bet heads-up", cbetTooOften, buttonHero, "Jh 7d", buttonOpens + "[Kc 7s 2h] BB x, Hero b 2", ""},
    {"the raiser's stab on a king-high rainbow flop", cbetTooOften, buttonHero, "5c 4d",
     buttonOpens + "[Ks 7d 2h] BB x, Hero b 2", ""},
    {"air bet on a connected flop heads-up", cbetTooOften, buttonHero, "Ac 4d",
     buttonOpens + "[9s 8d 7h] BB x, Hero b 2", "CHECK"},
};

class DrillQuestionsACoachWouldAsk : public testing::DrillServiceFixture {};

TEST_F(DrillQuestionsACoachWouldAsk, OnlyWhereTheAnswerIsTheBetterPlay) {
    const auto drills = service();
    for (const Row& row : rows) {
        const ParsedHand hand = tableHand(row.seats, row.holeCards, row.play);
        bool decided = false;
        const std::optional<DrillScenario> question = questionOf(*drills, hand, row.leakId, &decided);
        ASSERT_TRUE(decided) << row.why << ": the hand shows no decision of the hero";
        EXPECT_EQ(question ? labels(question->correctActions) : "", row.good) << row.leakId << ": " << row.why;
        if (question) testing::expectGeneratedQuestionInvariants(*question);
    }
}

// Who acts after the hero decides whether the hero acts last, and the questions' listing shows it:
// before the flop the big blind closes the action, after it the button does.
TEST(DrillDecisionSituationTest, CountsThePlayersToActAfterTheHeroInTheStreetsOrder) {
    const struct {
        const char* why;
        const char* seats;
        std::string play;
        Street street;
        int actingAfter;
    } cases[] = {
        {"under the gun first in, six-handed", "UTG* HJ CO BTN SB BB", "Hero r 2.5, HJ f, CO f, BTN f, SB f, BB f",
         Street::preflop, 5},
        {"the small blind facing the button's open", "UTG HJ CO BTN SB* BB", "UTG f, HJ f, CO f, BTN r 2.5, Hero f",
         Street::preflop, 1},
        {"the big blind facing the button's open", bigBlindHero, "UTG f, HJ f, CO f, BTN r 2.5, SB f, Hero f",
         Street::preflop, 0},
        {"the button facing a limp with the blinds behind", buttonHero, "UTG f, HJ f, CO c 1, Hero f", Street::preflop, 2},
        {"heads-up, the button first in", "BTN* BB", "Hero f", Street::preflop, 1},
        {"heads-up, the big blind facing the button's open", "BTN BB*", "BTN r 2.5, Hero f", Street::preflop, 0},
        {"the big blind first to act on the flop", bigBlindHero, heroDefends + "[Kc 7s 2h] Hero x, BTN x",
         Street::flop, 1},
        {"the button last on the flop", buttonHero, buttonOpens + "[Kc 7s 2h] BB x, Hero x", Street::flop, 0},
    };
    for (const auto& c : cases) {
        const ParsedHand hand = tableHand(c.seats, "As Kd", c.play);
        const auto decision = std::find_if(hand.actions.begin(), hand.actions.end(), [&](const HandAction& action) {
            return action.isHero && action.street == c.street && action.type != ActionType::postSmallBlind &&
                   action.type != ActionType::postBigBlind;
        });
        ASSERT_NE(decision, hand.actions.end()) << c.why;
        const auto situation = DrillDecisionSituation::read(hand, decision - hand.actions.begin());
        ASSERT_TRUE(situation) << c.why;
        EXPECT_TRUE(situation->orderKnown) << c.why;
        EXPECT_EQ(situation->opponentsActingAfter, c.actingAfter) << c.why;
        EXPECT_EQ(situation->heroActsLast(), c.actingAfter == 0) << c.why;
    }
}

// A preflop question is graded at the depth its words name. First in, that is the hero's stack
// against the deepest player still to act: a deep player who folded before the hero leaves a
// button with the blinds 51 deep a 51 big blind spot, which no cash row (written for 60 to 150)
// answers, so it is not asked. Facing a raise, it is the hero's stack against the raiser's, though
// a deeper player is still to act.
TEST_F(DrillQuestionsACoachWouldAsk, AreGradedAtTheStackTheirWordsName) {
    const struct {
        const char* why;
        const char* leakId;
        const char* seats;
        const char* holeCards;
        const char* play;
        const char* words; // "" when the spot is not asked
        double measured;
    } cases[] = {
        {"the button folds 7h 6h first in, the blinds 38 and 51 deep", "preflop.btn_open_too_tight",
         "UTG:150 HJ CO BTN*:100 SB:38 BB:51", "7h 6h", "UTG f, HJ f, CO f, Hero f", "", 0},
        {"the button folds 7h 6h first in, the big blind 100 deep", "preflop.btn_open_too_tight",
         "UTG:150 HJ CO BTN*:100 SB:38 BB:100", "7h 6h", "UTG f, HJ f, CO f, Hero f", "at 100.0bb effective", 100},
        {"the small blind limps 3c 2d, the big blind 44 deep", "position.too_loose_oop",
         "UTG:189 HJ CO BTN SB*:120 BB:44", "3c 2d", "UTG f, HJ f, CO f, BTN f, Hero c 0.5, BB x", "", 0},
        {"the small blind limps 3c 2d, the big blind 130 deep", "position.too_loose_oop",
         "UTG:189 HJ CO BTN SB*:120 BB:130", "3c 2d", "UTG f, HJ f, CO f, BTN f, Hero c 0.5, BB x",
         "at 120.0bb effective", 120},
        {"the button folds A3o first in, the blinds 41 and 44 deep", "preflop.btn_open_too_tight",
         "UTG:189 HJ CO BTN*:120 SB:41 BB:44", "Ad 3s", "UTG f, HJ f, CO f, Hero f", "", 0},
        {"the small blind calls the cutoff's open with K4o", "position.sb_overdefend",
         "UTG HJ CO:123 BTN SB*:250 BB:205", "Kd 4h", "UTG f, HJ f, CO r 2, BTN f, Hero c 1.5, BB f",
         "at 123.0bb effective", 123},
    };
    for (const auto& c : cases) {
        const ParsedHand hand = tableHand(c.seats, c.holeCards, c.play);
        bool decided = false;
        const std::optional<DrillScenario> question = questionOf(*service(), hand, c.leakId, &decided);
        EXPECT_TRUE(decided) << c.why << ": the hand holds no decision";
        if (std::string_view(c.words).empty()) {
            EXPECT_FALSE(question) << c.why << ": asked, " << question->explanation.value_or("");
            continue;
        }
        ASSERT_TRUE(question) << c.why << ": no question";
        ASSERT_TRUE(question->explanation) << c.why;
        EXPECT_NE(question->explanation->find(c.words), std::string::npos) << c.why << ": " << *question->explanation;
        const PreflopStrategySpot* preflop = question->strategySpot->preflop();
        ASSERT_TRUE(preflop && preflop->effectiveStackBB) << c.why;
        EXPECT_DOUBLE_EQ(*preflop->effectiveStackBB, c.measured) << c.why;
    }
}

TEST_F(DrillQuestionsACoachWouldAsk, AreTheOnlyExamplesThePagesHoldUp) {
    // Two turn calls of "Calling Too Much on the Turn": a weak pair calling a pot-size bet, and
    // later trips with the top kicker, a call no coach would call a mistake.
    ParsedHand mistake = tableHand(bigBlindHero, "4h 3h",
                                   heroDefends + "[Kc 9d 3s] Hero x, BTN b 2, Hero c 2 / [Jc] Hero x, BTN b 9, Hero c 9");
    ParsedHand goodCall = tableHand(bigBlindHero, "Jc Ac",
                                    heroDefends + "[Js 9h Jh] Hero x, BTN b 2, Hero c 2 / [Qs] Hero x, BTN b 5, Hero c 5");
    mistake.timestamp = Date{800'000'000};
    goodCall.timestamp = Date{800'000'600};
    std::vector<LeakEvidenceSpot> spots;
    for (ParsedHand* hand : {&mistake, &goodCall}) {
        hand->pokerIdentityID = identity.id;
        database.insertHand(*hand);
        const std::vector<ParsedHand> one{*hand};
        LeakOpportunityBuilder{}.analyze(one)->forEachOpportunityOfHand(0, [&](const LeakOpportunity& opportunity) {
            if (opportunity.decision && opportunity.decision->evidenceSpot.street == Street::turn)
                spots.push_back(opportunity.decision->evidenceSpot);
        });
    }
    ASSERT_EQ(spots.size(), 2u);
    const Leak leak(Uuid::random(), identity.id, heroName, GameFormat::cash, overcallingTurn, LeakLifecycle::new_,
                    LeakFixState::awareness, Date{800'000'000}, Date{800'000'000}, 0.6, LeakSeverity::medium, 2.0, 60,
                    LeakTargetBounds{0, 50}, 40, LeakSampleKind::opportunities, std::nullopt,
                    LeakEvidenceSet(std::move(spots)), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, {});
    leaks->saveLeak(leak);

    const auto drillService = service();
    const LeakCatalogService catalog = testing::shippedLeakCatalogue();
    const LeakDeepDiveService deepDive{hands,
                                       std::make_shared<SQLiteSessionRepository>(database.handle()),
                                       leaks,
                                       catalog,
                                       LeakEvidenceService{hands},
                                       PlayerFocusPlanService{catalog.leakPrioritizer(), catalog},
                                       PlayerFocusPlanContextBuilder(hands, drills),
                                       nullptr,
                                       {},
                                       [&](const ParsedHand& hand, const LeakEvidenceSpot& spot,
                                           const std::string& leakId, const std::optional<LeakSpec>& spec) {
                                           return drillService->showsTheLeak(hand, spot, leakId, spec);
                                       }};
    const LeakDeepDiveSnapshot snapshot = deepDive.buildSnapshot(leak);
    EXPECT_EQ(snapshot.latestReviewHandId, mistake.id);
    std::vector<Uuid> marked;
    for (const LeakSessionOccurrence& occurrence : snapshot.sessions)
        for (const LeakSessionEvidenceMarker& marker : occurrence.evidenceMarkers) marked.push_back(marker.handId);
    EXPECT_EQ(marked, std::vector<Uuid>{mistake.id});

    // The dashboard's card holds up the same spot, though the good call is newer.
    const auto examples = drillService->exampleSpots({leak});
    ASSERT_TRUE(examples.contains(overcallingTurn));
    ASSERT_TRUE(examples.at(overcallingTurn));
    EXPECT_EQ(examples.at(overcallingTurn)->handId, mistake.id);
}

} // namespace
} // namespace oxa
