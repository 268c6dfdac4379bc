// Every text that writes cards writes a ten "T", as the packs' range notation does; only a drawn
// card face shows "10". One spot runs through every such text: the hero dealt 9♠ T♣ on the
// button, a flop of T♥ 7♦ 2♣, so a ten is among the hole cards and on the board.

#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/dashboard/DashboardPriorityFocusPresenter.h"
#include "application/drill/DrillAttempt.h"
#include "application/drill/DrillExplanationProviding.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"
#include "application/replay/HandReplayBuilder.h"
#include "application/strategy/StrategySpot.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa {
namespace {

// The nine comes before the ten in both spots and in the stored hand, while the expected texts put
// the ten first. The rows therefore also check that the hole cards are reordered for display.
const Card nineOfSpades{Rank::nine, Suit::spades};
const Card tenOfClubs{Rank::ten, Suit::clubs};
const std::vector<Card> flop{{Rank::ten, Suit::hearts}, {Rank::seven, Suit::diamonds}, {Rank::two, Suit::clubs}};

// Dealt low card first, as a file may deal them.
LeakEvidenceSpot flopSpot() {
    LeakEvidenceSpot spot;
    spot.street = Street::flop;
    spot.heroPosition = Position::btn;
    spot.heroCards = {nineOfSpades, tenOfClubs};
    spot.boardCards = flop;
    // Appears in the expected texts as "Pot is 7.5bb.", with one decimal.
    spot.potBeforeDecisionBB = 7.5;
    spot.villainPressure = LeakVillainPressure{Uuid::random(), "Vic", ActionType::bet, 3, 4.5};
    return spot;
}

StrategySpot preflopSpot() {
    PreflopStrategySpot spot;
    spot.leakId = "preflop.late_position_open_too_tight";
    spot.heroPosition = Position::btn;
    spot.heroCards = {nineOfSpades, tenOfClubs};
    spot.unopenedBeforeHero = true;
    spot.contextBucket = PreflopDecisionContextBucket::unopened;
    // The two stacks differ on purpose for the expected texts: the strategy summary prints the
    // hero's 100.0bb, while the drill's explanation prints the effective 85.0bb. Equal numbers
    // would hide a mix-up.
    spot.heroStackBB = 100;
    spot.effectiveStackBB = 85;
    return StrategySpot{CashPreflopSpot{spot}};
}

// The raise supplies the word "RAISE" in the expected explanation, and the reason code supplies
// the sentence about late position pressure.
StrategyPolicyResult stealAnswer() {
    StrategyPolicyResult result;
    result.acceptableActions = {ActionType::raise};
    result.reasonCodes = {StrategyReasonCode::latePositionSteal};
    return result;
}

// The drill's question as the drill service builds it from the spot.
DrillScenario drillScenario() {
    // The flop spot supplies the street, the board and the context. Only the explanation is built
    // from the preflop spot, since its provider takes a StrategySpot rather than a
    // LeakEvidenceSpot.
    const LeakEvidenceSpot spot = flopSpot();
    DrillScenario scenario;
    scenario.id = Uuid::random();
    scenario.leakId = "postflop.cbet_too_rarely";
    scenario.handId = Uuid::random();
    scenario.heroAction = ActionType::check;
    scenario.correctActions = {ActionType::bet};
    scenario.availableActions = {ActionType::check, ActionType::bet};
    scenario.street = spot.street;
    scenario.boardCards = spot.boardCards;
    // This is fixed text, not derived from the spot's villainPressure; it has to be kept in step
    // with the spot by hand. The spoken question is expected to end with it.
    scenario.villainActionSummary = "Vic BET 3.0bb on the flop.";
    scenario.explanation = TemplateDrillExplanationProvider().explanation(preflopSpot(), stealAnswer());
    // The headline, the spoken question and the coach's facts are all expected to repeat this one
    // sentence, so a change in situationSummary shows up in several rows at once.
    scenario.contextDescription = spot.situationSummary();
    return scenario;
}

// Without an amount the action carries nullopt, as the two checks on the flop do. Each action gets
// a fresh random id, so no expectation may depend on ids.
HandAction handAction(Street street, std::string player, ActionType type, std::optional<double> amount = std::nullopt) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = std::move(player);
    action.type = type;
    action.amount = amount;
    return action;
}

// The same spot as a stored hand: raised, called, checked to the hero on the flop.
ReplayTimeline replayTimeline() {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.handNumber = "4242";
    hand.tableName = "Aquila";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = {1, 2};
    // The button seat, the hero's seat and the hero's position have to agree: seat 1 is the
    // button, and the hero sits there as BTN.
    hand.buttonSeat = 1;
    hand.heroUsername = "Hero";
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.heroHoleCards = std::vector<Card>{nineOfSpades, tenOfClubs};
    hand.board = flop;
    hand.players = {HandPlayer{"Hero", 1, Position::btn, 200, std::nullopt},
                    HandPlayer{"Vic", 3, Position::bb, 200, std::nullopt}};
    // The actions stand in the order of play, and none of them deals a card. The "Flop dealt" step
    // that two rows look for is added by HandReplayBuilder, with the cards taken from the hand's
    // board.
    hand.actions = {handAction(Street::preflop, "Vic", ActionType::postBigBlind, 2),
                    handAction(Street::preflop, "Hero", ActionType::raise, 5),
                    handAction(Street::preflop, "Vic", ActionType::call, 5), handAction(Street::flop, "Vic", ActionType::check),
                    handAction(Street::flop, "Hero", ActionType::check)};
    // The 10 is 5 from each player, so Vic's blind of 2 counts as part of the 5 in the call and is
    // not added to it.
    hand.pot = 10;
    return HandReplayBuilder().buildTimeline(hand);
}

// The separator goes in only once the text has content, so an empty first piece leaves no leading
// separator: "" and "a" give "a". An empty piece later on still gets one.
std::string joined(const std::vector<std::string>& texts, std::string_view separator = " ") {
    std::string text;
    for (const std::string& piece : texts) text += (text.empty() ? "" : std::string(separator)) + piece;
    return text;
}

TEST(CardWords, EveryTextWritesATenAsT) {
    struct Row {
        const char* text;
        std::function<std::string()> written;
        std::string expected;
    };
    // Each row holds a function instead of a finished string, so its text is built in the loop
    // below, next to the check that names the row.
    const std::vector<Row> rows{
        {"the evidence summary", [] { return flopSpot().situationSummary(); }, "You are BTN with T♣9♠. Pot is 7.5bb."},
        {"the drill's headline",
         [] {
             // The brackets make the segment borders visible, so the row fails if the cards are no
             // longer a segment of their own, even when the whole sentence reads the same.
             const auto segments = DrillScreenPresenter::question(drillScenario()).headlineSegments;
             std::string text;
             for (const auto& segment : segments) text += "[" + segment.text + "]";
             return text;
         },
         "[You are BTN with ][T♣9♠][. Pot is 7.5bb.]"},
        {"the drill's spoken sentences",
         [] { return DrillScreenCopy::questionNarration(drillScenario(), "C-bets too rarely"); },
         "This is a flop spot in your C-bets too rarely drill. You are BTN with T♣9♠. Pot is 7.5bb. Vic BET 3.0bb on "
         "the flop."},
        {"the drill's explanation", [] { return TemplateDrillExplanationProvider().explanation(preflopSpot(), stealAnswer()); },
         "Cash preflop: BTN with T♣ 9♠ at 85.0bb effective. RAISE uses late position pressure before the blinds can "
         "realize equity."},
        {"the strategy summary", [] { return preflopSpot().summary(); }, "Preflop Unopened, BTN, T♣ 9♠, 100.0bb"},
        {"the dashboard's priority card", [] { return DashboardPriorityFocusPresenter::evidenceTitle(flopSpot()); },
         "BTN · T♣9♠ · Flop"},
        {"the replay's step labels", [] {
             // All steps with "dealt" in their label are collected, not just the flop's. The
             // expected text has no " | ", so a second dealing step would fail the row.
             std::vector<std::string> labels;
             for (const ReplaySnapshot& snapshot : replayTimeline().snapshots)
                 if (snapshot.actionLabel.find("dealt") != std::string::npos) labels.push_back(snapshot.actionLabel);
             return joined(labels, " | ");
         },
         "Flop dealt T♥ 7♦ 2♣"},
        {"the coach's drill facts",
         [] {
             // The attempt and its facts are given the same fixed date instead of the current
             // time. A missing context becomes an empty string, so it shows as a text mismatch and
             // not as an exception.
             DrillSession session;
             session.id = Uuid::random();
             session.heroUsername = "Hero";
             session.leakId = "postflop.cbet_too_rarely";
             session.scenarios = {drillScenario()};
             const DrillAttempt attempt(session, Date{1000});
             const DrillFacts facts = RouteFactsBuilder::drillFacts(attempt, "C-bets too rarely", std::nullopt, Date{1000});
             return facts.context.value_or("") + " / " + joined(facts.board);
         },
         "You are BTN with T♣9♠. Pot is 7.5bb. / T♥ 7♦ 2♣"},
        {"the coach's replay facts",
         [] {
             const ReplayTimeline timeline = replayTimeline();
             ReplayPlaybackState playback;
             // The size is made signed before 1 is subtracted, so an empty timeline would give -1
             // and not a huge unsigned number.
             playback.lastIndex = static_cast<int64_t>(timeline.snapshots.size()) - 1;
             // Playback is placed on the step that deals the flop, using the snapshot's own index.
             // The action label and the table's board are then both read at that step.
             for (const ReplaySnapshot& snapshot : timeline.snapshots)
                 if (snapshot.actionLabel.starts_with("Flop dealt")) playback.currentIndex = snapshot.index;
             const ReplayFacts facts =
                 RouteFactsBuilder::replayFacts(timeline, playback, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
             return joined(facts.heroCards) + " / " + facts.actionLabel + " / " + joined(facts.table.board);
         },
         "T♣ 9♠ / Flop dealt T♥ 7♦ 2♣ / T♥ 7♦ 2♣"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, so one run lists every text that is
    // wrong.
    for (const Row& row : rows) EXPECT_EQ(row.written(), row.expected) << row.text;
}

// What the card texts are made of: "?" for an unknown rank or suit, never "unknown".
TEST(CardWords, ACardIsWrittenByItsRankAndSuit) {
    EXPECT_EQ(cardText(tenOfClubs), "T♣");
    EXPECT_EQ(cardText(Card{Rank::ace, Suit::hearts}), "A♥");
    EXPECT_EQ(cardText(Card{Rank::unknown, Suit::diamonds}), "?♦");
    EXPECT_EQ(cardText(Card{Rank::ten, Suit::unknown}), "T?");
    EXPECT_EQ(cardText(Card{}), "??");
}

} // namespace
} // namespace oxa
